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

    // On the board the 20-pixel set is shown at the 40-pixel square, twice
    // as large and still see-through where its mask is white: E1 is dark,
    // the king's middle half red, its corner the square.
    const QRect e1 = Cell(E1);
    EXPECT_EQ(At(e1.center().x(), e1.center().y()), qRgb(255, 0, 0));
    EXPECT_EQ(At(e1.x() + 12, e1.y() + 12), qRgb(255, 0, 0));
    EXPECT_EQ(At(e1.x() + 4, e1.y() + 4), qRgb(128, 128, 128));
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

TEST_F(PieceSetTest, PiecesFillTheirSquareAndNeverOverlap) {
    // Opaque pieces of 36 pixels, as the wooden set: on squares close to
    // their size as they are, centred; on any other square at its size,
    // so that a piece never hangs into its neighbours.
    const QImage set = MakePieceSet(36, true);
    board->set_CustomPieceSet(&set);
    std::string lone(64, ' ');
    lone[E4 - 1] = 'K';
    board->set_PosStr(lone);
    struct Row {
        int square, shown;
    };
    const Row rows[] = {{16, 16}, {29, 29}, {36, 36}, {38, 36}, {39, 36}, {40, 36}, {41, 41},
                        {64, 64}, {100, 100}, {119, 119}};
    const QRgb red = qRgb(255, 0, 0);
    for (const Row& r : rows) {
        board->set_SizeOfSquare(r.square);
        ASSERT_EQ(board->ShownPieceSize(), r.shown) << r.square;
        const QRect e4 = Cell(E4);
        const int inset = (r.square - r.shown) / 2;
        const QImage canvas = Canvas();
        EXPECT_EQ(canvas.pixel(e4.x() + inset, e4.y() + inset), red) << r.square;
        const int far = inset + r.shown - 1;
        EXPECT_EQ(canvas.pixel(e4.x() + far, e4.y() + far), red) << r.square;
        EXPECT_NE(canvas.pixel(e4.x() - 1, e4.center().y()), red) << r.square;
        EXPECT_NE(canvas.pixel(e4.right() + 1, e4.center().y()), red) << r.square;
        EXPECT_NE(canvas.pixel(e4.center().x(), e4.y() - 1), red) << r.square;
        EXPECT_NE(canvas.pixel(e4.center().x(), e4.bottom() + 1), red) << r.square;
        if (r.shown == 36) { // the set's own pixels
            EXPECT_EQ(board->ShownPieceImage('K'),
                      board->PieceImages().Image(board->PieceToInt('K')));
        }
    }
}

// The extent of the pixels in the area that differ between two canvases.
QRect Differing(const QImage& a, const QImage& b, const QRect& area) {
    QRect found;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) found |= QRect(x, y, 1, 1);
    return found;
}

TEST_F(PieceSetTest, TheProgramsSetsFillTheSquaresAtEverySize) {
    const QImage shapes(QStringLiteral(":/pieces/Shapes32.bmp"));
    const QImage wooden(QStringLiteral(":/pieces/Wooden36.bmp"));
    const std::pair<const char*, const QImage*> sets[] = {
        {"built-in", nullptr}, {"shapes", &shapes}, {"wooden", &wooden}};
    const std::string empty(64, ' ');
    std::string kings = empty;
    kings[E4 - 1] = 'K';
    kings[B7 - 1] = 'k';
    for (const auto& [name, set] : sets) {
        board->set_CustomPieceSet(set);
        for (int square : {16, 29, 38, 64, 100, 119}) {
            board->set_SizeOfSquare(square);
            board->set_PosStr(empty);
            const QImage bare = Canvas();
            board->set_PosStr(kings);
            const QImage canvas = Canvas();
            for (Square q : {E4, B7}) {
                const QRect cell = Cell(q);
                const QRect drawn =
                    Differing(bare, canvas, cell.adjusted(-square / 2, -square / 2, 0, 0) |
                                                cell.adjusted(0, 0, square / 2, square / 2));
                EXPECT_TRUE(cell.contains(drawn)) << name << " " << square << ": " << int(q) << " cell " << cell.x() << "," << cell.y() << " drawn " << drawn.x() << "," << drawn.y() << " " << drawn.width() << "x" << drawn.height();
                // The tallest piece stands over most of its square.
                EXPECT_GE(drawn.height() * 100, square * 75) << name << " " << square;
                EXPECT_GE(drawn.width() * 100, square * 60) << name << " " << square;
            }
        }
    }
}

TEST_F(PieceSetTest, TheBestBitmapOfTheBuiltInSetIsTakenAsItIs) {
    board->set_StandardSize(Size40);
    board->set_CustomPieceSet(nullptr);
    board->set_SizeOfSquare(64);
    TChessBoard size64(host.get());
    size64.set_StandardSize(Size64);
    EXPECT_EQ(board->ShownPieceSize(), 64);
    EXPECT_EQ(board->ShownPieceImage('q'), size64.PieceImages().Image(size64.PieceToInt('q')));
    EXPECT_EQ(board->PieceSize(), 40) << "the set's own picture stays";
}

TEST_F(PieceSetTest, EachSetIsRenderedOncePerSize) {
    const QImage wooden(QStringLiteral(":/pieces/Wooden36.bmp"));
    board->set_CustomPieceSet(&wooden);
    ShownPieces::DropRendered();
    const int before = ShownPieces::RenderCount();
    board->set_SizeOfSquare(50);
    EXPECT_EQ(ShownPieces::RenderCount(), before + 1);
    for (int i = 0; i < 3; ++i)
        board->Paint();
    ASSERT_TRUE(board->Move(E2, E4));
    ASSERT_TRUE(board->MoveBackward());
    EXPECT_EQ(ShownPieces::RenderCount(), before + 1) << "paints and moves render nothing";
    // Another board of the same set and size shares the render.
    TChessBoard other(host.get());
    other.set_CustomPieceSet(&wooden);
    other.set_SizeOfSquare(50);
    EXPECT_EQ(ShownPieces::RenderCount(), before + 1);
    board->set_SizeOfSquare(60);
    board->set_SizeOfSquare(50);
    EXPECT_EQ(ShownPieces::RenderCount(), before + 2);
}

TEST(ShownPiecesRule, ADenserScreenGetsPiecesAtItsOwnDensity) {
    // Twice as many device pixels: the built-in set's 40-pixel bitmap would
    // be doubled; the large picture is reduced to 80 device pixels instead.
    const QImage set(QStringLiteral(":/pieces/Size40.bmp"));
    PieceImageList cut;
    int index[12];
    cut.Build(set, index);
    ShownPieces pieces;
    pieces.setSource(set, cut);
    const ShownPieces::Pieces& dense = pieces.forSquare(40, 2.0);
    EXPECT_EQ(dense.Size, 40);
    EXPECT_EQ(dense.Images[0].size(), QSize(80, 80));
    EXPECT_EQ(dense.Images[0].devicePixelRatio(), 2.0);
    EXPECT_EQ(pieces.forSquare(40, 1.0).Images[0], cut.Image(0)) << "its own bitmap as it is";
    EXPECT_EQ(pieces.forSquare(0, 1.0).Size, 0);
    EXPECT_TRUE(pieces.forSquare(-3, 1.0).Images[0].isNull());
}

} // namespace
