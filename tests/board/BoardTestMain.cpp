// Runs the board's widget tests on a real QApplication; offscreen unless
// the caller chose a platform (test discovery runs this without the
// tests' environment).

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

namespace skaki {}
using namespace skaki;

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
