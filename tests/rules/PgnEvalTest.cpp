// Evaluations carried in a game's comments: read from "[%eval ...]" after
// the move they belong to, written back in the export form, and never
// taken for moves.
#include "rules/PgnEval.h"
#include "rules/PgnReader.h"
#include "rules/PgnWriter.h"

#include <gtest/gtest.h>

using namespace skaki;

namespace {

struct CommentRow {
    const char* comment;
    std::optional<PgnEval> eval;
};

// The first number of a PgnEval is in hundredths of a pawn, the second is the distance to mate,
// negative for the other side. Further decimals are cut, not rounded, so 1.237 gives 123, and
// reading stops at a comma, so "0.35,18" gives 35. A number out of range, a mate in 0 or a missing
// closing bracket gives no evaluation.
TEST(PgnEval, CommentsReadAsPawnsOrMates) {
    const CommentRow rows[] = {
        {"[%eval 0.35]", PgnEval{35, 0}},
        {"  [%eval -1.2]  ", PgnEval{-120, 0}},
        {"[%eval +3]", PgnEval{300, 0}},
        {"[%eval -0.05]", PgnEval{-5, 0}},
        {"[%eval .5]", PgnEval{50, 0}},
        {"good move [%eval 0.35,18] [%clk 0:01:02]", PgnEval{35, 0}},
        {"[%eval #3]", PgnEval{0, 3}},
        {"[%eval #-12]", PgnEval{0, -12}},
        {"[%eval 1.237]", PgnEval{123, 0}},
        {"[%eval 99999999999]", std::nullopt},
        {"[%eval #0]", std::nullopt},
        {"[%eval abc]", std::nullopt},
        {"[%eval 1.x]", std::nullopt},
        {"[%eval -]", std::nullopt},
        {"[%eval 0.35", std::nullopt},
        {"no evaluation here", std::nullopt},
    };
    for (const CommentRow& row : rows)
        EXPECT_EQ(PgnEval::FromComment(row.comment), row.eval) << row.comment;
}

TEST(PgnEval, TextGoesBackToTheSameValue) {
    for (const PgnEval eval : {PgnEval{35, 0}, PgnEval{-5, 0}, PgnEval{0, 0}, PgnEval{-1234, 0},
                               PgnEval{0, 4}, PgnEval{0, -1}}) {
        EXPECT_EQ(PgnEval::FromComment("[%eval " + eval.Text() + "]"), eval) << eval.Text();
    }
    // The sign has to be written apart from the whole pawns, which are 0 here and carry none.
    EXPECT_EQ((PgnEval{-5, 0}.Text()), "-0.05");
    EXPECT_EQ((PgnEval{0, -2}.Text()), "#-2");
}

// A failed read marks the test as failed but still returns the game, so callers must check sizes
// before they index.
PgnGame ReadOk(const std::string& text) {
    PgnGame game;
    PgnError error;
    EXPECT_TRUE(PgnReader::Read(text, 1, game, error)) << error.What << ' ' << error.Text;
    return game;
}

// The seven tags Write puts out for a game that was read without any.
const char* const Tags = "[Event \"?\"]\n[Site \"?\"]\n[Date \"????.??.??\"]\n[Round \"?\"]\n"
                         "[White \"?\"]\n[Black \"?\"]\n[Result \"*\"]\n\n";

TEST(PgnEval, ReaderKeepsEachEvaluationWithItsMoveOfTheMainLine) {
    const PgnGame game = ReadOk("{[%eval 9.99]} 1. e4 {[%eval 0.35]} e5 2. Nf3 "
                                "(2. Qh5 {[%eval -1.00]}) {a plain comment} Nc6 {[%eval #-3]} *");
    // Evals runs parallel to Moves: an entry belongs to the move with the same index and is empty
    // where the move has no evaluation.
    ASSERT_EQ(game.Moves.size(), 4u);
    // Nothing before the first move; the variation's evaluation is not the main line's.
    ASSERT_EQ(game.Evals.size(), 4u);
    EXPECT_EQ(game.Evals[0], (PgnEval{35, 0}));
    EXPECT_FALSE(game.Evals[1]);
    EXPECT_FALSE(game.Evals[2]);
    EXPECT_EQ(game.Evals[3], (PgnEval{0, -3}));
}

TEST(PgnEval, WrittenAfterTheirMovesAndReadBackUnchanged) {
    PgnGame game = ReadOk("1. e4 e5 2. Nf3 Nc6 *");
    // The list may be shorter than Moves. It ends here at the third of four moves, and reading the
    // text back gives the same three entries, so the reader adds none after the last evaluation.
    game.Evals = {PgnEval{35, 0}, std::nullopt, PgnEval{-20, 0}};
    const std::string text = PgnWriter::Write(game);
    // Black's move after a comment carries its number again.
    EXPECT_EQ(text, std::string(Tags) +
                        "1. e4 {[%eval 0.35]} 1... e5 2. Nf3 {[%eval -0.20]} 2... Nc6 *\n\n");
    const PgnGame back = ReadOk(text);
    EXPECT_EQ(back.Moves, game.Moves);
    EXPECT_EQ(back.Evals, game.Evals);
    // Without evaluations the text is the plain one.
    game.Evals.clear();
    EXPECT_EQ(PgnWriter::Write(game), std::string(Tags) + "1. e4 e5 2. Nf3 Nc6 *\n\n");
}

} // namespace
