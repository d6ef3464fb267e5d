// The small windows under an application font half as large again as
// Qt's default: their texts grow with it and the windows grow around them,
// while the lists keep the line heights of their look.

#include "app/windows/AboutWindow.h"
#include "app/windows/CapturedPiecesWindow.h"
#include "app/widgets/DigitBox.h"
#include "app/windows/DigitalClockWindow.h"
#include "app/widgets/FireStrip.h"
#include "app/windows/HintWindow.h"
#include "app/windows/MoveListWindow.h"
#include "app/windows/PauseWindow.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace skaki;

namespace {

// Runs each test under an application font half as large again and puts the old font back
// afterwards. The tests build their windows in their own bodies, after SetUp, so the constructors
// already measure with the larger font. They then compare real geometry with what the layouts,
// labels and documents ask for.
class LargerFont : public ::testing::Test {
protected:
    void SetUp() override {
        m_saved = QApplication::font();
        QFont larger = m_saved;
        // The scaling works on points, so the saved font must have its size set in points: 10
        // becomes 15, while a font set in pixels reports -1 here.
        larger.setPointSizeF(m_saved.pointSizeF() * 1.5);
        QApplication::setFont(larger);
    }
    // The font belongs to the whole process. GoogleTest calls this also after a failed ASSERT, so
    // later tests start from the old font again.
    void TearDown() override { QApplication::setFont(m_saved); }

private:
    QFont m_saved;
};

// Both directions must hold, and equal sizes count: 200 x 50 does not cover 100 x 60.
bool Covers(const QSize& outer, const QSize& inner) {
    return outer.width() >= inner.width() && outer.height() >= inner.height();
}

// Every label of the window shown whole, inside the window.
void ExpectLabelsWhole(const QWidget& window) {
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        const std::string text = label->text().toStdString();
        EXPECT_GE(label->width(), label->sizeHint().width()) << text;
        // A wrapped label's height depends on the width it was given, so it is asked for that
        // width; the plain size hint would assume another one.
        const int needed =
            label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
        EXPECT_GE(label->height(), needed) << text;
        EXPECT_TRUE(window.rect().contains(label->geometry())) << text;
    }
}

} // namespace

TEST_F(LargerFont, WindowsGrowAroundTheirTexts) {
    // Each row holds a factory rather than a window, so one window exists at a time and is
    // destroyed at the end of its round.
    const struct {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> make;
        QSize defaultSize;
        bool hasText; // false: only lists, which keep their size
    } rows[] = {
        // Its title is the text it grows for.
        {"move list", [] { return std::make_unique<MoveListWindow>(); }, {193, 249}, true},
        {"captured", [] { return std::make_unique<CapturedPiecesWindow>(); }, {292, 161}, false},
        {"clock", [] { return std::make_unique<DigitalClockWindow>(); }, {252, 49}, true},
        {"hint", [] { return std::make_unique<HintWindow>(); }, {305, 341}, true},
        {"about", [] { return std::make_unique<AboutWindow>(); }, {246, 316}, true},
        {"pause", [] { return std::make_unique<PauseWindow>(); }, {193, 87}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<QWidget> window = row.make();
        window->show();
        // Layouts settle when a window is shown, so nothing is measured before it is exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_NE(window->layout(), nullptr);
        EXPECT_TRUE(Covers(window->size(), window->layout()->minimumSize()));
        EXPECT_TRUE(Covers(window->size(), window->layout()->totalSizeHint()));
        EXPECT_TRUE(Covers(window->size(), row.defaultSize));
        // This cuts both ways: a window with text must have left its default size, and one with
        // only lists must match it exactly. With the check above, a different size can only be a
        // larger one.
        EXPECT_EQ(window->size() != row.defaultSize, row.hasText)
            << window->width() << " x " << window->height();
        ExpectLabelsWhole(*window);
        window->hide();
    }
}

TEST_F(LargerFont, TheClockFramesStayAroundTheirDigits) {
    // The clock is not shown here; its geometry is read straight after construction.
    DigitalClockWindow form;
    const struct {
        QRect frame;
        QList<QWidget*> parts;
    } clocks[] = {
        {form.whiteFrame(),
         {form.whiteHours, form.whiteColon1, form.whiteMinutes, form.whiteColon2,
          form.whiteSeconds}},
        {form.blackFrame(),
         {form.blackHours, form.blackColon1, form.blackMinutes, form.blackColon2,
          form.blackSeconds}},
    };
    for (const auto& clock : clocks) {
        EXPECT_TRUE(form.rect().contains(clock.frame));
        // The inset of one pixel on each side keeps the digits off the frame's own line, not
        // merely within it.
        for (const QWidget* part : clock.parts)
            EXPECT_TRUE(clock.frame.adjusted(1, 1, -1, -1).contains(part->geometry()));
    }
    EXPECT_LT(form.whiteFrame().right(), form.blackFrame().left());
    // The digits keep their size; only the colons grow.
    EXPECT_EQ(form.whiteHours->size(), QSize(28, 25));
    EXPECT_GT(form.whiteColon1->width(), 8);
}

TEST_F(LargerFont, TextBoxesHoldTheirWholeText) {
    AboutWindow about;
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    QTextEdit* credits = about.creditsText;
    // A document no taller than its viewport needs no vertical scrolling.
    EXPECT_LE(credits->document()->size().height(), credits->viewport()->height());
    // No credit line wraps onto a second one.
    for (QTextBlock b = credits->document()->begin(); b.isValid(); b = b.next())
        EXPECT_EQ(b.layout()->lineCount(), 1) << b.text().toStdString();
    // The flames keep their height along the whole bottom edge.
    EXPECT_EQ(about.fire->geometry(), QRect(0, about.height() - 68, about.width(), 68));

    HintWindow hint;
    hint.hintText->setPlainText(QStringLiteral("E2-E4"));
    hint.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&hint));
    // The text is a single line, so its first block is also its last.
    const QTextBlock move = hint.hintText->document()->firstBlock();
    // The last block's rectangle takes in the document's margins.
    const QRectF line = hint.hintText->document()->documentLayout()->blockBoundingRect(move);
    EXPECT_LE(line.bottom(), hint.hintText->viewport()->height());
    EXPECT_GE(hint.hintText->viewport()->width(), line.width());

    PauseWindow pause;
    EXPECT_EQ(pause.frame->geometry(), pause.rect());
}
