// The captured pieces window: its two lists and how their lines are drawn.

#include "app/windows/CapturedPiecesWindow.h"

#include <QAction>
#include <QImage>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace skaki;

namespace {

// Checks how captured pieces are listed and painted, partly through the window's static picture
// functions and partly through pixels of a shown form. The drawing tests add pieces under their
// Greek names to the white or black list, show the form, wait until it is exposed and only then
// grab a list's viewport. The line rectangles from visualItemRect index straight into that grab.
// PictureAt judges the first 32 columns of a line and FirstInkColumn everything to the right of
// them, so a picture and its name are checked apart.
const QString Pawn = QStringLiteral("Στρατιώτης");
const QString Knight = QStringLiteral("'Αλογο");

// Grabbing the viewport and not the list leaves out the frame and the scrollbar, so (0, 0) is the
// same point as in visualItemRect. This holds at a device pixel ratio of 1; at higher ratios
// grab() returns a larger image.
QImage Viewport(QListWidget* list) {
    return list->viewport()->grab().toImage();
}

// Whether the 32 × 32 picture stands opaque at the line's top-left corner.
bool PictureAt(const QImage& img, const QRect& line, const QString& resource) {
    // RGB32 drops any alpha, so opaque colours are compared with the opaque grab. A resource that
    // fails to load gives a null image of size 0 × 0, which the size test below turns into false.
    const QImage picture = QImage(resource).convertToFormat(QImage::Format_RGB32);
    if (picture.size() != QSize(32, 32)) return false;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (img.pixelColor(line.left() + x, line.top() + y) != picture.pixelColor(x, y))
                return false;
    return true;
}

// The leftmost column right of the picture where something other than the
// background is drawn in the line, or -1. The text starts at 34; the first
// letter's own left bearing may add a pixel or two.
int FirstInkColumn(const QImage& img, const QRect& line, const QColor& background) {
    // Going column by column makes the first hit the smallest x, whichever row it is in. Any
    // colour other than the exact background counts, so a selection highlight would also be taken
    // for ink.
    for (int x = 32; x < img.width(); ++x)
        for (int y = line.top(); y <= line.bottom(); ++y)
            if (img.pixelColor(x, y) != background) return x;
    return -1;
}

} // namespace

