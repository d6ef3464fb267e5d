// What the user sets is kept from one run to the next: the program started
// as main() starts it, its settings changed, ended, and started again.

#include "app/windows/ProgramSettings.h"
#include "app/windows/BoardLookDialog.h"
#include "app/windows/CapturedPiecesWindow.h"
#include "app/windows/DigitalClockWindow.h"
#include "app/windows/HintWindow.h"
#include "app/windows/MainWindow.h"
#include "app/windows/MoveListWindow.h"
#include "app/windows/PlayersDialog.h"
#include "app/windows/ProgramWindows.h"
#include "app/windows/SoundWindow.h"
#include "board/TChessBoard.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QScreen>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include <sys/stat.h>

using namespace skaki;

namespace {

// What a run shows of the settings that are kept.
struct Shown {
    // Now fills these by position, so its list and this order must stay in step: a bool swapped
    // with a neighbouring bool would still compile and compare the wrong things.
    bool computerWhite, computerBlack;
    int depth;
    QColor dark, light, border;
    // Holds only whether the board has a piece set of its own, not which one; the restart test
    // checks the chosen set separately through pieceSetBox.
    bool customPieces;
    int pieceSize, square;
    bool announce;
    bool moveList, clock, captured;
    bool markCheck;
    Notation notation;
    // Compares all the members, so a new field takes part by itself. Now and the output operator
    // have to be extended by hand; a field left out at the end of Now's list would be zero in each
    // run and compare equal.
    bool operator==(const Shown&) const = default;
};

// Reads the live board and windows, not a Settings value, so a setting that was loaded but not
// applied shows up as a difference.
Shown Now(const std::unique_ptr<ProgramWindows>& program) {
    const TChessBoard* b = program->mainWindow()->board();
    return {b->ComputerPlaysWhite(),
            b->ComputerPlaysBlack(),
            program->playersDialog()->depthSlider->value(),
            b->SquareColorDark(),
            b->SquareColorLight(),
            b->BorderColor(),
            !b->CustomPieceSet().isNull(),
            b->PieceSize(),
            b->SizeOfSquare(),
            program->soundWindow()->announceMoves->isChecked(),
            program->moveListWindow()->isVisible(),
            program->digitalClockWindow()->isVisible(),
            program->capturedPiecesWindow()->isVisible(),
            b->ShowCheck(),
            program->mainWindow()->notation()};
}

// GoogleTest finds this through the namespace of Shown and prints both sides of a failed
// comparison with it. Bools come out as 0 or 1: "players 01" means that the computer plays Black
// only.
std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << "players " << s.computerWhite << s.computerBlack << " depth " << s.depth
               << " colours " << s.dark.name().toStdString() << s.light.name().toStdString()
               << s.border.name().toStdString() << " pieces " << s.customPieces << "/"
               << s.pieceSize << " square " << s.square << " sound " << s.announce << " windows "
               << s.moveList << s.clock << s.captured << " check mark " << s.markCheck
               << " notation " << int(s.notation);
}

// Each test gets a fresh object and so an empty folder of its own. A run of the program is Start,
// some changes, then End; the next Start reads what End wrote.
class ProgramSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // Runs after a failed ASSERT in the test body too, so the windows are closed however the test
    // ended.
    void TearDown() override { program.reset(); }

    QString path() const { return dir.filePath(QStringLiteral("skaki.conf")); }

    // As main() does it.
    void Start() {
        // The old windows go before the new ones are built. Assigning the new program directly
        // would construct it while the old one still existed.
        program.reset();
        // Loaded once and used twice: applied before the main window shows, then used again to
        // reopen the other windows when it is on the screen.
        const Settings kept = ProgramSettings(path()).load();
        program = std::make_unique<ProgramWindows>(new MainWindow());
        program->applySettings(kept);
        program->mainWindow()->show();
        // A failed ASSERT leaves only Start, not the calling test, which then goes on without the
        // other windows reopened. ASSERT also needs a function returning void.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(program->mainWindow()));
        program->reopenWindows(kept);
        // Runs the event loop for a moment, so that pending show and move events arrive before a
        // test reads visibility or positions.
        QTest::qWait(20);
    }
    void End() {
        // The file is loaded first and the windows report into that value, so whatever
        // reportSettings leaves alone is saved again as it was. The windows stay open after End;
        // the next Start or a reset closes them.
        const ProgramSettings store(path());
        Settings settings = store.load();
        program->reportSettings(settings);
        store.save(settings);
    }

    // Replaces the whole file with exactly these bytes, bypassing ProgramSettings, so that a test
    // can supply text the program would not write itself.
    void Write(const QByteArray& text) {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // Takes the picture of a run that found no file. It ends without End, so nothing is saved and
    // the next Start finds no file either.
    Shown Defaults() {
        QFile::remove(path());
        Start();
        const Shown shown = Now(program);
        program.reset();
        return shown;
    }

    // Removes the folder and the settings file with it when the test object goes. Being declared
    // before program, it outlives the windows.
    QTemporaryDir dir;
    std::unique_ptr<ProgramWindows> program;
};

} // namespace

