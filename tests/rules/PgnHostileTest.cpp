// Texts that are no good game: each is refused with the game, the move and
// the text that failed, and a game read before it is not touched.
#include "rules/PgnIndex.h"
#include "rules/PgnReader.h"
#include "tests/rules/ModelFixture.h"
#include "tests/rules/PgnFixture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <thread>

using namespace skaki;

namespace {

// One row of the fault table: a text and the error it must give. With a move of 0 the fault lies
// before the first move, so there is no side to name and the white field is not compared.
struct Hostile {
    const char* what;
    std::string text;
    PgnError::Kind kind;
    int move; // 0: before the moves
    bool white;
    std::string failed;
};

// Reads a text that must fail, into a game that already holds a tag, so a reader that fills the
// caller's game before it is sure of the text would be caught. The checks here are EXPECTs, so the
// error is still returned after a failure and the caller can compare the rest of it.
PgnError ReadFails(const std::string& text, int number = 1) {
    PgnGame game;
    game.SetTag("Event", "kept");
    PgnError error;
    EXPECT_FALSE(PgnReader::Read(text, number, game, error));
    EXPECT_EQ(game.Tag("Event"), "kept"); // the game passed in is left alone
    EXPECT_EQ(error.Game, number);
    EXPECT_NE(error.What, PgnError::None);
    return error;
}

TEST(PgnHostile, EachFaultIsReportedWhereItLies) {
    using K = PgnError;
    // The move and side are those of the half move that was due when the text failed. After "1. e4
    // e5 {" two half moves are played, so the fault is at move 2 for White; after "1. e4 (" it is
    // at move 1 for Black. In the ambiguous row the knights on e4 and f3 both reach g5. In the
    // threefold row the start position stands for the third time after 4... Ng8, so 5. Nf3 is one
    // move too many. The two control bytes come back as question marks, which is why the string
    // needs its length of 9.
    const Hostile cases[] = {
        {"a move that does not exist", "1. e4 e5 2. Ke3 Nc6 *", K::NoSuchMove, 2, true, "Ke3"},
        {"a word that is no move", "1. e4 e5 2. Nf3 Zq4 *", K::NotAMove, 2, false, "Zq4"},
        {"an ambiguous move", "1. Nc3 d5 2. Nf3 d4 3. Ne4 e5 4. Ng5 *", K::Ambiguous, 4, true,
         "Ng5"},
        {"a null move", "1. e4 -- *", K::NotAMove, 1, false, "--"},
        {"breaks off in a comment", "1. e4 e5 {the end is", K::Unterminated, 2, true,
         "{the end is"},
        {"breaks off in a variation", "1. e4 (1. d4 d5", K::Unterminated, 1, false, "(1. d4 d5"},
        {"breaks off in a tag", "[Event \"London\"]\n[White \"Ander", K::Unterminated, 0, true,
         "[White \"Ander"},
        {"a tag without its quotes", "[Event London]\n1. e4 *", K::BadTag, 0, true,
         "[Event London]"},
        {"a variation closed twice", "1. e4 (1. d4) ) e5 *", K::Unbalanced, 1, false, ")"},
        {"a FEN tag that is no position", "[SetUp \"1\"]\n[FEN \"8/8/8 w - - 0 1\"]\n1. Kb1 *",
         K::BadFen, 0, true, "8/8/8 w - - 0 1"},
        {"a FEN tag beyond the record", "[FEN \"k7/8/8/8/8/8/8/K7 w - - 0 4000\"]\n1. Kb1 *",
         K::BadFen, 0, true, "k7/8/8/8/8/8/8/K7 w - - 0 4000"},
        {"a move after a threefold repetition",
         "1. Nf3 Nf6 2. Ng1 Ng8 3. Nf3 Nf6 4. Ng1 Ng8 5. Nf3 *", K::AfterRepetition, 5, true,
         "Nf3"},
        {"control bytes in a move", std::string("1. e4 e\x01\x02", 9), K::NotAMove, 1, false,
         "e??"},
        {"only a comment", "{nothing else}", K::NoGame, 0, true, ""},
        {"cut off after a move", "[Event \"London\"]\n\n1. e4 e5 2. Nf3\n", K::Unterminated, 2,
         false, "1. e4 e5 2. Nf3"},
    };
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.what);
        // The number 3 differs from the default of 1, so a reader that does not pass the caller's
        // number on fails in ReadFails.
        const PgnError error = ReadFails(c.text, 3);
        EXPECT_EQ(error.What, c.kind);
        EXPECT_EQ(error.MoveNumber, c.move);
        if (c.move > 0) {
            EXPECT_EQ(error.White, c.white);
        }
        EXPECT_EQ(error.Text, c.failed);
    }
}

