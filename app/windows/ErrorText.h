#pragma once
// The program-wide error handler: every error that escapes a command or an
// event handler ends as a text in the message window.

#include <QString>

#include <exception>
#include <stdexcept>

namespace skaki {

// The text the message window shows for an error message: two messages of
// the mail client have a Greek wording, every other text is shown as it is.
QString errorText(const QString& message);

// The text the message window shows for an error: its message (UTF-8) as
// errorText words it.
QString errorText(const std::exception& error);

// The error a command throws to end in the message window with this text.
std::runtime_error failure(const QString& text);

} // namespace skaki
