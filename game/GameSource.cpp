/*
 * Tells game files, PGN texts and FEN positions apart by the name's suffix, the first bytes or the
 * shape of a pasted line.
 */
#include "game/GameSource.h"

#include <algorithm>
#include <cctype>

namespace skaki {

namespace {

// Only the part after the last '/' is searched, so a dot in a folder's name is not taken for a
// suffix.
std::string LowerSuffix(std::string_view fileName) {
    const std::size_t slash = fileName.find_last_of('/');
    const std::string_view base =
        slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t dot = base.find_last_of('.');
    if (dot == std::string_view::npos) return {};
    std::string suffix(base.substr(dot + 1));
    for (char& c : suffix)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return suffix;
}

} // namespace

std::string_view GameSource::trimmed(std::string_view text) {
    // std::isspace takes only unsigned char values or EOF, and a byte of UTF-8 Greek may be
    // negative as a plain char.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

GameSource::Kind GameSource::ofFile(std::string_view fileName, std::string_view head) {
    const std::string suffix = LowerSuffix(fileName);
    if (suffix == "pgn") return Kind::Pgn;
    if (suffix == "gam") return Kind::GameFile;
    // Reached with any other suffix or none; an empty head counts as a game file.
    return trimmed(head).starts_with('[') ? Kind::Pgn : Kind::GameFile;
}

GameSource::Kind GameSource::ofPastedText(std::string_view text) {
    const std::string_view line = trimmed(text);
    const bool oneLine = line.find('\n') == std::string_view::npos;
    // Eight ranks are parted by seven slashes.
    if (oneLine && std::count(line.begin(), line.end(), '/') == 7 && !line.starts_with('['))
        return Kind::Fen;
    return Kind::Pgn;
}

} // namespace skaki