TEST(CaptureWindow, Layout) {
    CapturedPiecesWindow form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Χαμένα πιόνια"));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    // Two lists of one width side by side, as wide as their names need.
    const int w = form.whiteList->width();
    EXPECT_GE(w, 124);
    EXPECT_EQ(form.whiteList->geometry(), QRect(8, 8, w, 145));
    EXPECT_EQ(form.blackList->geometry(), QRect(9 + w, 8, w, 145));
    // With w = 124 the white list covers x 8 to 131, the black one starts at 133 after a one-pixel
    // gap and ends at 256, and the form is 266 wide. Its height is 8 + 145 + 8 = 161.
    EXPECT_EQ(form.size(), QSize(2 * w + 18, 161));
    for (QListWidget* list : {form.whiteList, form.blackList}) {
        EXPECT_TRUE(list->font().bold());
        EXPECT_EQ(list->font().pixelSize(), 12);
    }
    // The two lists have opposite colours. The pixel tests below rely on these Base colours as the
    // background of an empty part of a line.
    EXPECT_EQ(form.whiteList->palette().color(QPalette::Base), QColor(Qt::black));
    EXPECT_EQ(form.whiteList->palette().color(QPalette::Text), QColor(Qt::white));
    EXPECT_EQ(form.blackList->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(form.blackList->palette().color(QPalette::Text), QColor(Qt::black));
}

TEST(CaptureWindow, PictureNamesByListSide) {
    const struct {
        const char* text;
        const char* white;
        const char* black;
    } rows[] = {
        {"Στρατιώτης", ":/captured/PAWNW.bmp", ":/captured/PAWNB.bmp"},
        {"'Αλογο", ":/captured/KNIGHTW.bmp", ":/captured/KNIGHTB.bmp"},
        {"Αξιωματικός", ":/captured/BISHOPW.bmp", ":/captured/BISHOPB.bmp"},
        {"Πύργος", ":/captured/ROOKW.bmp", ":/captured/ROOKB.bmp"},
        {"Βασίλισσα", ":/captured/QUEENW.bmp", ":/captured/QUEENB.bmp"},
        {"Βασιλιάς", "", ""},   // never captured: no picture
        {"στρατιώτης", "", ""}, // compared exactly
        {"Αλογο", "", ""},      // the knight's name needs its apostrophe
    };
    for (const auto& r : rows) {
        const QString text = QString::fromUtf8(r.text);
        EXPECT_EQ(CapturedPiecesWindow::pictureName(text, true), QString::fromUtf8(r.white))
            << r.text;
        EXPECT_EQ(CapturedPiecesWindow::pictureName(text, false), QString::fromUtf8(r.black))
            << r.text;
        // Only rows that name a picture have something to load. The size check also proves that
        // the resource is built into the program, since a missing one would load as a null image.
        if (*r.white) {
            EXPECT_EQ(QImage(QString::fromUtf8(r.white)).size(), QSize(32, 32)) << r.white;
            EXPECT_EQ(QImage(QString::fromUtf8(r.black)).size(), QSize(32, 32)) << r.black;
        }
    }
}

TEST(CaptureWindow, LinesShowPictureThenNameAt34) {
    CapturedPiecesWindow form;
    form.addPiece(true, Pawn);
    form.addPiece(false, Knight);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    const struct {
        QListWidget* list;
        QString text, picture;
        QColor background;
    } cases[] = {{form.whiteList, Pawn, ":/captured/PAWNW.bmp", Qt::black},
                 {form.blackList, Knight, ":/captured/KNIGHTB.bmp", Qt::white}};
    for (const auto& c : cases) {
        ASSERT_EQ(c.list->count(), 1);
        EXPECT_EQ(c.list->item(0)->text(), c.text);
        // Neither a selection nor a current line may remain before the grab: a highlight or focus
        // frame would change the background and FirstInkColumn could stop before the name.
        c.list->clearSelection();
        c.list->setCurrentRow(-1);
        const QRect line = c.list->visualItemRect(c.list->item(0));
        EXPECT_EQ(line.height(), 32);
        EXPECT_EQ(line.topLeft(), QPoint(0, 0));
        const QImage img = Viewport(c.list);
        EXPECT_TRUE(PictureAt(img, line, c.picture)) << c.picture.toStdString();
        const int ink = FirstInkColumn(img, line, c.background);
        EXPECT_GE(ink, 34) << c.picture.toStdString();
        EXPECT_LE(ink, 36) << c.picture.toStdString();
    }
}

TEST(CaptureWindow, ADenserScreenGetsPicturesOfItsOwnDensity) {
    // At one device pixel a pixel the 32-pixel pictures themselves; at two,
    // the built-in set's piece drawn at 64 device pixels, smooth at its
    // rim, not the 32-pixel picture's pixels doubled.
    for (bool white : {true, false}) {
        const QString resource = CapturedPiecesWindow::pictureName(Knight, white);
        // At ratio 1 the result must equal the bitmap pixel for pixel, so no scaling or redrawing
        // may take place.
        EXPECT_EQ(CapturedPiecesWindow::picture(Knight, white, 32, 1.0), QImage(resource));
        const QImage dense = CapturedPiecesWindow::picture(Knight, white, 32, 2.0);
        // 32 logical pixels at ratio 2 make 64 device pixels. The ratio must also be stored in the
        // image, or a painter would lay it out 64 wide instead of 32.
        ASSERT_EQ(dense.size(), QSize(64, 64));
        EXPECT_EQ(dense.devicePixelRatio(), 2.0);
        // Partly transparent pixels are counted as rim and fully opaque ones as solid. A picture
        // made only of opaque pixels would give rim = 0 and fail; a nearly empty one would miss
        // the 512 solid pixels out of 4096 asked for below.
        int rim = 0, solid = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const int a = qAlpha(dense.pixel(x, y));
                rim += a > 0 && a < 255;
                solid += a == 255;
            }
        EXPECT_GT(rim, 20) << white;
        EXPECT_GT(solid, 64 * 64 / 8) << white;
    }
    // A name without a picture gives a null image at the higher density too, not a blank one of 64
    // × 64.
    EXPECT_TRUE(CapturedPiecesWindow::picture(QStringLiteral("Βασιλιάς"), true, 32, 2.0).isNull());
}

