// The UCI conversation's words without a process: what engines' lines say,
// what the program sends, the bounds on output, the levels and the names.

#include "game/UciProtocol.h"
#include "game/EngineLevel.h"
#include "game/EngineTexts.h"
#include "game/UciLineReader.h"
#include "rules/BoardModel.h"
#include "rules/PgnGame.h"

#include <gtest/gtest.h>

using namespace skaki;

namespace {

using Kind = UciReply::Kind;

// The first word must match as a whole, so "uciokay" is Other. Outer blanks are dropped and a run
// of blanks inside a name becomes one, as the author's row shows with its two spaces.
TEST(UciLines, KindsOfLine) {
    const struct {
        const char* line;
        Kind kind;
        // Set when the kind is recognised but its content is missing: a lone "bestmove" is still a
        // BestMove, but a bad one. An unknown line is Other and not bad.
        bool bad;
        // The name, the author or the best move; the ponder move is left out. "(none)" passes
        // through here as text and is refused only by ParseUciMove.
        const char* text;
    } rows[] = {
        {"uciok", Kind::UciOk, false, ""},
        {"  readyok  ", Kind::ReadyOk, false, ""},
        {"id name Stockfish 15.1", Kind::IdName, false, "Stockfish 15.1"},
        {"id author the  Stockfish developers", Kind::IdAuthor, false, "the Stockfish developers"},
        {"bestmove e2e4 ponder e7e5", Kind::BestMove, false, "e2e4"},
        {"bestmove (none)", Kind::BestMove, false, "(none)"},
        {"bestmove", Kind::BestMove, true, ""},
        {"Stockfish 15.1 by the Stockfish developers", Kind::Other, false, ""},
        {"", Kind::Other, false, ""},
        {"uciokay", Kind::Other, false, ""},
    };
    for (const auto& row : rows) {
        const UciReply reply = ParseUciLine(row.line);
        EXPECT_EQ(reply.kind, row.kind) << row.line;
        EXPECT_EQ(reply.bad, row.bad) << row.line;
        EXPECT_EQ(reply.text, row.text) << row.line;
    }
}

// Names and values may hold several words, so each part runs on until the next keyword: "Skill
// Level" ends at "type", and "Fail High" stays whole both as the default and as a var.
TEST(UciLines, Options) {
    UciReply r = ParseUciLine("option name Skill Level type spin default 20 min 0 max 20");
    ASSERT_FALSE(r.bad);
    EXPECT_EQ(r.option.name, "Skill Level");
    EXPECT_EQ(r.option.type, "spin");
    EXPECT_EQ(r.option.defaultValue, "20");
    EXPECT_EQ(r.option.min, 0);
    EXPECT_EQ(r.option.max, 20);

    r = ParseUciLine("option name NullMove Pruning type combo default Fail High var Always var "
                     "Fail High var Never");
    ASSERT_FALSE(r.bad);
    EXPECT_EQ(r.option.name, "NullMove Pruning");
    EXPECT_EQ(r.option.defaultValue, "Fail High");
    EXPECT_EQ(r.option.vars, (std::vector<std::string>{"Always", "Fail High", "Never"}));

    // The word <empty> stands for a string without characters, so it must not be kept as the value
    // itself.
    r = ParseUciLine("option name EvalFile type string default <empty>");
    ASSERT_FALSE(r.bad);
    EXPECT_EQ(r.option.defaultValue, "");
    r = ParseUciLine("option name Clear Hash type button");
    ASSERT_FALSE(r.bad);
    EXPECT_EQ(r.option.name, "Clear Hash");

    // In order: a min that is no number, a min above the max, a missing name, an unknown type and
    // a misspelt keyword.
    for (const char* bad : {"option name Hash type spin default 16 min x max 9",
                            "option name Hash type spin default 16 min 9 max 1", "option type spin",
                            "option name Foo type wheel", "option nom Foo type check"})
        EXPECT_TRUE(ParseUciLine(bad).bad) << bad;
}

// The figures are optional values, so one the engine did not send can be told from a zero. Words
// such as upperbound, and figures not checked here such as nps, may stand between the others
// without disturbing them.
TEST(UciLines, Info) {
    UciInfo i = ParseUciLine("info depth 12 seldepth 17 multipv 1 score cp -35 upperbound nodes "
                             "123456 nps 900 time 140 pv e2e4 e7e5 g1f3")
                    .info;
    EXPECT_EQ(i.depth, 12);
    EXPECT_EQ(i.selDepth, 17);
    EXPECT_EQ(i.multiPv, 1);
    EXPECT_EQ(i.scoreCp, -35);
    // A score comes either in centipawns or as a mate distance; with "cp" the mate field must stay
    // unset.
    EXPECT_FALSE(i.scoreMate);
    EXPECT_EQ(i.nodes, 123456);
    EXPECT_EQ(i.timeMs, 140);
    EXPECT_EQ(i.pv, (std::vector<std::string>{"e2e4", "e7e5", "g1f3"}));

    // The sign of a mate score is kept, and the moves of the pv stay as text, with the promotion
    // letter still attached.
    i = ParseUciLine("info depth 5 score mate -3 pv h7h8q").info;
    EXPECT_EQ(i.scoreMate, -3);
    EXPECT_EQ(i.pv, (std::vector<std::string>{"h7h8q"}));

    // Free text and numbers that are none are no part of the figures.
    i = ParseUciLine("info string depth 99 pv e2e4").info;
    EXPECT_FALSE(i.depth);
    EXPECT_TRUE(i.pv.empty());
    // Two different gaps: "many" is no number for depth, and "nodes" ends the line without a
    // value. Both leave the field unset and neither is read as 0.
    i = ParseUciLine("info depth many nodes").info;
    EXPECT_FALSE(i.depth);
    EXPECT_FALSE(i.nodes);
}

// Only the form of the text is judged, as no board is passed: a8h1 is accepted with no piece in
// sight. The promotion letter may be upper case and is stored in lower case; k is refused.
TEST(UciLines, Moves) {
    const struct {
        const char* text;
        bool valid;
        Square from, to;
        char promotion;
    } rows[] = {
        {"e2e4", true, E2, E4, 0},        {"a8h1", true, A8, H1, 0},
        {"e7e8q", true, E7, E8, 'q'},     {"b2a1N", true, B2, A1, 'n'},
        {"e7e8k", false, None, None, 0},  {"e2e2", false, None, None, 0},
        {"0000", false, None, None, 0},   {"(none)", false, None, None, 0},
        {"i2e4", false, None, None, 0},   {"e9e4", false, None, None, 0},
        {"e2e4qq", false, None, None, 0}, {"", false, None, None, 0},
    };
    for (const auto& row : rows) {
        const auto move = ParseUciMove(row.text);
        ASSERT_EQ(move.has_value(), row.valid) << row.text;
        // Refused rows have no move to look into. Leaving here also keeps the look at row.text[4]
        // below within the string, since an accepted text has at least four characters.
        if (!move) continue;
        EXPECT_EQ(move->From, row.from) << row.text;
        EXPECT_EQ(move->To, row.to) << row.text;
        EXPECT_EQ(move->Promotion, row.promotion) << row.text;
        // Writing the move back must give the same text, for plain moves and for those ending in
        // q. "b2a1N" is left out because its letter was stored in lower case and would not match.
        if (row.text[4] == 0 || row.text[4] == 'q') {
            EXPECT_EQ(UciMoveText(*move), row.text);
        }
    }
}

TEST(UciLines, APromotionNamesItsPieceAndNothingElseDoes) {
    BoardModel board;
    // The 64 squares run from a8 to h1, rank by rank: Black's king on e8, White's pawn on a7, 32
    // empty squares, Black's pawn on h2 and White's king on e1.
    board.set_PosStr(std::string("    k   ") + "P       " + std::string(32, ' ') + "       p" +
                     "    K   ");
    const struct {
        const char* move;
        bool fits;
    } rows[] = {
        {"a7a8q", true}, {"a7a8", false},  // White's pawn reaches the last rank
        {"h2h1n", true}, {"h2h1", false},  // so does Black's
        {"e1d1", true},  {"e1d1q", false}, // no other move names a piece
        {"a7b8", false}, {"e8e7r", false}, // not its rank, and a king
    };
    // Moves of both colours are checked on the same board, so the side to move plays no part. The
    // result of ParseUciMove is used without a test, so each text in the table must be well
    // formed.
    for (const auto& row : rows)
        EXPECT_EQ(NamesItsPromotion(board, *ParseUciMove(row.move)), row.fits) << row.move;
}

// The line always starts from the game's first position and lists every move, so it grows with the
// record. Without moves the word "moves" is left out too.
TEST(UciCommands, PositionOfARecord) {
    BoardModel board;
    PgnGame game = PgnGame::FromRecord(board);
    EXPECT_EQ(UciPositionLine(game), "position startpos");
    ASSERT_TRUE(board.Move(E2, E4));
    ASSERT_TRUE(board.Move(E7, E5));
    ASSERT_TRUE(board.Move(G1, F3));
    EXPECT_EQ(UciPositionLine(PgnGame::FromRecord(board)),
              "position startpos moves e2e4 e7e5 g1f3");

    // A game from a set-up position gives its FEN; a promotion its piece.
    PgnGame fromFen;
    // Read fills the start position of the game, and the move is then added straight to the list
    // without being played on a board. The 'n' must come out at the end of a7a8n.
    ASSERT_TRUE(FenPosition::Read("4k3/P7/8/8/8/8/8/4K3 w - - 0 1", fromFen.Start));
    fromFen.Moves.push_back({A7, A8, 'n'});
    EXPECT_EQ(UciPositionLine(fromFen), "position fen 4k3/P7/8/8/8/8/8/4K3 w - - 0 1 moves a7a8n");
}

// Limited clocks come first, then a depth, then a time for the move, and with none of them the
// search is infinite. A movesToGo of 0 means no such figure and leaves movestogo out.
TEST(UciCommands, GoLines) {
    TimeLeft clocks{true, 60000, 55000, 2000, 2000, 0};
    EXPECT_EQ(UciGoLine(clocks, {}), "go wtime 60000 btime 55000 winc 2000 binc 2000");
    clocks.movesToGo = 12;
    clocks.blackMs = -40; // run out: still a time the engine takes
    // The depth of 3 is dropped because the clocks are limited, and Black's -40 is raised to 1.
    EXPECT_EQ(UciGoLine(clocks, {3, 0}), "go wtime 60000 btime 1 winc 2000 binc 2000 movestogo 12");
    EXPECT_EQ(UciGoLine({}, {3, 0}), "go depth 3");
    EXPECT_EQ(UciGoLine({}, {0, 250}), "go movetime 250");
    EXPECT_EQ(UciGoLine({}, {}), "go infinite");
    // A value from a settings file never becomes a second command.
    EXPECT_EQ(UciSetOptionLine("Skill Level", "3\nquit"),
              "setoption name Skill Level value 3 quit");
    // An empty value leaves out the word "value" as well, which is the form a button option needs.
    EXPECT_EQ(UciSetOptionLine("Clear Hash", ""), "setoption name Clear Hash");
}

// The three bounds are the longest line, the bytes in a second and the lines in a second. Each
// reader below keeps the other bounds wide enough that only the one under test is passed.
TEST(UciOutput, LinesAndBounds) {
    UciLineReader reader({20, 1000, 3});
    std::vector<std::string> lines;
    // The second argument is the time in milliseconds, given by the caller, so the test needs no
    // waiting. The unfinished "read" is held until "yok" and its line end arrive, and the carriage
    // return is dropped.
    EXPECT_EQ(reader.feed("uciok\r\nread", 0, lines), UciLineReader::Fault::None);
    EXPECT_EQ(reader.feed("yok\n", 1, lines), UciLineReader::Fault::None);
    EXPECT_EQ(lines, (std::vector<std::string>{"uciok", "readyok"}));
    // The line budget is one a second: a new second starts afresh.
    EXPECT_EQ(reader.feed("a\n", 2, lines), UciLineReader::Fault::None);
    EXPECT_EQ(reader.feed("b\nc\n", 1500, lines), UciLineReader::Fault::None);
    // The second that began by 1500 already holds b and c. Here d is the third line, still
    // allowed, and e the fourth, one over the bound of 3.
    EXPECT_EQ(reader.feed("d\ne\n", 1600, lines), UciLineReader::Fault::Flood);
    // After a fault nothing more is taken.
    lines.clear();
    // At 5000 a new second has long begun, yet the fault stays: it is final for this reader.
    EXPECT_EQ(reader.feed("f\n", 5000, lines), UciLineReader::Fault::Flood);
    EXPECT_TRUE(lines.empty());

    UciLineReader longLines({20, 1000, 100});
    EXPECT_EQ(longLines.feed(std::string(15, 'x'), 0, lines), UciLineReader::Fault::None);
    // The bound also counts a line that has not ended: 15 and 6 characters make 21, over 20, with
    // no line end seen. An engine that never ends its line cannot make the buffer grow without
    // limit.
    EXPECT_EQ(longLines.feed(std::string(6, 'x'), 0, lines), UciLineReader::Fault::LineTooLong);

    UciLineReader bytes({1000, 50, 100});
    EXPECT_EQ(bytes.feed(std::string(40, '\n'), 0, lines), UciLineReader::Fault::None);
    // The first 40 bytes fit within 50 and the next 40 come in the same second, making 80. Too
    // many bytes give the same Flood as too many lines.
    EXPECT_EQ(bytes.feed(std::string(40, 'z'), 10, lines), UciLineReader::Fault::Flood);
}

// Builds an engine's identity from option lines through the real parser. The reply's bad flag is
// not looked at, so the lines passed in must be well formed; the name and author stay unset.
UciIdentity Identity(std::vector<const char*> optionLines) {
    UciIdentity engine;
    for (const char* line : optionLines)
        engine.options.push_back(ParseUciLine(line).option);
    return engine;
}

// This engine offers both a skill and a rating, and the rating wins. Six levels are spread evenly
// over its range: (2850 - 1350) / 5 = 300, so the second is 1650 and the last is the maximum
// itself.
TEST(EngineLevels, ByEloThenSkillThenDepth) {
    const UciIdentity elo =
        Identity({"option name Skill Level type spin default 20 min 0 max 20",
                  "option name UCI_LimitStrength type check default false",
                  "option name UCI_Elo type spin default 1350 min 1350 max 2850"});
    const std::vector<EngineLevel> byElo = EngineLevels(elo);
    ASSERT_EQ(byElo.size(), 6u);
    EXPECT_EQ(byElo.front(), (EngineLevel{EngineLevel::Kind::Elo, 1350}));
    EXPECT_EQ(byElo[1].value, 1650);
    EXPECT_EQ(byElo.back().value, 2850);
    EXPECT_EQ(EngineLevelText(byElo.front(), elo), "Elo 1350 (αρχάριος)");
    // The order counts: the switch that limits the strength is sent before the rating.
    EXPECT_EQ(EngineLevelOptions(byElo[1], elo),
              (std::vector<std::string>{"setoption name UCI_LimitStrength value true",
                                        "setoption name UCI_Elo value 1650"}));
    EXPECT_EQ(EngineLevelLimit(byElo[1], 700).moveTimeMs, 700);

    const UciIdentity skill = Identity({"option name Skill Level type spin default 3 min 0 max 3"});
    const std::vector<EngineLevel> bySkill = EngineLevels(skill);
    // A small range gives one level for each value, 0 to 3, so four rather than six.
    ASSERT_EQ(bySkill.size(), 4u);
    EXPECT_EQ(EngineLevelText(bySkill.front(), skill), "Επίπεδο 0 (πολύ εύκολο)");
    EXPECT_EQ(EngineLevelText(bySkill.back(), skill), "Επίπεδο 3 (το δυνατότερο)");
    // A level kept from an earlier run is held within what the engine offers.
    EXPECT_EQ(EngineLevelOptions({EngineLevel::Kind::Skill, 9}, skill),
              (std::vector<std::string>{"setoption name Skill Level value 3"}));

    // Without either (or with a rating but no switch for it): depths.
    const UciIdentity none = Identity({"option name UCI_Elo type spin default 1 min 1 max 9",
                                       "option name Hash type spin default 16 min 4 max 1024"});
    // UCI_Elo is offered here without UCI_LimitStrength, so it is passed over and the levels fall
    // back to depths starting at 1. Such a level sends no options; it acts through the search
    // limit, where the third level gives depth 3.
    const std::vector<EngineLevel> byDepth = EngineLevels(none);
    ASSERT_EQ(byDepth.size(), 6u);
    EXPECT_EQ(byDepth.front(), (EngineLevel{EngineLevel::Kind::Depth, 1}));
    EXPECT_EQ(EngineLevelText(byDepth.front(), none), "Βάθος 1 (πολύ εύκολο)");
    EXPECT_TRUE(EngineLevelOptions(byDepth.front(), none).empty());
    EXPECT_EQ(EngineLevelLimit(byDepth[2], 700).depth, 3);
}

// A level must survive being written as a key and read back. The least value depends on the kind:
// skill 0 is a level, depth 0 is not. Extra words, unknown kinds and values out of range give no
// level at all.
TEST(EngineLevels, KeysRoundTripAndRefuseNonsense) {
    for (const EngineLevel level :
         {EngineLevel{EngineLevel::Kind::Elo, 1500}, EngineLevel{EngineLevel::Kind::Skill, 0},
          EngineLevel{EngineLevel::Kind::Depth, 6}})
        EXPECT_EQ(EngineLevel::fromKey(level.key()), level);
    for (const char* bad : {"", "elo", "elo x", "elo 15 00", "speed 3", "depth 0", "depth 1000",
                            "skill -1", "elo 99999"})
        EXPECT_FALSE(EngineLevel::fromKey(bad)) << bad;
}

// Each control character becomes a space, so the escape sequence loses its effect and only its
// visible rest remains. Bytes that are not valid UTF-8 are dropped, and an empty name becomes "?"
// so that there is something to show.
TEST(EngineNames, KeptFitToShow) {
    EXPECT_EQ(ShownEngineName("Stockfish 15.1"), "Stockfish 15.1");
    EXPECT_EQ(ShownEngineName("a\tb\x1b[31m"), "a b [31m");
    EXPECT_EQ(ShownEngineName(""), "?");
    EXPECT_EQ(ShownEngineName("\xff\xfeΣκάκι"), "Σκάκι");
    const std::string greek(100, 'x');
    EXPECT_EQ(ShownEngineName(greek).size(), 60u);
    // Seventy letters of two bytes each make 140 bytes. The bound of 60 counts letters, so no
    // letter is cut in half; counted in bytes, only 30 would be left.
    std::string alphas;
    for (int i = 0; i < 70; ++i)
        alphas += "α";
    EXPECT_EQ(ShownEngineName(alphas).size(), 120u); // 60 two-byte letters
}

} // namespace
