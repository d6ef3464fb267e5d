// Whole games: real games read and written back identically, through a
// board's record too, and the many ways a PGN text wraps its moves.
#include "rules/PgnIndex.h"
#include "rules/PgnReader.h"
#include "rules/PgnWriter.h"
#include "tests/rules/ModelFixture.h"
#include "tests/rules/PgnFixture.h"

#include <gtest/gtest.h>

using namespace skaki;

namespace {

// Reads a text that must be good and returns the game. A fault is reported with its kind and text
// but does not stop the test, so after a failure the caller goes on with whatever the game holds.
PgnGame ReadOk(const std::string& text, int number = 1) {
    PgnGame game;
    PgnError error;
    EXPECT_TRUE(PgnReader::Read(text, number, game, error)) << error.What << ' ' << error.Text;
    return game;
}

// Equality byte for byte works because the game files are already laid out as the writer lays them
// out: tag order, line breaks and closing blank line included. A new file for RealGames must be in
// that form too.
TEST(PgnRoundTrip, RealGamesAreWrittenBackByteForByte) {
    for (const std::string& name : RealGames()) {
        const std::string text = GameFile(name);
        // GameFile returns an empty string for a file it cannot open, so a missing file is caught
        // here and not mistaken for a bad reading.
        ASSERT_FALSE(text.empty()) << name;
        EXPECT_EQ(PgnWriter::Write(ReadOk(text)), text) << name;
    }
}

// Takes the moves through a board and back: the text is read, played on a board, taken from the
// board's record and written again. Everything the board does not know is put back from the first
// reading before the texts are compared.
TEST(PgnRoundTrip, RealGamesPlayedOnABoardComeBackFromItsRecord) {
    for (const std::string& name : RealGames()) {
        const std::string text = GameFile(name);
        const PgnGame read = ReadOk(text);
        BoardModel board;
        // PlayOn returns how many moves the board took; fewer than all would make the later
        // comparison meaningless.
        ASSERT_EQ(read.PlayOn(board), read.Moves.size()) << name;
        // Stepping back must not shorten what is written.
        ASSERT_TRUE(board.MoveBackward());
        ASSERT_TRUE(board.MoveBackward());
        // The board now shows the position two half moves before the end, yet the record must
        // still give the game up to its last move.
        PgnGame fromBoard = PgnGame::FromRecord(board);
        EXPECT_EQ(fromBoard.Moves, read.Moves) << name;
        if (fromBoard.Result == "*") fromBoard.Result = read.Result; // resigned or unfinished
        // The moves played on the board bring no names or dates with them, so the tags are copied
        // over for the texts to match whole.
        fromBoard.Tags = read.Tags;
        EXPECT_EQ(PgnWriter::Write(fromBoard), text) << name;
    }
}

TEST(PgnRoundTrip, TheResultOfAMateOrStalemateComesFromTheBoard) {
    BoardModel board;
    // The shortest mate: the queen on h4 mates the king on e1, so Black has won.
    ASSERT_EQ(Play(board, "F2-F3 E7-E5 G2-G4 D8-H4"), 4);
    EXPECT_EQ(PgnGame::FromRecord(board).Result, "0-1");
    ASSERT_TRUE(Arrange(board, "Kc6 ka8 Qb1"));
    // From b6 the queen covers a7, b7 and b8 without attacking a8, so the black king has no move
    // and is not in check.
    ASSERT_TRUE(board.Move(B1, B6));
    EXPECT_EQ(PgnGame::FromRecord(board).Result, "1/2-1/2");
    board.NewGame();
    EXPECT_EQ(PgnGame::FromRecord(board).Result, "*");
    // A game without tags is still written with seven of them, each holding its placeholder, and
    // the result stands both in its tag and after the moves.
    EXPECT_EQ(PgnWriter::Write(PgnGame::FromRecord(board)),
              "[Event \"?\"]\n[Site \"?\"]\n[Date \"????.??.??\"]\n[Round \"?\"]\n"
              "[White \"?\"]\n[Black \"?\"]\n[Result \"*\"]\n\n*\n\n");
}

TEST(PgnRoundTrip, ARecordWithoutMovesStartsFromThePositionShown) {
    BoardModel board;
    // Setting the placement leaves all four castling rights as they were, but only the rook on a1
    // with the king on e1 can use one. The FEN below therefore shows Q alone.
    board.set_PosStr(Placement("Ke1 ke8 Ra1"));
    const PgnGame game = PgnGame::FromRecord(board);
    EXPECT_TRUE(game.Moves.empty());
    EXPECT_EQ(game.Start.Text(), "4k3/8/8/8/8/8/8/R3K3 w Q - 0 1");
}

TEST(PgnRoundTrip, MoveCommentsAreWrittenAfterTheirMovesAndReadPast) {
    PgnGame game = ReadOk("1. e4 e5 2. Nf3 *");
    // Comments go with the moves by index: the first belongs to e4, the empty one to e5 and the
    // third to Nf3. An empty entry writes no braces.
    game.MoveComments = {"[%clk 0:04:58]", "", "a } that would end it\nearly"};
    const std::string text = PgnWriter::Write(game);
    // After a comment Black's move needs its number again, hence "1... e5". A closing brace inside
    // a comment would end it early, so it becomes a blank, as does the line break; "a } that"
    // turns into an a, three blanks and "that".
    EXPECT_NE(text.find("1. e4 {[%clk 0:04:58]} 1... e5 2. Nf3 {a   that would end it early} *"),
              std::string::npos)
        << text;
    EXPECT_EQ(ReadOk(text).Moves, game.Moves);
}

TEST(PgnReading, CommentsVariationsAndAnnotationsArePassedOver) {
    const std::string plain = "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 *";
    // The skipped parts hold moves of their own, such as 1. d4 in the escaped line and 2. d4 after
    // the semicolon, so reading any of them would change the move list. The parentheses inside the
    // braces must not open a variation, and the variation inside another must not close the outer
    // one.
    const std::string busy =
        "% an escaped line: 1. d4\n"
        "[Event \"A \\\"quoted\\\" name\"]\n"
        "1.e4 {the king's pawn; (not a variation)} e5!? $1 2.Nf3 ; to the end of the line 2. d4\n"
        "2...Nc6 (2...d6 3. d4 (3. Bc4 Be7) exd4) 3. Bb5 $14 {Ruy} a6?! *\n";
    const PgnGame clean = ReadOk(plain);
    const PgnGame read = ReadOk(busy);
    EXPECT_EQ(read.Moves, clean.Moves);
    EXPECT_EQ(read.Tag("Event"), "A \"quoted\" name");
    EXPECT_EQ(ReadOk("1. e4 e5\n").Result, "*"); // a bare list of moves without a result
}

TEST(PgnIndex, FindsEachGameAndItsListTags) {
    std::string file;
    for (const std::string& name : RealGames())
        file += GameFile(name);
    // It has no tag to mark its beginning, so only the result of the game before it separates the
    // two.
    file += "1. d4 d5 *\n"; // a game without tags after the others
    const PgnIndex index(file);
    ASSERT_EQ(index.size(), 5u);
    EXPECT_EQ(index.Games()[0].White, "Morphy, Paul");
    EXPECT_EQ(index.Games()[1].Black, "Kieseritzky, Lionel");
    EXPECT_EQ(index.Games()[2].Date, "1912.10.29");
    EXPECT_EQ(index.Games()[3].Event, "Σπουδή");
    EXPECT_EQ(index.Games()[3].Result, "*");
    // Comparing the beginnings shows that each entry starts at its own first byte; the loop leaves
    // out the fifth game, which is no file.
    for (std::size_t k = 0; k < RealGames().size(); ++k)
        EXPECT_EQ(PgnIndex::TextOf(file, index.Games()[k]).substr(0, 200),
                  GameFile(RealGames()[k]).substr(0, 200));
    EXPECT_EQ(ReadOk(std::string(PgnIndex::TextOf(file, index.Games()[4]))).Moves.size(), 2u);
}

TEST(PgnIndex, AMalformedTagKeepsItsGameOneEntryThatSaysWhatIsWrong) {
    // The broken line first, among, and last of the tags, and at the end of
    // the text without its line break.
    for (const char* tags : {"[White \"\"Mirage\"\"]\n[Black \"B\"]\n",
                             "[Event \"E\"]\n[White \"\"Mirage\"\"]\n[Black \"B\"]\n",
                             "[Black \"B\"]\n[White \"\"Mirage\"\"]\n"}) {
        SCOPED_TRACE(tags);
        // The broken game stands between two good ones, so a fault that swallowed a neighbour or
        // split the game in two would change the count of 3.
        const std::string file = "[Event \"one\"]\n\n1. e4 e5 1-0\n\n" + std::string(tags) +
                                 "\n1. d4 d5 *\n\n[Event \"three\"]\n\n1. c4 *\n";
        const PgnIndex index(file);
        ASSERT_EQ(index.size(), 3u);
        const PgnIndex::Game& broken = index.Games()[1];
        // The tags around the broken line are still collected, wherever that line stands.
        EXPECT_EQ(broken.Black, "B");
        EXPECT_EQ(broken.Fault.What, PgnError::BadTag);
        // Faults number the games from 1, while Games() is indexed from 0, so entry 1 is game 2.
        EXPECT_EQ(broken.Fault.Game, 2);
        EXPECT_EQ(broken.Fault.Text, "[White \"\"Mirage\"\"]");
        EXPECT_EQ(index.Games()[0].Fault.What, PgnError::None);
        EXPECT_EQ(index.Games()[2].Event, "three");

        // Reading the entry reports the same fault; the games around it read.
        PgnGame game;
        PgnError error;
        EXPECT_FALSE(PgnReader::Read(PgnIndex::TextOf(file, broken), 2, game, error));
        EXPECT_EQ(error.What, PgnError::BadTag);
        EXPECT_EQ(error.Text, broken.Fault.Text);
        EXPECT_EQ(ReadOk(std::string(PgnIndex::TextOf(file, index.Games()[2]))).Moves.size(), 1u);
    }
}

TEST(PgnIndex, ABracketInsideACommentStartsNoGame) {
    // The bracket opens its line just as a tag would. If the index did not follow the braces it
    // would cut the first game there, and e5 would be lost; the two moves read below show that it
    // is kept.
    const std::string file = "[Event \"one\"]\n\n1. e4 {a comment\n[not a tag]\n} e5 *\n\n"
                             "[Event \"two\"]\n\n1. d4 *\n";
    const PgnIndex index(file);
    ASSERT_EQ(index.size(), 2u);
    EXPECT_EQ(index.Games()[1].Event, "two");
    EXPECT_EQ(ReadOk(std::string(PgnIndex::TextOf(file, index.Games()[0]))).Moves.size(), 2u);
}

TEST(PgnIndex, EmptyOrBlankTextHoldsNoGame) {
    EXPECT_EQ(PgnIndex("").size(), 0u);
    EXPECT_EQ(PgnIndex(" \n\r\n\t").size(), 0u);
    EXPECT_EQ(PgnIndex("% only an escape\n").size(), 0u);
}

// Tag values come from files and from the user; whatever bytes they hold,
// each tag stays one printable line that reads back.
TEST(PgnWriting, ControlBytesInATagValueBecomeBlanks) {
    PgnGame game;
    // The length of 8 is needed because a plain literal would end at the zero byte, after "Nul".
    game.SetTag("White", std::string("Nul\0here", 8));
    game.SetTag("Black", "tab\tcr\rlf\nesc\x1b del\x7f \"quoted\" back\\slash Ελληνικά");
    const std::string text = PgnWriter::Write(game);
    for (const char c : text) {
        // The Greek letters are bytes from 0x80 up, negative where char is signed, and would fail
        // the test below without the cast.
        const auto byte = static_cast<unsigned char>(c);
        EXPECT_TRUE(c == '\n' || (byte >= 0x20 && byte != 0x7F)) << int(byte);
    }
    const PgnGame back = ReadOk(text);
    EXPECT_EQ(back.Tag("White"), "Nul here");
    // Each control byte becomes one blank and is not merged with its neighbours, so "esc", the
    // byte and a blank come back with two blanks. Quotes, backslash and Greek letters return
    // unchanged.
    EXPECT_EQ(back.Tag("Black"), "tab cr lf esc  del  \"quoted\" back\\slash Ελληνικά");
}

} // namespace

