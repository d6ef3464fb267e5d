#include "tests/board/BoardTestSupport.h"

#include <string>

using namespace skaki;

namespace {

using PieceSetTest = BoardFixture;

TEST(PieceSetRule, ValidPictures) {
    struct Row {
        int w, h;
        bool valid;
    };
    const Row rows[] = {{300, 200, true}, {300, 201, false}, {33, 22, true}, {240, 160, true},
                        {3, 2, true},     {200, 300, false}, {0, 0, false}};
    for (const Row& r : rows) {
        const QImage picture = r.w ? QImage(r.w, r.h, QImage::Format_RGB32) : QImage();
        EXPECT_EQ(TChessBoard::BitmapIsValidPieceSet(&picture), r.valid) << r.w << "x" << r.h;
    }
    EXPECT_FALSE(TChessBoard::BitmapIsValidPieceSet(nullptr));
    EXPECT_FALSE(TChessBoard::BitmapExists(nullptr));
    const QImage empty;
    EXPECT_FALSE(TChessBoard::BitmapExists(&empty));
}

TEST_F(PieceSetTest, BuiltInSetsLoadForEveryStandardSize) {
    struct Row {
        StandardSet size;
        int w, h;
    };
    const Row rows[] = {
        {Size32, 192, 128}, {Size40, 240, 160}, {Size64, 384, 256}, {Size80, 480, 320}};
    EXPECT_EQ(board->StandardSize(), Size40);
    EXPECT_EQ(board->PieceSize(), 40);
    for (const Row& r : rows) {
        board->set_StandardSize(r.size);
        EXPECT_EQ(board->BuiltInPieceSet().size(), QSize(r.w, r.h));
        EXPECT_EQ(board->PieceSize(), r.h / 4);
        EXPECT_EQ(board->PieceImages().Count(), 12);
        EXPECT_EQ(board->SizeOfSquare(), 40); // the piece set never resizes the board
    }
    // Each built-in piece leaves part of its cell transparent and covers the rest.
    board->set_StandardSize(Size40);
    for (int i = 0; i < 12; ++i) {
        const QImage piece = board->PieceImages().Image(i);
        int opaque = 0;
        for (int y = 0; y < piece.height(); ++y)
            for (int x = 0; x < piece.width(); ++x)
                opaque += qAlpha(piece.pixel(x, y)) == 255;
        EXPECT_GT(opaque, 0) << i;
        EXPECT_LT(opaque, 40 * 40) << i;
    }
}

TEST_F(PieceSetTest, PieceLettersToImages) {
    EXPECT_EQ(board->PieceToInt('P'), 0);
    EXPECT_EQ(board->PieceToInt('K'), 5);
    EXPECT_EQ(board->PieceToInt('p'), 6);
    EXPECT_EQ(board->PieceToInt('k'), 11);
    EXPECT_EQ(board->PieceToInt('x'), -1);
    EXPECT_EQ(board->PieceToInt(' '), -1);
    EXPECT_EQ(board->PieceToInt('\0'), -1);
    board->PieceImageIndex[7] = 42; // black knight
    EXPECT_EQ(board->PieceToInt('n'), 42);
}

TEST_F(PieceSetTest, MaskedDrawingLeavesWhiteMaskPixels) {
    const QImage set = MakePieceSet(20);
    board->set_CustomPieceSet(&set);
    ASSERT_EQ(board->PieceSize(), 20);

    QImage target(40, 40, QImage::Format_RGB32);
    target.fill(qRgb(0, 255, 0));
    {
        QPainter p(&target);
        board->DrawChessPiece(p, 0, 0, 'K');
        board->DrawChessPiece(p, 20, 20, 'q');
        board->DrawChessPiece(p, 20, 0, 'x'); // no piece letter: nothing
    }
    EXPECT_EQ(target.pixel(10, 10), qRgb(255, 0, 0)); // under the mask's block
    EXPECT_EQ(target.pixel(2, 2), qRgb(0, 255, 0));   // white mask: untouched
    EXPECT_EQ(target.pixel(30, 30), qRgb(0, 0, 255));
    EXPECT_EQ(target.pixel(22, 22), qRgb(0, 255, 0));
    EXPECT_EQ(target.pixel(30, 10), qRgb(0, 255, 0));

    // On the board: E1 is dark, the king's middle is red, its corner the square.
    const QRect e1 = Cell(E1);
    EXPECT_EQ(At(e1.center().x(), e1.center().y()), qRgb(255, 0, 0));
    EXPECT_EQ(At(e1.x() + 11, e1.y() + 11), qRgb(128, 128, 128));
    const QRect e8 = Cell(E8);
    EXPECT_EQ(At(e8.center().x(), e8.center().y()), qRgb(0, 0, 255));
}

TEST_F(PieceSetTest, SmallOddPictureCutsFromTheTopLeft) {
    QImage picture(33, 22, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // The 5-pixel grid ends at 30 × 20; paint the white king's image cell
    // (column 5, row 0) and mask cell (column 5, row 1) and the strip beyond.
    QPainter p(&picture);
    p.fillRect(25, 0, 5, 5, QColor(255, 0, 0));
    p.fillRect(25, 5, 5, 5, Qt::black);
    p.fillRect(30, 0, 3, 22, Qt::black);
    p.end();
    board->set_CustomPieceSet(&picture);
    ASSERT_EQ(board->PieceSize(), 5);
    const QImage king = board->PieceImages().Image(board->PieceToInt('K'));
    ASSERT_EQ(king.size(), QSize(5, 5));
    EXPECT_EQ(king.pixel(0, 0), qRgb(255, 0, 0) | 0xFF000000u);
    EXPECT_EQ(king.pixel(4, 4), qRgb(255, 0, 0) | 0xFF000000u);
    const QImage queen = board->PieceImages().Image(board->PieceToInt('Q'));
    EXPECT_EQ(qAlpha(queen.pixel(2, 2)), 0);
}

TEST_F(PieceSetTest, CustomSetWritesAndTheirLimits) {
    const QImage set = MakePieceSet(20);
    board->set_CustomPieceSet(&set);
    ASSERT_EQ(board->PieceSize(), 20);

    // An invalid picture changes nothing and draws nothing.
    {
        QPainter scribble(const_cast<QPixmap*>(&board->Canvas()));
        scribble.fillRect(10, 10, 4, 4, Qt::magenta);
    }
    const QImage invalid(300, 201, QImage::Format_RGB32);
    board->set_CustomPieceSet(&invalid);
    EXPECT_EQ(board->PieceSize(), 20);
    EXPECT_EQ(board->CustomPieceSet().size(), set.size());
    EXPECT_EQ(At(11, 11), qRgb(255, 0, 255));

    // Another built-in size reloads the built-in picture; the custom pieces stay.
    board->set_StandardSize(Size64);
    EXPECT_EQ(board->BuiltInPieceSet().size(), QSize(384, 256));
    EXPECT_EQ(board->PieceSize(), 20);
    EXPECT_EQ(At(11, 11), qRgb(128, 128, 0));

    // No picture: back to the built-in set of the current size.
    board->set_CustomPieceSet(nullptr);
    EXPECT_TRUE(board->CustomPieceSet().isNull());
    EXPECT_EQ(board->PieceSize(), 64);
}

TEST_F(PieceSetTest, LargerPiecesOverlapTheirNeighbours) {
    // The hint window's board: 29-pixel squares, 36-pixel pieces, centred
    // 3 pixels up and left of the cell's corner.
    const QImage set = MakePieceSet(36, true);
    board->set_CustomPieceSet(&set);
    board->set_SizeOfSquare(29);
    ASSERT_EQ(board->width(), 8 * 29 + 48);
    std::string lone(64, ' ');
    lone[E4 - 1] = 'K';
    board->set_PosStr(lone);
    const QRect e4 = Cell(E4);
    const QRgb red = qRgb(255, 0, 0);
    EXPECT_EQ(At(e4.x() - 3, e4.y() - 3), red);
    EXPECT_EQ(At(e4.x() + 32, e4.y() + 32), red);
    EXPECT_NE(At(e4.x() - 4, e4.y() + 10), red);
    EXPECT_NE(At(e4.x() + 33, e4.y() + 10), red);
    // Clearing a neighbour paints over the part that hung into it.
    board->ClearSquare(E5);
    EXPECT_EQ(At(e4.x() + 10, e4.y() - 2), qRgb(128, 128, 128)); // E5 is dark
    EXPECT_EQ(At(e4.x() + 10, e4.y() + 2), red);
}

} // namespace