TEST(SettingsFile, LiesInTheUsersConfigurationFolder) {
    // The test run's own folder (see main), as $XDG_CONFIG_HOME says.
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // Stops here if the variable is not set, since the expected path below is built from it.
    ASSERT_FALSE(config.isEmpty());
    EXPECT_EQ(ProgramSettings::standardPath(), config + QStringLiteral("/skaki/skaki.conf"));
}

// The defaults of the kept value are the program's own: applying them to
// windows that were given nothing changes nothing they report.
TEST_F(ProgramSettingsTest, TheDefaultsAreWhatTheWindowsStartWith) {
    // Built directly and not through Start, so no settings are applied and no window is shown:
    // what is reported is the state the constructors leave.
    program = std::make_unique<ProgramWindows>(new MainWindow());
    Settings shown;
    // The values seeded from here on are meant to differ from the defaults, so that a field
    // reportSettings fails to fill is caught below.
    shown.computerPlaysBlack = !shown.computerPlaysBlack;
    shown.depth = -1;
    shown.darkSquares = shown.lightSquares = shown.border = QColor(1, 2, 3);
    shown.pieceSet = Settings::PieceSet::Other;
    // The chain runs from right to left: the three marks and sounds become false, and that false
    // becomes 0 for squareSize.
    shown.squareSize = shown.markLastMove = shown.markTargets = shown.announceMoves = 0;
    shown.moveListOpen = shown.clockOpen = shown.capturedPiecesOpen = shown.mainMaximized = true;
    shown.markCheck = false;
    shown.notation = Notation::GreekSan;
    program->reportSettings(shown);
    // Compared field by field, so that a failure names the setting that differs.
    const Settings defaults;
    EXPECT_EQ(shown.computerPlaysWhite, defaults.computerPlaysWhite);
    EXPECT_EQ(shown.computerPlaysBlack, defaults.computerPlaysBlack);
    EXPECT_EQ(shown.depth, defaults.depth);
    EXPECT_EQ(program->mainWindow()->board()->SearchDepth(), defaults.depth);
    EXPECT_EQ(shown.darkSquares, defaults.darkSquares);
    EXPECT_EQ(shown.lightSquares, defaults.lightSquares);
    EXPECT_EQ(shown.border, defaults.border);
    EXPECT_EQ(shown.pieceSet, defaults.pieceSet);
    EXPECT_EQ(shown.squareSize, defaults.squareSize);
    EXPECT_EQ(shown.markLastMove, defaults.markLastMove);
    EXPECT_EQ(shown.markTargets, defaults.markTargets);
    EXPECT_EQ(shown.markCheck, defaults.markCheck);
    EXPECT_EQ(shown.notation, defaults.notation);
    EXPECT_EQ(shown.announceMoves, defaults.announceMoves);
    EXPECT_EQ(shown.moveListOpen, defaults.moveListOpen);
    EXPECT_EQ(shown.clockOpen, defaults.clockOpen);
    EXPECT_EQ(shown.capturedPiecesOpen, defaults.capturedPiecesOpen);
    EXPECT_EQ(shown.mainMaximized, defaults.mainMaximized);
    EXPECT_TRUE(shown.positions.empty()) << "no window was placed yet";
}