namespace {

// The moves of a PGN text written with the Greek piece letters.
std::string WithGreekMoves(const std::string& text) {
    // The first blank line ends the tags, which are copied as they are, since names hold the same
    // capitals as the pieces. Without a blank line the whole text is copied and the loop does not
    // run.
    const std::size_t moves = text.find("\n\n");
    std::string out = text.substr(0, moves);
    const std::string_view english = "KQRBN";
    const char* const greek[] = {"Ρ", "Β", "Π", "Α", "Ι"};
    for (std::size_t i = moves; i < text.size(); ++i) {
        // The position in the English list picks the Greek letter, so the two lists must keep the
        // same order. Lower-case file letters such as b are not found and stay.
        const std::size_t k = english.find(text[i]);
        if (k == std::string_view::npos)
            out += text[i];
        else
            out += greek[k];
    }
    return out;
}

TEST(PgnReading, GreekPieceLettersReadAsTheEnglishOnesAndAreWrittenBackInEnglish) {
    for (const std::string& name : RealGames()) {
        const std::string english = GameFile(name);
        const std::string greek = WithGreekMoves(english);
        // Makes sure that letters were really exchanged; otherwise the checks below would compare
        // a text with itself.
        ASSERT_NE(greek, english) << name;
        const PgnGame game = ReadOk(greek);
        EXPECT_EQ(game.Moves, ReadOk(english).Moves) << name;
        EXPECT_EQ(PgnWriter::Write(game), english) << name;
    }
    // As a person types it, promotion and all.
    const PgnGame typed = ReadOk("1. e4 e5 2. Ιf3 Ιc6 3. Αb5 a6 4. Αxc6 dxc6 5. Ο-Ο Βf6 6. Πe1");
    // Five full moves and White's sixth make 11 half moves, among them a capture and castling.
    EXPECT_EQ(typed.Moves.size(), 11u);
    BoardModel board;
    ASSERT_TRUE(Arrange(board, "Kh1 kh3 Pa7"));
    PgnGame promoted;
    // The FEN tag is built from the same position, so the move list that is read fits this start.
    promoted.Start = FenPosition::Of(board);
    promoted.Moves = ReadOk("[FEN \"" + promoted.Start.Text() + "\"]\n\n1. a8=Ι *").Moves;
    ASSERT_EQ(promoted.Moves.size(), 1u);
    // The piece is kept as a small English letter even for White, whichever alphabet it was typed
    // in.
    EXPECT_EQ(promoted.Moves[0].Promotion, 'n');
}

TEST(PgnReading, AGreekWordThatIsNoMoveIsReportedAsWritten) {
    const struct {
        const char* text;
        PgnError::Kind what;
        const char* word;
    } cases[] = {
        {"1. e4 e5 2. Ωf3", PgnError::NotAMove, "Ωf3"},
        {"1. e4 e5 2. Ιf4", PgnError::NoSuchMove, "Ιf4"},
        {"1. Ιf3 Ιf6 2. Ιg1 Ιg8 3. Ιf3 Ιf6 4. Ιg1 Ιg8 5. Ιf3", PgnError::AfterRepetition, "Ιf3"},
    };
    for (const auto& c : cases) {
        PgnGame game;
        PgnError error;
        EXPECT_FALSE(PgnReader::Read(c.text, 1, game, error)) << c.text;
        EXPECT_EQ(error.What, c.what) << c.text;
        // The word must come back in the letters that were typed, not in the English ones it is
        // read as.
        EXPECT_EQ(error.Text, c.word) << c.text;
    }
}

} // namespace
