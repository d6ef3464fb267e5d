/*
 * Exercises the message window and the two ways text gets into it: ShowMessageText called
 * directly, and an exception that leaves a slot and comes back as text in the same window. The
 * tests share one form through the global Form4, so text and visibility left by one test are still
 * there in the next. A test that checks a message therefore puts its own there first. The last
 * test leaves the window aside and follows status tip events to the hint handler.
 */
#include "AppException.h"
#include "Forms.h"
#include "QtPrinters.h"
#include "TApplication.h"
#include "TButton3D.h"
#include "Unit4.h"

#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The form is built on first use and kept in the global Form4, so a test looks at the very window
// that ShowMessageText fills.
TForm4* MessageWindow() {
    if (!Form4) Form4 = new TForm4();
    return Form4;
}

} // namespace

TEST(AppExceptionText, TranslatesOnlyExactMessages) {
    struct Row {
        const char* message;
        const char* shown;
    };
    // The match is on the whole text: another case, a final full stop or a leading space is enough
    // for the message to come back unchanged.
    const Row rows[] = {
        {"Domain name required", "Χρειάζεται και το όνομα \"domain\" σας"},
        {"Already connected", "Είστε ήδη συνδεδεμένοι"},
        {"already connected", "already connected"},
        {"Already connected.", "Already connected."},
        {" Domain name required", " Domain name required"},
        {"", ""},
        {"Δεν βρέθηκε το αρχείο", "Δεν βρέθηκε το αρχείο"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(AppExceptionText(QString::fromUtf8(row.message)), QString::fromUtf8(row.shown))
            << row.message;
}

TEST(MessageWindow, HasItsLayout) {
    TForm4* form = MessageWindow();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Σκάκι - Μήνυμα"));
    EXPECT_EQ(form->size(), QSize(249, 127));
    EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(form->Edit1->geometry(), QRect(12, 10, 225, 81));
    EXPECT_TRUE(form->Edit1->isReadOnly());
    EXPECT_EQ(form->Button3D1->geometry(), QRect(88, 95, 75, 25));
    EXPECT_EQ(form->Button3D1->Caption(), QStringLiteral("Εντάξει"));
    EXPECT_TRUE(form->Button3D1->Default());
}

TEST(MessageWindow, NewMessageReplacesOldAndOkEmptiesAndHides) {
    TForm4* form = MessageWindow();
    ShowMessageText(QStringLiteral("πρώτο μήνυμα"));
    ShowMessageText(QStringLiteral("δεύτερο μήνυμα"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->Edit1->toPlainText(), QStringLiteral("δεύτερο μήνυμα"));

    QTest::mouseClick(form->Button3D1, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->Edit1->toPlainText().isEmpty());

    // Showing it again without a message shows an empty box.
    form->show();
    EXPECT_TRUE(form->Edit1->toPlainText().isEmpty());
    form->close();
}

TEST(MessageWindow, EnterDismissesAndTitleBarCloseKeepsText) {
    TForm4* form = MessageWindow();
    ShowMessageText(QStringLiteral("μήνυμα"));
    // Closing only hides the window; unlike the OK button it leaves the text in place.
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->Edit1->toPlainText(), QStringLiteral("μήνυμα"));

    ShowMessageText(QStringLiteral("άλλο"));
    // The key goes to the form, not to the button, and the emptied text shows that it had the
    // effect of OK.
    QTest::keyClick(form, Qt::Key_Return);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->Edit1->toPlainText().isEmpty());
}

// An error thrown by a slot reaches the message window through the
// application's handler, and the program goes on handling events.
TEST(ApplicationErrors, ThrownFromSlotEndInMessageWindow) {
    TForm4* form = MessageWindow();
    TButton3D button(QStringLiteral("Δοκιμή"));
    int clicks = 0;
    // The first click throws a text that has a translation. The second throws an int, which
    // carries no text, so below its message need only be non-empty and different from the first.
    QObject::connect(&button, &TButton3D::OnClick, [&clicks](QObject*) {
        ++clicks;
        if (clicks == 1) throw std::runtime_error("Already connected");
        throw 42; // not a std::exception
    });
    button.show();
    // If the exception escaped from event delivery, it would come out of this call and fail the
    // test.
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(form->Edit1->toPlainText(), QStringLiteral("Είστε ήδη συνδεδεμένοι"));
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(form->Edit1->toPlainText().isEmpty());
    EXPECT_NE(form->Edit1->toPlainText(), QStringLiteral("Είστε ήδη συνδεδεμένοι"));
    // Dismisses the shared window as OK does.
    form->Button3D1Click(nullptr);
}

TEST(ApplicationHint, StatusTipsBecomeTheHint) {
    TApplication* app = TApplication::Instance();
    ASSERT_NE(app, nullptr);
    QStringList seen;
    app->OnHint = [&seen, app](QObject*) { seen << app->Hint(); };
    QWidget w;
    QStatusTipEvent tip(QStringLiteral("Νέο παιχνίδι"));
    QApplication::sendEvent(&w, &tip);
    // An empty tip must also raise OnHint, so that an old hint can be cleared; hence two entries
    // are expected.
    QStatusTipEvent none{QString()};
    QApplication::sendEvent(&w, &none);
    // The handler refers to the local list and the application outlives this test, so it must be
    // removed before the list goes.
    app->OnHint = nullptr;
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Νέο παιχνίδι"), QString()}));
}
