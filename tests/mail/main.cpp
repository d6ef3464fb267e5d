#include "AppException.h"
#include "Forms.h"
#include "TApplication.h"

#include <gtest/gtest.h>

#include <cstdlib>

// The windows these tests build; the program's entry owns the others.
TForm2* Form2 = nullptr;
TForm4* Form4 = nullptr;

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    TApplication app(argc, argv);
    app.set_Title(QStringLiteral("Σκάκι"));
    app.OnException = AppException;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
