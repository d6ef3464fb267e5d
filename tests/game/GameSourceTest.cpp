// What a file or a pasted text is taken for.

#include "game/GameSource.h"

#include <gtest/gtest.h>

using namespace skaki;

// A known extension decides, whatever its letter case: "game.pgn" stays Pgn though its text starts
// like a board. With another extension or none, the text decides, and a "[" after leading blanks
// means Pgn. Only the last part of the path counts, so "a.pgn/game" has no extension and "rnbq"
// makes it a GameFile.
TEST(GameSource, AFileIsKnownByItsNameElseByItsText) {
    using K = GameSource::Kind;
    const struct {
        const char* name;
        const char* head;
        K kind;
    } rows[] = {
        {"game.pgn", "rnbqkbnr", K::Pgn},
        {"/home/u/Game.PGN", "", K::Pgn},
        {"game.gam", "[Event \"x\"]", K::GameFile},
        {"game.txt", "  \n[Event \"x\"]", K::Pgn},
        {"game", "rnbqkbnrpppppppp", K::GameFile},
        {"a.pgn/game", "rnbq", K::GameFile},
        {".pgn", "", K::Pgn},
        {"game.", "[", K::Pgn},
    };
    for (const auto& r : rows)
        EXPECT_EQ(GameSource::ofFile(r.name, r.head), r.kind) << r.name;
}

// Blanks and line ends around the text don't matter, but a line break inside it rules Fen out.
// Seven ranks, as in "8/8/8/8/8/8/8", are one too few and fall to Pgn.
TEST(GameSource, APastedTextIsFenOnlyAsOneLineOfEightRanks) {
    using K = GameSource::Kind;
    const struct {
        const char* text;
        K kind;
    } rows[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", K::Fen},
        {"  4k3/8/8/8/8/8/8/4K3 w - - 0 1\n\n", K::Fen},
        {"4k3/8/8/8/8/8/8/4K3 w - -\n0 1", K::Pgn},
        {"[FEN \"4k3/8/8/8/8/8/8/4K3 w - - 0 1\"]", K::Pgn},
        {"1. e4 e5", K::Pgn},
        {"8/8/8/8/8/8/8", K::Pgn},
    };
    for (const auto& r : rows)
        EXPECT_EQ(GameSource::ofPastedText(r.text), r.kind) << r.text;
}
