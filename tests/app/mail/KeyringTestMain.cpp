// The mail password in a real keyring: this program starts its own session
// bus and Secret Service before anything else, and stops them at its end.
#include "app/platform/Application.h"
#include "app/windows/ErrorText.h"
#include "tests/app/mail/PrivateKeyring.h"
#include "tests/app/mail/TestMessages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

using namespace skaki;

QString keyringTrouble; // why the keyring is not there; empty when it is

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing |= std::strcmp(argv[i], "--gtest_list_tests") == 0;
    PrivateKeyring keyring;
    const bool started = listing || keyring.start();
    Application app(argc, argv);
    app.setTitle(QStringLiteral("Σκάκι"));
    app.onException = ShowTestError;
    if (!listing && (!started || !keyring.waitUntilReady())) keyringTrouble = keyring.error();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
