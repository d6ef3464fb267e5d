/*
 * Checks the state a board keeps besides its moves: square arithmetic, the position text, the side
 * to move, castling rights, the en-passant square and the engine's settings. Most tests bring a
 * board into a known state with a few moves or a placement, call one setter, and then look at what
 * changed and at what had to stay. The later tests use a TestBoard, which counts the requests to
 * stop the engine, to send a message and to start thinking. Those counts add up over a board's
 * life, so the tests compare them with values taken just before the call.
 */
#include "tests/rules/ModelFixture.h"

#include <gtest/gtest.h>

using namespace skaki;

namespace {

TEST(SquareHelpers, ConvertFileRankAndSquare) {
    // Files and ranks count from 1 to 8; 0 and 9 lie just outside and give None instead of a
    // square on a neighbouring rank.
    EXPECT_EQ(BoardModel::MouseToSquare(0, 5), None);
    EXPECT_EQ(BoardModel::MouseToSquare(9, 1), None);
    EXPECT_EQ(BoardModel::MouseToSquare(5, 1), E1);
    EXPECT_EQ(BoardModel::MouseToSquare(1, 8), A8);
    EXPECT_EQ(BoardModel::XPos(E1), 5);
    EXPECT_EQ(BoardModel::YPos(E1), 1);
    // Going from each square to its file and rank and back must give the same square, which no
    // wrong row or column order could do for all 64.
    for (int s = 1; s <= 64; ++s) {
        const auto sq = static_cast<Square>(s);
        EXPECT_EQ(BoardModel::MouseToSquare(BoardModel::XPos(sq), BoardModel::YPos(sq)), sq);
    }
    // 1 is a light square and 0 a dark one, the same numbers that stand for White and Black in
    // ColorOfPiece.
    EXPECT_EQ(BoardModel::ColorOfSquare(A8), 1);
    EXPECT_EQ(BoardModel::ColorOfSquare(H8), 0);
    EXPECT_EQ(BoardModel::ColorOfSquare(A1), 0);
    EXPECT_EQ(BoardModel::ColorOfSquare(H1), 1);
}

TEST(SquareHelpers, PieceColours) {
    BoardModel b;
    // 1 is White, 0 Black and -1 an empty square. Numbers that are no square, below or above the
    // board, give -1 as well.
    EXPECT_EQ(b.ColorOfPiece(E1), 1);
    EXPECT_EQ(b.ColorOfPiece(E8), 0);
    EXPECT_EQ(b.ColorOfPiece(E4), -1);
    EXPECT_EQ(b.ColorOfPiece(None), -1); // the sentinel
    EXPECT_EQ(b.ColorOfPiece(static_cast<Square>(-3)), -1);
    EXPECT_EQ(b.ColorOfPiece(static_cast<Square>(100)), -1);
}

TEST(BoardState, FreshBoardAndDefaults) {
    BoardModel b;
    EXPECT_STREQ(b.PosBuf(), InitialPosBuf);
    EXPECT_EQ(b.Position(), InitialPosition);
    EXPECT_TRUE(b.WhiteToMove());
    EXPECT_EQ(b.CurrentMove(), 1);
    EXPECT_EQ(b.EnPassant(), None);
    EXPECT_EQ(b.CastlingAllowed(), AllCastleRights);
    EXPECT_EQ(b.SearchDepth(), 3);
    EXPECT_EQ(b.ThinkingPriority(), tpLower);
    EXPECT_EQ(b.PromotionPiece, 'q');
    EXPECT_FALSE(b.Thinking());
    EXPECT_EQ(b.FirstMove, 1);
    EXPECT_EQ(b.LastMove, 1);
    EXPECT_TRUE(b.FirstWhiteToMove && b.LastWhiteToMove);
    // A default MoveInfo is itself the start of a game with all castling rights; the SetUpPosition
    // row further down passes one as its position.
    const MoveInfo fresh;
    EXPECT_STREQ(fresh.PosStr, InitialPosBuf);
    EXPECT_EQ(fresh.Castling, AllCastleRights);
    EXPECT_EQ(fresh.OldSq, None);
    EXPECT_EQ(fresh.NewSq, None);
    EXPECT_EQ(fresh.EnPassant, None);
}

TEST(PositionText, WritingFiltersCutsAndPads) {
    const std::string custom = Placement("Ke1 ke8 Qd1");
    // Each row is a text and the 64 squares it must become. An unknown letter turns into a blank
    // but keeps its place, so "rnbqxbnr" still has its bishop on f8; whatever follows the 64th
    // character is dropped. Zero bytes count as blanks and do not end the text, so the K after
    // three of them stands on d8.
    struct Row {
        std::string written, expected;
    } rows[] = {
        {"", std::string(64, ' ')},
        {custom, custom},
        {"rnbqxbnr", "rnbq bnr" + std::string(56, ' ')},
        {custom + "rnbqkb", custom},
        {std::string(3, '\0') + "K", "   K" + std::string(60, ' ')},
    };
    for (const Row& r : rows) {
        BoardModel b;
        b.set_PosStr(r.written);
        EXPECT_EQ(b.Position(), r.expected) << '"' << r.written << '"';
        // The squares start at index 1 of the buffer, and index 0 holds an underscore that belongs
        // to no square. Code that uses the buffer as a position text must skip it.
        EXPECT_EQ(std::string(b.PosBuf() + 1), r.expected);
        EXPECT_EQ(b.PosBuf()[0], '_');
    }
}

TEST(PositionText, InitOrNewGameInAnyCaseKeepsTheRestOfTheState) {
    for (const char* word : {"init", "INIT", "NewGame", "nEWgAME"}) {
        BoardModel b;
        // Three half moves leave Black to move at move 2, and the king's step has cost White both
        // castling rights. That state differs from a new game in each of these points, so a word
        // that reset more than the pieces would show.
        ASSERT_EQ(Play(b, "E2-E4 E7-E5 E1-E2"), 3);
        // Empties the board, so that the word has to put every piece back.
        b.set_PosStr("");
        b.set_PosStr(word);
        EXPECT_EQ(b.Position(), InitialPosition) << word;
        EXPECT_FALSE(b.WhiteToMove());
        EXPECT_EQ(b.CurrentMove(), 2);
        EXPECT_EQ(b.CastlingAllowed(), BlackKingSide | BlackQueenSide);
        EXPECT_EQ(b.LastMove, 2);
        EXPECT_FALSE(b.LastWhiteToMove);
    }
    BoardModel b;
    b.set_PosStr("initial"); // only the word itself counts; "n" is a knight
    EXPECT_EQ(b.Position(), " n" + std::string(62, ' '));
}

TEST(PositionText, KeepsCastlingRightsAndEnPassant) {
    BoardModel b;
    // After this move it is Black's turn, so the refusal of E8-G8 below comes from the missing
    // rook and not from the side to move.
    Play(b, "E2-E4");
    b.set_PosStr(Placement("Ke1 ke8"));
    EXPECT_EQ(b.EnPassant(), E3);
    EXPECT_EQ(b.CastlingAllowed(), AllCastleRights);
    // Without the rooks the rights stay unused.
    EXPECT_FALSE(b.MoveIsLegal(E8, G8));
}

TEST(BoardState, SettersStoreOnlyWhatTheyAccept) {
    TestBoard b;
    Play(b, "E2-E4");
    ASSERT_EQ(b.EnPassant(), E3);
    // None, squares on other ranks and a number off the board are all ignored, and the old square
    // stays. Only the third and sixth ranks can hold an en-passant square, as A6 and H3 show; no
    // pawn need stand beside them.
    for (Square ignored : {None, E4, H8, A1, H5, static_cast<Square>(70)}) {
        b.set_EnPassant(ignored);
        EXPECT_EQ(b.EnPassant(), E3) << int(ignored);
    }
    b.set_EnPassant(A6);
    EXPECT_EQ(b.EnPassant(), A6);
    b.set_EnPassant(H3);
    EXPECT_EQ(b.EnPassant(), H3);

    // Pairs of the depth set and the depth kept: values are held between 1 and 10, so -5 becomes 1
    // and 11 becomes 10.
    const int depths[][2] = {{0, 1}, {-5, 1}, {1, 1}, {6, 6}, {10, 10}, {11, 10}};
    for (const auto& d : depths) {
        b.set_SearchDepth(d[0]);
        EXPECT_EQ(b.SearchDepth(), d[1]);
    }
    // A priority above normal is lowered to normal, while one below it is kept.
    b.set_ThinkingPriority(tpTimeCritical);
    EXPECT_EQ(b.ThinkingPriority(), tpNormal);
    b.set_ThinkingPriority(tpIdle);
    EXPECT_EQ(b.ThinkingPriority(), tpIdle);

    b.set_CastlingAllowed(WhiteQueenSide);
    EXPECT_EQ(b.CastlingAllowed(), WhiteQueenSide);
}

TEST(BoardState, HandingTheMoveToTheOtherSideClearsTheEnPassantSquare) {
    BoardModel b;
    ASSERT_EQ(Play(b, "E2-E4"), 1);
    b.set_WhiteToMove(false); // no change of sides: the square stays
    EXPECT_EQ(b.EnPassant(), E3);
    // E3 was there for Black to take on. If it stayed when White is to move, White's own pawn on
    // d2 could capture there.
    b.set_WhiteToMove(true);
    EXPECT_EQ(b.EnPassant(), None);
    // D2 cannot take on E3, where nothing stands.
    EXPECT_FALSE(b.MoveIsLegal(D2, E3));
    EXPECT_FALSE(b.Move(D2, E3));
}

TEST(BoardState, OperationsThatReplaceThePositionWaitForTheEngine) {
    TestBoard b;
    // The lambdas capture nothing and so fit a plain function pointer. Several of the calls change
    // nothing on a fresh board, such as setting None as the en-passant square, and still have to
    // stop the engine.
    struct Op {
        const char* name;
        void (*run)(TestBoard&);
    } ops[] = {
        {"set_PosStr", [](TestBoard& t) { t.set_PosStr("init"); }},
        {"NewGame", [](TestBoard& t) { t.NewGame(); }},
        {"set_WhiteToMove", [](TestBoard& t) { t.set_WhiteToMove(true); }},
        {"set_EnPassant", [](TestBoard& t) { t.set_EnPassant(None); }},
        {"set_ComputerPlaysWhite", [](TestBoard& t) { t.set_ComputerPlaysWhite(false); }},
        {"set_ComputerPlaysBlack", [](TestBoard& t) { t.set_ComputerPlaysBlack(false); }},
        {"GotoMove", [](TestBoard& t) { t.GotoMove(9, true); }},
        {"MoveBackward", [](TestBoard& t) { t.MoveBackward(); }},
        {"MoveForward", [](TestBoard& t) { t.MoveForward(); }},
        {"SetUpPosition", [](TestBoard& t) { t.SetUpPosition(MoveInfo(), 300, true); }},
    };
    for (const Op& op : ops) {
        // Taken anew for each row, so one operation that asks twice or not at all is named and
        // does not upset the rows after it. NewGame and SetUpPosition must also ask just once,
        // however much they reset.
        const int stops = b.StopRequests, messages = b.MessageRequests;
        op.run(b);
        EXPECT_EQ(b.StopRequests, stops + 1) << op.name;
        EXPECT_EQ(b.MessageRequests, messages + 1) << op.name;
    }
    const int stops = b.StopRequests, messages = b.MessageRequests;
    // Relies on the last row, which has set up the start position with White to move.
    ASSERT_TRUE(b.Move(E2, E4)); // Move never cancels
    b.set_CastlingAllowed(0);
    EXPECT_EQ(b.StopRequests, stops);
    EXPECT_EQ(b.MessageRequests, messages);
}

TEST(Engine, MoveNowAndWakeComputerStartOnlyWhenTheComputerCanMove) {
    TestBoard b;
    b.WakeComputer(); // the user is to move
    EXPECT_EQ(b.ThinkingRequests, 0);
    b.set_ComputerPlaysWhite(true);
    const int messages = b.MessageRequests;
    b.WakeComputer();
    // Nothing ends the thinking by itself here; the flag stays set until SetThinking(false) below.
    EXPECT_EQ(b.ThinkingRequests, 1);
    EXPECT_TRUE(b.Thinking());
    EXPECT_EQ(b.MessageRequests, messages); // MoveNow asks for no message
    b.WakeComputer();                       // already thinking
    EXPECT_EQ(b.ThinkingRequests, 1);
    // A legal move on this board, but while the computer thinks the board answers no to the user's
    // questions about moves.
    EXPECT_FALSE(b.MoveIsLegal(E2, E4));
    EXPECT_FALSE(b.LegalMoveAvailable());

    b.SetThinking(false);
    // The computer still plays White and it is still White's turn, so only the mate keeps it from
    // starting. The queen on g2 is guarded by the king on g3.
    b.set_PosStr(Placement("Kh1 qg2 kg3")); // White is mated
    b.WakeComputer();
    EXPECT_EQ(b.ThinkingRequests, 1);
    EXPECT_FALSE(b.Thinking());
}

TEST(Engine, MoveHandsOverToTheComputersSide) {
    TestBoard b;
    b.set_ComputerPlaysBlack(true);
    // The move passes the turn to Black, the computer's side, and so starts the thinking without a
    // call to WakeComputer.
    ASSERT_TRUE(b.Move(E2, E4));
    EXPECT_EQ(b.ThinkingRequests, 1);
    EXPECT_TRUE(b.Thinking());
    EXPECT_FALSE(b.Move(E7, E5)); // the user is shut out while it thinks
    b.SetThinking(false);         // the hand-off clears it, then moves
    ASSERT_TRUE(b.Move(E7, E5));
    // Now White is to move, which the user plays, so the count stays at 1.
    EXPECT_EQ(b.ThinkingRequests, 1);
}

} // namespace
