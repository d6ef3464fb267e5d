/*
 * Checks the message window by itself and two ways in which the application passes on text: errors
 * thrown in slots and status tips. The tests share one window, whose text and visibility outlast a
 * test, so those that read its text first put their own there or empty it. The last two need the
 * Application object that main creates before the tests run.
 */
#include "app/windows/MessageWindow.h"
#include "app/platform/Application.h"
#include "app/widgets/Button3D.h"
#include "app/windows/ErrorText.h"
#include "tests/app/mail/QtPrinters.h"
#include "tests/app/mail/TestMessages.h"

#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace skaki;

namespace {

MessageWindow* sharedMessageWindow() {
    return TestMessages();
}

} // namespace

TEST(ErrorText, TranslatesOnlyExactMessages) {
    struct Row {
        const char* message;
        const char* shown;
    };
    // The near misses differ from a known message in one thing each: the case of a letter, a full
    // stop at the end, a blank in front. They come back unchanged, as do the empty text and one
    // that is already Greek.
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
        EXPECT_EQ(errorText(QString::fromUtf8(row.message)), QString::fromUtf8(row.shown))
            << row.message;
}

TEST(MessageWindowTest, HasItsLayout) {
    MessageWindow* form = sharedMessageWindow();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Σκάκι - Μήνυμα"));
    EXPECT_EQ(form->size(), QSize(249, 127));
    EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(form->messageText->geometry(), QRect(12, 10, 225, 81));
    EXPECT_TRUE(form->messageText->isReadOnly());
    EXPECT_EQ(form->okButton->geometry(), QRect(88, 95, 75, 25));
    EXPECT_EQ(form->okButton->text(), QStringLiteral("Εντάξει"));
    EXPECT_TRUE(form->okButton->isDefault());
}

TEST(MessageWindowTest, NewMessageReplacesOldAndOkEmptiesAndHides) {
    MessageWindow* form = sharedMessageWindow();
    ShowTestMessage(QStringLiteral("πρώτο μήνυμα"));
    ShowTestMessage(QStringLiteral("δεύτερο μήνυμα"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->messageText->toPlainText(), QStringLiteral("δεύτερο μήνυμα"));

    QTest::mouseClick(form->okButton, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    // The button empties the text as well as hiding the window, unlike the title bar's close,
    // which keeps it.
    EXPECT_TRUE(form->messageText->toPlainText().isEmpty());

    // Showing it again without a message shows an empty box.
    form->show();
    EXPECT_TRUE(form->messageText->toPlainText().isEmpty());
    form->close();
}

TEST(MessageWindowTest, EnterDismissesAndTitleBarCloseKeepsText) {
    MessageWindow* form = sharedMessageWindow();
    ShowTestMessage(QStringLiteral("μήνυμα"));
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->messageText->toPlainText(), QStringLiteral("μήνυμα"));

    ShowTestMessage(QStringLiteral("άλλο"));
    // The key goes to the window and not to the button, so it works through the button being the
    // default one.
    QTest::keyClick(form, Qt::Key_Return);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->messageText->toPlainText().isEmpty());
}

// An error thrown by a slot reaches the message window through the
// application's handler, and the program goes on handling events.
TEST(ApplicationErrors, ThrownFromSlotEndInMessageWindow) {
    MessageWindow* form = sharedMessageWindow();
    Button3D button(QStringLiteral("Δοκιμή"));
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&clicks] {
        ++clicks;
        if (clicks == 1) throw std::runtime_error("Already connected");
        // Has no text of its own to show, yet the handler must put some message in the window and
        // let the program go on.
        throw 42; // not a std::exception
    });
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(form->messageText->toPlainText(), QStringLiteral("Είστε ήδη συνδεδεμένοι"));
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(form->messageText->toPlainText().isEmpty());
    // The first error's text is still there before the second click, so it must have been
    // replaced.
    EXPECT_NE(form->messageText->toPlainText(), QStringLiteral("Είστε ήδη συνδεδεμένοι"));
    form->dismiss();
}

TEST(ApplicationHint, StatusTipsBecomeTheHint) {
    Application* app = Application::current();
    ASSERT_NE(app, nullptr);
    QStringList seen;
    // The handler holds a reference to a local list, so it is removed below before that list goes
    // out of scope.
    app->onHint = [&seen, app] { seen << app->hint(); };
    QWidget w;
    QStatusTipEvent tip(QStringLiteral("Νέο παιχνίδι"));
    // sendEvent delivers at once, so the hint is recorded on return without running the event
    // loop.
    QApplication::sendEvent(&w, &tip);
    QStatusTipEvent none{QString()};
    QApplication::sendEvent(&w, &none);
    app->onHint = nullptr;
    // The empty tip must be reported too, since that is what clears the previous hint.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Νέο παιχνίδι"), QString()}));
}
