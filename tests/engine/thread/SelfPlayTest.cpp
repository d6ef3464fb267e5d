// The computer against itself: whole games through the board's own Move,
// two boards at once on one GUI thread, as the program has them.

#include "tests/engine/thread/TestBoard.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace skaki;

namespace {

// White to move, queen and king against king: ends in mate, stalemate or
// repetition within a few moves, which keeps the test's end quick.
constexpr char QueenEnding[] = "    k   "
                               "        "
                               "        "
                               "        "
                               "        "
                               "        "
                               "        "
                               "   QK   ";

TEST(SelfPlay, GamesRunToTheirEndWithEveryMoveAccepted) {
    const struct {
        const char* position; // nullptr: the initial position
        int depth;
    } rows[] = {{nullptr, 1}, {nullptr, 2}, {nullptr, 3}, {QueenEnding, 3}};
    GuiQueue gui;
    std::vector<std::unique_ptr<TestBoard>> boards;
    for (const auto& row : rows) {
        auto board = std::make_unique<TestBoard>(gui);
        if (row.position) board->set_PosStr(row.position);
        board->set_SearchDepth(row.depth);
        board->set_ComputerPlaysWhite(true);
        board->set_ComputerPlaysBlack(true);
        boards.push_back(std::move(board));
    }
    // Nobody touches the boards: the messages the setters asked for start
    // the games, and each delivered move starts the other side's search.
    const bool ended = gui.PumpUntil(
        [&] {
            for (auto& board : boards)
                if (board->Thinking() || board->Moves == 0) return false;
            return true;
        },
        std::chrono::seconds(120));
    ASSERT_TRUE(ended);

    for (std::size_t i = 0; i < boards.size(); ++i) {
        TestBoard& board = *boards[i];
        SCOPED_TRACE("row " + std::to_string(i) + " ended by '" + board.Over + "' after " +
                     std::to_string(board.Moves) + " moves");
        EXPECT_EQ(board.Refused, 0);
        EXPECT_GT(board.Moves, 0);
        // The game stopped because the board accepts no further move: mate,
        // stalemate, repetition or a full record.
        EXPECT_FALSE(board.LegalMoveAvailable());
        EXPECT_EQ(board.Engine().MovesDelivered(), static_cast<std::uint64_t>(board.Moves));
    }
}

} // namespace
