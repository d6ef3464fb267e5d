#include "app/platform/Application.h"
#include "app/windows/ErrorText.h"
#include "tests/app/mail/TestMessages.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace skaki;

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The remembered mail fields go to a folder of this run, and no desktop
    // keyring is reachable: the user's own are never touched.
    QTemporaryDir config;
    setenv("XDG_CONFIG_HOME", qPrintable(config.path()), 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/skaki-test-bus", 1);
    Application app(argc, argv);
    app.setTitle(QStringLiteral("Σκάκι"));
    app.onException = ShowTestError;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
