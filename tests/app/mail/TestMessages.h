#pragma once
// The message window of a test run, made on first use and kept for the run as
// the program keeps its own: the windows under test and the error handler
// report through it.

#include "app/windows/ErrorText.h"
#include "app/windows/MessageWindow.h"

#include <QObject>
#include <QString>

#include <exception>

namespace skaki {

inline MessageWindow* TestMessages() {
    static MessageWindow* const window = new MessageWindow();
    return window;
}

inline void ShowTestMessage(const QString& text) {
    TestMessages()->showText(text);
}

// As the main window's error handler does it.
inline void ShowTestError(QObject*, const std::exception& error) {
    ShowTestMessage(errorText(error));
}

} // namespace skaki
