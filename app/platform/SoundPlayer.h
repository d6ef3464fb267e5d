#pragma once
// Plays the program's sound files by bare name, one at a time: Play returns
// only when the file has finished (or could not be played), so a caller that
// plays several in a row hears them in order.

#include <QString>

namespace skaki {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Plays fileName (e.g. "E.wav") and waits for its end. A missing or broken
    // file is skipped silently. True when the file played to its end.
    virtual bool play(const QString& fileName) = 0;
};

} // namespace skaki
