#pragma once

#include <QString>

namespace skaki {

// What the user sets, kept between runs in an INI file under the user's
// configuration folder: the players and the depth, the board's colours,
// piece set and size, the move announcements, which of the move list, clock
// and captured pieces windows are open, and where every window stands.
// Works on the program-wide window handles. A missing or damaged file, or
// any value that makes no sense, leaves the program's defaults.
class ProgramSettings {
public:
    // "skaki/skaki.conf" in the user's configuration folder
    // ($XDG_CONFIG_HOME, ~/.config by default).
    static QString standardPath();

    explicit ProgramSettings(QString path = standardPath());

    // Gives the windows what was kept; before the main window is first shown.
    void restore() const;
    // Shows the windows that were open at the end of the last run; after the
    // main window is shown.
    void reopenWindows() const;
    // Keeps what the windows show now.
    void save() const;

private:
    QString m_path;
};

} // namespace skaki
