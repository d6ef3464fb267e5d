// A board widget on a model that someone else owns: what it passes through
// to the model, what it draws of the model's moves, and that the model
// plays on once the widget is gone.

#include "tests/board/BoardTestSupport.h"

#include <QApplication>

#include <utility>

using namespace skaki;

namespace {

TEST(BoardOnAModel, PassesItsInterfaceThroughAndDrawsTheModelsMoves) {
    ComputerBoard model(&TChessBoard::PostToGuiThread);
    BoardModel* sender = nullptr;
    {
        QWidget host;
        auto* board = new TChessBoard(&host, &model);
        EXPECT_EQ(&board->Model(), &model);
        EXPECT_EQ(&std::as_const(*board).Model(), &model);
        EXPECT_EQ(board->Thread(), model.Thread());

        board->OnLegalMove = [&](BoardModel* s, Square, Square) { sender = s; };
        EXPECT_TRUE(model.OnLegalMove) << "the widget's events are the model's";
        board->PromotionPiece = 'n';
        EXPECT_EQ(model.PromotionPiece, 'n');
        board->set_SearchDepth(4);
        EXPECT_EQ(model.SearchDepth(), 4);

        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        const QImage before = board->Canvas().toImage();
        ASSERT_TRUE(model.Move(E2, E4)); // past the widget
        EXPECT_EQ(sender, &model);
        EXPECT_EQ(board->PosBuf()[E4], 'P');
        EXPECT_EQ(board->LastMove, 1);
        EXPECT_NE(board->Canvas().toImage(), before) << "the move is drawn";

        // A new position from the model is drawn whole: the start again.
        model.NewGame();
        EXPECT_EQ(board->Canvas().toImage(), before);
    }
    // The widget has left the model's observers and its refusal handler.
    EXPECT_FALSE(model.OnEngineMoveRefused);
    ASSERT_TRUE(model.Move(E2, E4));
    model.EngineMoveRefused();
    QApplication::processEvents();
}

TEST(BoardOnAModel, WithoutOneTheBoardMakesItsOwn) {
    TChessBoard a, b;
    EXPECT_NE(&a.Model(), &b.Model());
    EXPECT_NE(a.Thread(), nullptr);
    ASSERT_TRUE(a.Move(E2, E4));
    EXPECT_EQ(b.PosBuf()[E4], ' ');
}

} // namespace
