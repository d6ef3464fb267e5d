#pragma once
// The real games kept beside the tests, and generated games for the
// hostile and large inputs.

#include "rules/BoardModel.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace skaki {}
using namespace skaki;

inline std::string GameFile(const std::string& name) {
    std::ifstream in(std::string(SKAKI_GAMES_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline const std::vector<std::string>& RealGames() {
    static const std::vector<std::string> names = {"opera.pgn", "immortal.pgn", "lasker.pgn",
                                                   "setup.pgn"};
    return names;
}

// The kings' walk of ModelFixture as moves: "1. Kb1 Kb8 2. Kc1 ..." for
// `moves` full moves, no sign needed (the kings never meet).
inline std::string KingsWalk(int moves) {
    static const char* white[] = {"a1", "b1", "c1", "d1", "e1", "f1", "g1", "h1", "h2", "h3",
                                  "h4", "g4", "f4", "e4", "d4", "c4", "b4", "a4", "a3", "a2"};
    static const char* black[] = {"a8", "b8", "c8", "d8", "e8", "f8", "g8", "h8", "h7",
                                  "h6", "g6", "f6", "e6", "d6", "c6", "b6", "a7"};
    std::string text = "[SetUp \"1\"]\n[FEN \"k7/8/8/8/8/8/8/K7 w - - 0 1\"]\n\n";
    for (int k = 0; k < moves; ++k) {
        text += std::to_string(k + 1) + ". K" + white[(k + 1) % 20] + " K" + black[(k + 1) % 17];
        text += k % 8 == 7 ? '\n' : ' ';
    }
    return text + "*\n";
}
