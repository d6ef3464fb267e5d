// The application object's title and its handler for the end of the run.

#include "app/platform/Application.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <gtest/gtest.h>

using namespace skaki;

TEST(Application, TheTitleIsNotAddedToWindowTitles) {
    Application* app = Application::current();
    ASSERT_NE(app, nullptr);
    app->setTitle(QStringLiteral("Σκάκι"));
    EXPECT_EQ(app->title(), QStringLiteral("Σκάκι"));
    // X11 adds the display name to every title that does not end with it.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
}

TEST(Application, QuittingRunsTheHandlerOnceWhileTheWindowsStillShow) {
    Application* app = Application::current();
    QWidget window;
    window.show();
    int runs = 0;
    bool shownThen = false;
    app->onQuit = [&] {
        ++runs;
        shownThen = window.isVisible();
    };
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(app, &quit);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(shownThen);
    EXPECT_FALSE(window.isVisible()) << "the toolkit closes the windows after it";
    QEvent again(QEvent::Quit);
    QCoreApplication::sendEvent(app, &again);
    EXPECT_EQ(runs, 1);
}
