#include "app/platform/Application.h"
#include "game/EngineProcess.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace skaki;

// gtest_discover_tests runs the binary at build time without the tests'
// environment, so the offscreen platform is chosen here. The program's own
// application object, so that errors escaping a slot reach its handler.
// Settings, kept copies and the cache go to folders of the run's own, never
// to the user's, also for the programs a test starts.
int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir config;
    if (!config.isValid()) return 1;
    setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    setenv("XDG_STATE_HOME", (config.path() + "/state").toLocal8Bit().constData(), 1);
    setenv("XDG_CACHE_HOME", (config.path() + "/cache").toLocal8Bit().constData(), 1);
    Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // As the program does at its end: an engine still being asked about
    // itself when the last test closed its dialog is ended, not left behind.
    EngineProcess::waitUntilAllEnded(2000);
    return result;
}
