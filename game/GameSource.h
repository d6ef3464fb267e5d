#pragma once
// What a text from outside holds: a game file's squares, a PGN text or a FEN
// position, decided from its name and its first bytes the way the open and
// paste commands decide.

#include <string>
#include <string_view>

namespace skaki {

class GameSource {
public:
    enum class Kind { GameFile, Pgn, Fen };

    // A file: by its name ending in ".pgn" or ".gam", else by its text, where
    // a tag section gives PGN away (a game file's squares are letters and
    // blanks only). head: the file's first bytes.
    static Kind ofFile(std::string_view fileName, std::string_view head);
    // A pasted text: a FEN is one line of ranks parted by '/'; anything else
    // is taken for a PGN text.
    static Kind ofPastedText(std::string_view text);
    // The text without the blanks and line breaks around it.
    static std::string_view trimmed(std::string_view text);
};

} // namespace skaki