TEST(CaptureWindow, IdenticalCapturesGiveIdenticalLines) {
    CapturedPiecesWindow form;
    for (int i = 0; i < 3; ++i)
        form.addPiece(true, Pawn);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_EQ(form.whiteList->count(), 3);
    EXPECT_EQ(form.blackList->count(), 0);
    const QImage img = Viewport(form.whiteList);
    // Equal captures are not merged into one line. The three lines start at 0, 32 and 64 and end
    // at 96, which fits the list's height of 145, so all of them are in one grab without
    // scrolling.
    for (int i = 0; i < 3; ++i) {
        const QRect line = form.whiteList->visualItemRect(form.whiteList->item(i));
        EXPECT_EQ(line.top(), 32 * i);
        EXPECT_EQ(line.height(), 32);
        EXPECT_TRUE(PictureAt(img, line, ":/captured/PAWNW.bmp")) << i;
        // The whole line is compared with the first, name included. The selection is not cleared
        // in this test, so a first line highlighted on showing would make the others differ from
        // it.
        EXPECT_EQ(img.copy(line),
                  img.copy(form.whiteList->visualItemRect(form.whiteList->item(0))));
    }
    form.clear();
    EXPECT_EQ(form.whiteList->count(), 0);
}

TEST(CaptureWindow, UnknownTextIsDrawnWithoutPicture) {
    CapturedPiecesWindow form;
    // The king has no picture name, yet his line must keep the 32-pixel height and the text offset
    // of the others.
    form.addPiece(false, QStringLiteral("Βασιλιάς"));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QRect line = form.blackList->visualItemRect(form.blackList->item(0));
    EXPECT_EQ(line.height(), 32);
    const QImage img = Viewport(form.blackList);
    // The picture's place stays plain background. ASSERT ends the test at the first wrong pixel
    // instead of reporting up to 1024 of them.
    for (int y = line.top(); y <= line.bottom(); ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(img.pixelColor(x, y), QColor(Qt::white));
    const int ink = FirstInkColumn(img, line, Qt::white);
    EXPECT_GE(ink, 34);
    EXPECT_LE(ink, 36);
}

TEST(CaptureWindow, ClosingRemovesTheMenuTick) {
    CapturedPiecesWindow form;
    QAction item(QStringLiteral("Χαμένα πιόνια"));
    item.setCheckable(true);
    item.setChecked(true);
    form.setMenuItem(&item);
    form.show();
    // The action only mirrors the window's visibility, so closing the window directly must untick
    // it; otherwise the menu would still show the window as open.
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(item.isChecked());
}

TEST(CaptureWindow, EveryNameShowsWholeAlsoBesideTheScrollbar) {
    CapturedPiecesWindow form;
    // Five names added twice make ten lines of 32 pixels, 320 in all, against a list 145 high.
    const QStringList names{QStringLiteral("Στρατιώτης"), QStringLiteral("Αξιωματικός"),
                            QStringLiteral("Πύργος"), QStringLiteral("Βασίλισσα"), Knight};
    // More lines than the list shows: its scrollbar appears.
    for (const QString& name : names + names)
        for (bool white : {true, false})
            form.addPiece(white, name);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    for (QListWidget* list : {form.whiteList, form.blackList}) {
        ASSERT_TRUE(list->verticalScrollBar()->isVisible());
        const QColor background = list->palette().color(QPalette::Base);
        list->clearSelection();
        list->setCurrentRow(-1);
        // The first five lines stand in the order of names in both lists, so i serves as index for
        // the name and for the line.
        for (int i = 0; i < names.size(); ++i) {
            const QString name = names[i];
            // The viewport's width already excludes a scrollbar that takes up room beside it, so
            // this is the space really left for picture and name.
            EXPECT_LE(34 + list->fontMetrics().horizontalAdvance(name), list->viewport()->width())
                << name.toStdString();
            // Drawn: the last column of the line is still background.
            list->scrollToItem(list->item(i));
            // Grab and rectangle are both taken after scrolling, because visualItemRect is
            // relative to the viewport and moves with it.
            const QImage img = Viewport(list);
            const QRect line = list->visualItemRect(list->item(i));
            for (int y = line.top(); y <= line.bottom(); ++y)
                ASSERT_EQ(img.pixelColor(img.width() - 1, y), background) << name.toStdString();
        }
    }
}