TEST_F(ProgramSettingsTest, WhatTheUserSetIsThereAfterARestart) {
    // Needed for the check that the restarted program differs from the defaults. Without it,
    // changes that never took effect would pass, as both runs would look alike.
    const Shown defaults = Defaults();
    Start();
    // Set as the user sets them, through the dialogs and menus.
    program->playersDialog()->computerPlaysBlackBox->setChecked(false);
    program->playersDialog()->depthSlider->setValue(2);
    program->playersDialog()->applySettings();
    TChessBoard* board = program->mainWindow()->board();
    board->set_SquareColorDark(QColor(10, 20, 30));
    board->set_SquareColorLight(QColor(200, 210, 220));
    board->set_BorderColor(QColor(1, 2, 3));
    // QComboBox sends activated only for a user's own choice, not for setCurrentIndex, so the test
    // calls choosePieceSet itself.
    program->boardLookDialog()->pieceSetBox->setCurrentIndex(1);
    program->boardLookDialog()->choosePieceSet();
    board->set_SizeOfSquare(30);
    program->boardLookDialog()->lastMoveBox->setChecked(false);
    program->boardLookDialog()->checkBox->setChecked(false);
    program->mainWindow()->action(Command::NotationGreekSan)->trigger();
    program->soundWindow()->announceMoves->setChecked(false);
    program->mainWindow()->action(Command::MoveListWindow)->trigger();
    program->mainWindow()->action(Command::CapturedPiecesWindow)->trigger();
    QTest::qWait(20);
    // Offsets are taken from the usable area, which need not begin at 0,0 when a panel or another
    // screen lies beside it.
    const QRect screen = program->mainWindow()->screen()->availableGeometry();
    program->mainWindow()->move(screen.topLeft() + QPoint(11, 17));
    program->capturedPiecesWindow()->move(screen.topLeft() + QPoint(400, 500));
    QTest::qWait(20);
    const Shown changed = Now(program);
    // The positions are read back after the wait, so the restart is compared with where the
    // windows really stood, not with where they were asked to go. The move list was not moved by
    // the test; its place has to be kept as well.
    const QPoint mainAt = program->mainWindow()->pos();
    const QPoint capturedAt = program->capturedPiecesWindow()->pos();
    const QPoint moveListAt = program->moveListWindow()->pos();
    End();

    Start();
    const Shown after = Now(program);
    EXPECT_EQ(after, changed);
    EXPECT_FALSE(program->playersDialog()->computerPlaysBlackBox->isChecked())
        << "the dialog shows it too";
    EXPECT_NE(after, defaults);
    EXPECT_EQ(program->mainWindow()->pos(), mainAt);
    EXPECT_EQ(program->capturedPiecesWindow()->pos(), capturedAt);
    EXPECT_EQ(program->moveListWindow()->pos(), moveListAt);
    EXPECT_TRUE(program->mainWindow()->action(Command::MoveListWindow)->isChecked());
    // The clock was not opened, so it has to stay closed while the two windows that were opened
    // come back.
    EXPECT_FALSE(program->mainWindow()->action(Command::ClockWindow)->isChecked());
    EXPECT_EQ(program->mainWindow()->board()->SearchDepth(), 2);
    EXPECT_EQ(program->boardLookDialog()->pieceSetBox->currentIndex(), 1);
    EXPECT_FALSE(program->mainWindow()->board()->ShowLastMove());
    EXPECT_FALSE(program->boardLookDialog()->lastMoveBox->isChecked());
    // Not changed by the test: switching off the last move mark must leave this one on.
    EXPECT_TRUE(program->mainWindow()->board()->ShowLegalTargets());
    EXPECT_FALSE(program->boardLookDialog()->checkBox->isChecked());
    EXPECT_TRUE(program->mainWindow()->action(Command::NotationGreekSan)->isChecked());
}

// Takes three runs: the first saves a normal place, the second saves while maximized, the third
// must start maximized and return to the first run's place. Saving the maximized window's own
// position as the normal one would fail at the end.
TEST_F(ProgramSettingsTest, AMaximizedWindowStartsMaximizedAndKeepsItsNormalPlace) {
    Start();
    const QRect screen = program->mainWindow()->screen()->availableGeometry();
    program->mainWindow()->move(screen.topLeft() + QPoint(30, 40));
    QTest::qWait(20);
    const QPoint normalAt = program->mainWindow()->pos();
    End();
    Start();
    program->mainWindow()->showMaximized();
    QTest::qWait(20);
    End();
    Start();
    EXPECT_TRUE(program->mainWindow()->isMaximized());
    program->mainWindow()->showNormal();
    QTest::qWait(20);
    EXPECT_EQ(program->mainWindow()->pos(), normalAt);
}

