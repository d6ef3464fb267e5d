#include "game/MatingMaterial.h"

#include <cctype>

namespace skaki {

namespace {

struct Material {
    int heavy = 0; // pawns, rooks and queens
    int knights = 0;
    int bishops[2] = {0, 0}; // on squares of either colour
    int minors() const { return knights + bishops[0] + bishops[1]; }
    int all() const { return heavy + minors(); }
};

} // namespace

// Conservative: only the positions in which no mate exists at all count, a
// lone minor piece against a bare king and bishops all on one colour; with
// any other piece beside the king a mate can be helped into being.
bool CanStillMate(const char* squares, bool white) {
    Material side[2]; // white, black
    for (int i = 0; i < 64; ++i) {
        const char c = squares[i];
        const char piece = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (piece != 'p' && piece != 'n' && piece != 'b' && piece != 'r' && piece != 'q') continue;
        Material& m = side[std::isupper(static_cast<unsigned char>(c)) ? 0 : 1];
        if (piece == 'n')
            ++m.knights;
        else if (piece == 'b')
            ++m.bishops[(i % 8 + i / 8) % 2];
        else
            ++m.heavy;
    }
    const Material& own = side[white ? 0 : 1];
    const Material& other = side[white ? 1 : 0];
    if (own.heavy > 0) return true;
    if (own.minors() == 0) return false;
    if (own.minors() == 1 && other.all() == 0) return false;
    const bool onlyBishops = own.knights + other.knights + other.heavy == 0;
    const bool oneColour = own.bishops[0] + other.bishops[0] == 0 || own.bishops[1] + other.bishops[1] == 0;
    return !(onlyBishops && oneColour);
}

} // namespace skaki