TEST(PgnHostile, TheErrorNamesGameMoveAndText) {
    // Eight half moves are good before the king on e1 is sent two squares to e3, so the count must
    // have reached move 5 with White to play.
    const PgnError error = ReadFails("1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Bxc6 dxc6 5. Ke3 *", 7);
    EXPECT_EQ(error.What, PgnError::NoSuchMove);
    EXPECT_EQ(error.Game, 7);
    EXPECT_EQ(error.MoveNumber, 5);
    EXPECT_TRUE(error.White);
    EXPECT_EQ(error.Text, "Ke3");
    // A long word is cut, never inside a Greek letter.
    const PgnError longWord = ReadFails("1. " + std::string(30, 'x') + "ααααααααα *");
    // Thirty x and nine two-byte letters make 48 bytes. What is kept is 30 + 5 * 2 = 40 bytes, and
    // the three dots bring it to 43, the longest text the garbage test below allows.
    EXPECT_EQ(longWord.Text, std::string(30, 'x') + "ααααα...");
}

TEST(PgnHostile, AGameLongerThanTheRecordStopsWhereTheBoardStops) {
    // Where the record ends on a board that plays the same walk.
    BoardModel board;
    // The same two kings on the same squares as in the FEN tag that KingsWalk writes, so board and
    // reader play from one position.
    ASSERT_TRUE(Arrange(board, "Ka1 ka8"));
    int half = 0;
    // Counts the half moves the board accepts. The limit of 10000 is the 5000 full moves of the
    // text read below; reaching it would mean that the board never stopped and the text has no
    // move to fail on, which the assertion after the loop rules out.
    while (half < 10000 && WalkStep(board, half))
        ++half;
    ASSERT_LT(half, 10000);

    // The board itself is asked which end it met, a repetition or a full record, so the test holds
    // for either and needs no record size written into it.
    const PgnError error = ReadFails(KingsWalk(5000));
    EXPECT_EQ(error.What,
              board.CheckForThreefoldPosition() ? PgnError::AfterRepetition : PgnError::RecordFull);
    // With half moves accepted, the refused one is the next. For example half = 5 gives 5 / 2 + 1
    // = 3 and an odd count, so Black's third move; half = 4 gives White's third.
    EXPECT_EQ(error.MoveNumber, half / 2 + 1);
    EXPECT_EQ(error.White, half % 2 == 0);
}

TEST(PgnHostile, BinaryGarbageIsRefusedAndItsTextPrintable) {
    // A fixed seed makes the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(20261222);
    std::string garbage(64 * 1024, '\0');
    for (char& c : garbage)
        c = static_cast<char>(random() & 0xFF);
    const PgnIndex index(garbage);
    ASSERT_GE(index.size(), 1u);
    // Garbage may hold many entries; the first 20 are enough and keep the test short.
    for (std::size_t k = 0; k < index.size() && k < 20; ++k) {
        PgnGame game;
        PgnError error;
        // An entry that happens to read is passed over, because only a refusal carries a text to
        // check.
        if (PgnReader::Read(PgnIndex::TextOf(garbage, index.Games()[k]), int(k + 1), game, error))
            continue;
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and would
        // wrongly count as control bytes.
        for (const char c : error.Text)
            EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20) << k;
        EXPECT_LE(error.Text.size(), 43u);
    }
}

TEST(PgnHostile, FiftyMegabytesOfGamesAreIndexedAndTheLastOneReads) {
    const std::string one = GameFile("opera.pgn");
    std::string file;
    file.reserve(50u << 20);
    // Whole copies are appended until the size is reached, so the text ends with a complete game
    // and goes a little past 50 MB.
    while (file.size() < (50u << 20))
        file += one;
    const PgnIndex index(file);
    // Holds because opera.pgn is one game: the number of copies is the number of entries.
    ASSERT_EQ(index.size(), file.size() / one.size());
    PgnGame game;
    PgnError error;
    // The last entry lies furthest into the text, so its place is wrong if the index lost count
    // anywhere before it.
    ASSERT_TRUE(PgnReader::Read(PgnIndex::TextOf(file, index.Games().back()), int(index.size()),
                                game, error));
    EXPECT_EQ(game.Moves.size(), 33u);
}