TEST_F(ProgramSettingsTest, AMissingOrDamagedFileGivesTheDefaults) {
    const Shown defaults = Defaults();
    // Among the cases, squareSize=3 is a readable number, as if 38 had lost its last digit, but
    // too small to be used. "red" is a colour name QColor knows, yet the default colour is
    // expected for it too.
    const struct {
        const char* name;
        // The "not text" case passes its length, 12, because it begins with a zero byte; without
        // the length QByteArray would stop there and the case would be just another empty file.
        QByteArray text;
    } files[] = {
        {"empty", ""},
        {"not text", QByteArray("\x00\xff\xfe[\x01=\x02\n\x89PNG", 12)},
        {"cut short", "[board]\nsquareSize=3"},
        {"values that make no sense",
         "[players]\ncomputerPlaysWhite=maybe\ncomputerPlaysBlack=1\ndepth=99\n"
         "[board]\ndarkSquares=zzz\nlightSquares=red\nborder=#12345\npieceSet=glass\n"
         "squareSize=-4\nmarkCheck=often\n[sound]\nannounceMoves=\n"
         "[moveList]\nopen=yes\nposition=@Point(a b)\nnotation=1\n[main]\nsize=@Size(0 0)\n"
         "maximized=2\n"},
        {"other types", "[players]\ndepth=@Point(1 2)\n[board]\nsquareSize=@Size(40 40)\n"},
        {"places past any desktop",
         "[main]\nposition=@Point(2147483000 -2147483000)\nsize=@Size(2147483000 5)\n"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        Write(f.text);
        Start();
        EXPECT_EQ(Now(program), defaults);
        EXPECT_FALSE(program->mainWindow()->isMaximized());
        // Shown holds no positions, so the place is checked here. In the last case left edge and
        // width are both 2147483000; their sum, 4294966000, is more than an int holds, and the
        // window must still end up wholly on the screen.
        const QRect screen = program->mainWindow()->screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(program->mainWindow()->frameGeometry()));
        // Ending the run writes a file that the next one reads.
        program->mainWindow()->board()->set_SizeOfSquare(33);
        // End loads the damaged file before saving over it. The size 33 is not the default, so
        // finding it after the restart shows that the new file was really read.
        End();
        Start();
        EXPECT_EQ(program->mainWindow()->board()->SizeOfSquare(), 33);
        program.reset();
    }
}

TEST_F(ProgramSettingsTest, APositionOffEveryScreenIsPulledBack) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The main window is placed far to the left and above, the move list 100000 pixels past the
    // right edge, and the captured pieces at 20,30 inside the screen as the case that must not be
    // moved.
    Write(QStringLiteral("[main]\nposition=@Point(-5000 -5000)\n"
                         "[moveList]\nopen=true\nposition=@Point(%1 300)\n"
                         "[capturedPieces]\nopen=true\nposition=@Point(%2 %3)\n")
              .arg(screen.right() + 100000)
              .arg(screen.left() + 20)
              .arg(screen.top() + 30)
              .toUtf8());
    Start();
    // Back on the screen: the frame wholly, or all but the window manager's
    // edge, which the program does not know before the window shows.
    for (QWidget* w : {static_cast<QWidget*>(program->mainWindow()),
                       static_cast<QWidget*>(program->moveListWindow())}) {
        // A frame 400 pixels wide must show at least 392 of them. One wholly off the screen has an
        // empty intersection, of width 0, and fails.
        const QRect frame = w->frameGeometry();
        const QRect shown = frame.intersected(screen);
        EXPECT_GE(shown.width(), frame.width() - 8) << w->windowTitle().toStdString();
        EXPECT_GE(shown.height(), frame.height() - 8) << w->windowTitle().toStdString();
    }
    EXPECT_EQ(program->capturedPiecesWindow()->pos(), screen.topLeft() + QPoint(20, 30))
        << "a place on the screen is kept as it is";
}

// An outside engine on a side, the engines added by path and the engines of
// the hints and the analysis are kept as paths and levels; nonsense there leaves the built-in
// engine. Nothing is started for it until its side is to move.
TEST_F(ProgramSettingsTest, OutsideEnginesAreKeptByPathAndLevel) {
    // A level is a word and a number, so "elo 1500" becomes Kind::Elo with 1500. The last added
    // engine has a relative path and is expected to be dropped.
    const QByteArray engines = "[players]\ncomputerPlaysWhite=true\ncomputerPlaysBlack=false\n"
                               "whiteEngine=/usr/games/stockfish\nwhiteLevel=elo 1500\n"
                               "[hint]\nengine=/opt/engines/toga2\nlevel=depth 3\n"
                               "[analysis]\nengine=/opt/engines/deep\n"
                               "[engines]\nadded0=/opt/engines/toga2\nadded1=relative/engine\n";
    Write(engines);
    Start();
    const Player white = program->mainWindow()->game().player(true);
    EXPECT_EQ(white,
              Player::outsideEngine({"/usr/games/stockfish", {}}, {EngineLevel::Kind::Elo, 1500}));
    EXPECT_EQ(program->mainWindow()->game().player(false), Player::user());
    EXPECT_EQ(program->playersDialog()->hintPlayer(),
              Player::outsideEngine({"/opt/engines/toga2", {}}, {EngineLevel::Kind::Depth, 3}));
    EXPECT_EQ(program->hintWindow()->hintPlayer(), program->playersDialog()->hintPlayer());
    EXPECT_EQ(program->playersDialog()->analysisEngine(),
              std::optional<EngineCommand>(EngineCommand{"/opt/engines/deep", {}}));
    End();
    program.reset();

    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    // Looks at the raw text, so that the written form is checked and not only that the program can
    // read back its own output. The order of the sections is left open.
    for (const char* line :
         {"whiteEngine=/usr/games/stockfish", "whiteLevel=elo 1500", "engine=/opt/engines/toga2",
          "level=depth 3", "added0=/opt/engines/toga2", "engine=/opt/engines/deep"})
        EXPECT_TRUE(written.contains(line)) << line << "\n" << written.toStdString();
    EXPECT_FALSE(written.contains("relative/engine"));
    file.close();

    // Path and level fail separately. White's engine has no absolute path, so the built-in engine
    // plays despite the good level; the hint engine keeps its good path and only its unreadable
    // level falls back.
    Write("[players]\ncomputerPlaysWhite=true\nwhiteEngine=stockfish\nwhiteLevel=elo 1500\n"
          "[hint]\nengine=/opt/x\nlevel=fast\n[analysis]\nengine=deep\n");
    Start();
    EXPECT_FALSE(program->playersDialog()->analysisEngine());
    EXPECT_EQ(program->mainWindow()->game().player(true).kind, Player::Kind::BuiltInEngine);
    EXPECT_EQ(program->playersDialog()->hintPlayer().engine.path, "/opt/x");
    EXPECT_EQ(program->playersDialog()->hintPlayer().level, EngineLevel{}); // the weakest depth
}

