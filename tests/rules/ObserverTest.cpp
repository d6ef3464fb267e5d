// What a board's observers are told: each square a move changes, the whole
// position when it is replaced, and in which order several observers hear it.

#include "tests/rules/ModelFixture.h"

#include <gtest/gtest.h>

using namespace skaki;

namespace {

// Writes down what it is told: a square's name with the piece now on it
// ("E4=P", "E2= "), "all" for a new position, "from" for a step with the
// previous position.
struct Recorder : BoardObserver {
    const BoardModel& board;
    std::vector<std::string>& log;
    std::string name;
    Recorder(const BoardModel& b, std::vector<std::string>& l, std::string n = "")
        : board(b), log(l), name(std::move(n)) {}
    void SquareChanged(Square sq) override {
        log.push_back(name + char('A' + BoardModel::XPos(sq) - 1) +
                      char('0' + BoardModel::YPos(sq)) + "=" + board.PosBuf()[sq]);
    }
    void PositionChanged(const char* previous) override {
        log.push_back(name + (previous ? "from" : "all"));
    }
};

using Log = std::vector<std::string>;

TEST(Observers, MovesReportEverySquareTheyChange) {
    const struct {
        const char* what;
        const char* pieces;
        bool whiteToMove;
        CanStillCastle castling;
        Square ep;
        const char* move;
        Log told;
    } rows[] = {
        {"plain", "Ke1 ke8 Pe2", true, 0, None, "E2-E4", {"E2= ", "E4=P"}},
        {"capture", "Ke1 ke8 Nc3 pd5", true, 0, None, "C3-D5", {"C3= ", "D5=N"}},
        {"en passant", "Ke1 ke8 Pe5 pd5", true, 0, D6, "E5-D6", {"E5= ", "D6=P", "D5= "}},
        {"castling",
         "Ke1 Rh1 ke8",
         true,
         WhiteKingSide,
         None,
         "E1-G1",
         {"E1= ", "G1=K", "H1= ", "F1=R"}},
        {"long castling",
         "Ke1 ke8 ra8",
         false,
         BlackQueenSide,
         None,
         "E8-C8",
         {"E8= ", "C8=k", "A8= ", "D8=r"}},
        // The pawn lands first, then becomes the promotion piece.
        {"promotion", "Ke1 kh8 Pb7", true, 0, None, "B7-B8", {"B7= ", "B8=P", "B8=Q"}},
    };
    for (const auto& row : rows) {
        BoardModel b;
        ASSERT_TRUE(Arrange(b, row.pieces, row.whiteToMove, row.castling, row.ep)) << row.what;
        Log log;
        Recorder r(b, log);
        b.AddObserver(&r);
        const std::string m = row.move;
        ASSERT_TRUE(b.Move(Sq(m.substr(0, 2)), Sq(m.substr(3, 2)))) << row.what;
        EXPECT_EQ(log, row.told) << row.what;
        b.RemoveObserver(&r);
    }
}

TEST(Observers, WholePositionsAndStepsThroughTheRecord) {
    BoardModel b;
    Log log;
    Recorder r(b, log);
    b.AddObserver(&r);
    b.NewGame();
    b.set_PosStr("init");
    ASSERT_TRUE(Arrange(b, "Ke1 ke8 Pe2"));
    EXPECT_EQ(log, (Log{"all", "all", "all"}));
    log.clear();
    ASSERT_TRUE(b.Move(E2, E4));
    log.clear();
    ASSERT_TRUE(b.MoveBackward());
    ASSERT_TRUE(b.MoveForward());
    EXPECT_EQ(log, (Log{"from", "from"}));
    log.clear();
    EXPECT_FALSE(b.GotoMove(40, true)) << "a refused step changes nothing";
    EXPECT_FALSE(b.Move(E1, E3)) << "nor does a refused move";
    EXPECT_TRUE(log.empty());
    b.RemoveObserver(&r);
}

TEST(Observers, HearInTheOrderAddedUntilRemoved) {
    BoardModel b;
    Log log;
    Recorder first(b, log, "1:"), second(b, log, "2:");
    b.AddObserver(&first);
    b.AddObserver(&second);
    b.AddObserver(&first); // no second place in the list
    b.NewGame();
    EXPECT_EQ(log, (Log{"1:all", "2:all"}));

    log.clear();
    b.RemoveObserver(&first);
    b.RemoveObserver(&first); // removing an absent observer is harmless
    ASSERT_TRUE(b.Move(E2, E4));
    EXPECT_EQ(log, (Log{"2:E2= ", "2:E4=P"}));
    b.RemoveObserver(&second);
}

TEST(Observers, OneRemovedWhileTheOthersAreToldHearsNoMore) {
    BoardModel b;
    Log log;
    Recorder second(b, log, "2:");
    struct Remover : Recorder {
        BoardObserver* victim = nullptr;
        using Recorder::Recorder;
        void PositionChanged(const char* previous) override {
            Recorder::PositionChanged(previous);
            const_cast<BoardModel&>(board).RemoveObserver(victim);
        }
    } first(b, log, "1:");
    first.victim = &second;
    b.AddObserver(&first);
    b.AddObserver(&second);
    b.NewGame();
    EXPECT_EQ(log, (Log{"1:all"}));
    b.RemoveObserver(&first);
}

} // namespace