TEST(PgnHostile, FiftyMegabytesInOneGameStopAtTheFirstMoveTheBoardRefuses) {
    std::string file = "1. e4 e5 ";
    file.reserve(50u << 20);
    // Each round of four half moves brings both kings home again, so the same position soon stands
    // for the third time while nearly all of the text is still to come. The moves carry no
    // numbers, and without tags or a result between them the index must keep them as one game.
    while (file.size() < (50u << 20))
        file += "Ke2 Ke7 Ke1 Ke8 ";
    const PgnIndex index(file);
    ASSERT_EQ(index.size(), 1u);
    const PgnError error = ReadFails(std::string(PgnIndex::TextOf(file, index.Games()[0])));
    EXPECT_EQ(error.What, PgnError::AfterRepetition);
}

// What a reading gives, as text that compares whole.
std::string Outcome(const std::string& text) {
    PgnGame game;
    PgnError error;
    std::string out;
    // A fault is written with its kind, move, side, text, Open and FEN fault, so a value left over
    // from an earlier reading in one of these shows up as a different string.
    if (!PgnReader::Read(text, 1, game, error)) {
        out = "fault " + std::to_string(error.What) + " at " + std::to_string(error.MoveNumber) +
              (error.White ? "w " : "b ") + error.Text + " " + std::to_string(error.Open) + " " +
              std::to_string(int(error.Fen.What));
        return out;
    }
    for (const auto& [name, value] : game.Tags)
        out += name + "=" + value + ";";
    out += game.Start.Text() + ";" + game.Result + ";";
    // Squares and promotion letter are enough to tell two move lists apart, as the start position
    // has been written before them.
    for (const PgnMove& m : game.Moves)
        out += std::to_string(m.From) + "-" + std::to_string(m.To) + m.Promotion + " ";
    return out;
}

// Games are read one after the other on one board per thread; whatever a
// game leaves there (a repetition, a full record, Black to move, a late
// move number, rights and an en-passant square) must not reach the next.
TEST(PgnHostile, AGameReadsTheSameWhateverWasReadBeforeIt) {
    const std::string before[] = {
        "1. Nf3 Nf6 2. Ng1 Ng8 3. Nf3 Nf6 4. Ng1 Ng8 5. Nf3 *",
        "[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/8/4K2R b K - 7 150\"]\n\n150... Kd7 *",
        "1. e4 *",
        "1. e4 e5 2. Ke3 *",
        KingsWalk(5000),
    };
    // These are the games most easily upset by leftovers. In the fourth, the placement after 1...
    // d5 stands for the third time after 5... Ke8, but the first time both sides still had their
    // castling rights; whatever the reader makes of 6. Kd2, it must make the same of it every
    // time. The last four fail or may fail early, where little has been set anew.
    const std::string games[] = {
        GameFile("immortal.pgn"),
        GameFile("setup.pgn"),
        "1. Nf3 Nf6 2. Ng1 Ng8 3. Nf3 Nf6 4. Ng1 Ng8 *",
        "1. d4 d5 2. Kd2 Kd7 3. Ke1 Ke8 4. Kd2 Kd7 5. Ke1 Ke8 6. Kd2 *",
        "[FEN \"k7/8/8/8/8/8/8/K7 w - - 0 4000\"]\n1. Kb1 *",
        "[SetUp \"1\"]\n[FEN \"8/8/8 w - - 0 1\"]\n1. Kb1 *",
        ") 1. e4 *",
        "1. exd6 *",
    };
    for (const std::string& game : games) {
        // A thread of its own reads it on a board that read nothing before.
        std::string alone;
        // The new thread gets its own fresh board, and joining at once means that the text is
        // complete before it is compared.
        std::thread([&] { alone = Outcome(game); }).join();
        for (const std::string& earlier : before) {
            // Only the traces it leaves on this thread's board matter, so the result is dropped.
            Outcome(earlier);
            EXPECT_EQ(Outcome(game), alone) << earlier.substr(0, 40) << " | " << game.substr(0, 40);
        }
    }
}

} // namespace