// What is no settings file: a FIFO (once the start waited on it for good),
// binary garbage (once kept and written back as garbage keys), and a file of
// 100 MB (once read whole, and written back whole). Only the known keys are
// read, of a file of a sensible size, and only they are written back.
TEST_F(ProgramSettingsTest, OnlyTheKnownKeysOfASensibleFileAreReadAndWritten) {
    // The fixed seed gives the same bytes in each run, so a failure can be repeated.
    std::mt19937 random(27);
    QByteArray garbage(20 * 1024, Qt::Uninitialized);
    for (char& c : garbage)
        c = char(random());
    // The leading newline ends the last line of garbage, so that the section header starts a line
    // of its own.
    const QByteArray known = "\n[board]\nsquareSize=30\n";
    const struct {
        const char* name;
        QByteArray text; // empty: a FIFO
        // 100 << 20 is 104857600 bytes. That file begins with a valid squareSize=30, yet 38 is
        // expected: it must be refused for its length, not for its content.
        qint64 size;     // the file's length, made sparse past its text
        int square;
    } files[] = {
        {"a FIFO", {}, 0, 38},
        {"binary garbage around a known key", garbage + known + garbage, 0, 30},
        {"100 MB", known.mid(1), 100 << 20, 38},
    };
    // Key names without their sections. No outside engine is set in these runs, so the engine keys
    // are not listed; a new key that is written by default has to be added here.
    const QStringList keys = {"computerPlaysWhite",
                              "computerPlaysBlack",
                              "depth",
                              "darkSquares",
                              "lightSquares",
                              "border",
                              "pieceSet",
                              "squareSize",
                              "markLastMove",
                              "markTargets",
                              "markCheck",
                              "notation",
                              "announceMoves",
                              "open",
                              "position",
                              "size",
                              "maximized",
                              "timeControl",
                              "markCheck",
                              "notation"};
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        // mkfifo fails if the path exists, and the case before has left its saved file there.
        QFile::remove(path());
        if (f.text.isEmpty()) {
            ASSERT_EQ(::mkfifo(QFile::encodeName(path()).constData(), 0600), 0);
        } else {
            Write(f.text);
            if (f.size) {
                // Lengthens the file without writing the bytes, so the case costs little time or
                // disk space.
                ASSERT_TRUE(QFile::resize(path(), f.size));
            }
        }
        Start();
        EXPECT_EQ(program->mainWindow()->board()->SizeOfSquare(), f.square);
        End();
        program.reset();
        const QFileInfo written(path());
        // A FIFO is not a regular file, so in the first case this holds only if saving has put a
        // real file in its place.
        EXPECT_TRUE(written.isFile());
        // Far less than the 20 KB of garbage on either side of the known key, so carrying any
        // large part of the old content over would show.
        EXPECT_LT(written.size(), 2048);
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (line.isEmpty() || line.startsWith('[')) continue;
            // Latin-1 turns each byte into one character, so a stray binary key is kept as it is
            // and reported as unknown.
            EXPECT_TRUE(keys.contains(QString::fromLatin1(line.left(line.indexOf('=')))))
                << line.toStdString();
        }
    }
}
