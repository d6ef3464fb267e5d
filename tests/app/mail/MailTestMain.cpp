#include "Application.h"
#include "ErrorText.h"
#include "ProgramWindows.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Application app(argc, argv);
    app.setTitle(QStringLiteral("Σκάκι"));
    app.onException = showError;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
