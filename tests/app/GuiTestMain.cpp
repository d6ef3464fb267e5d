#include "Application.h"

#include <gtest/gtest.h>

#include <cstdlib>

// gtest_discover_tests runs the binary at build time without the tests'
// environment, so the offscreen platform is chosen here. The program's own
// application object, so that errors escaping a slot reach its handler.
int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
