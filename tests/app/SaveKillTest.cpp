// Saves killed at random moments (kill -9): the file is the old game or the
// new one, whole, once the next start has put back what a save in place
// left cut off; and the next save of a name clears the temporary files that
// killed saves of it left behind. A process of its own, without windows, so
// that a child forked to be killed runs nothing but the save.
#include "tests/app/FileBytes.h"
#include "app/platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace skaki;

namespace {

// Two games of different lengths, so that a cut-off write shows.
QByteArray Game(char letter, qsizetype size) {
    QByteArray game = "[Event \"" + QByteArray(1, letter) + "\"]\n";
    while (game.size() < size)
        game += QByteArray(1, letter) + " 1. e4 e5 2. Nf3 Nc6\n";
    game.truncate(size);
    return game;
}

class KilledSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The kept copies go to the test's own state folder.
        setenv("XDG_STATE_HOME", QFile::encodeName(dir.filePath("state")).constData(), 1);
    }

    // Forks a child that saves the two games over each other without end,
    // starting with the one the file does not hold, and kills it after a
    // random wait. Gives what the next start said.
    QStringList KillWhileSaving(const QString& path, bool inPlace, std::mt19937& random) {
        const QByteArray now = ReadAll(path);
        const pid_t child = ::fork();
        if (child == 0) {
            for (bool a = now != A;; a = !a) {
                QString reason;
                if (inPlace)
                    WriteInPlace(path, a ? A : B, reason);
                else
                    WriteWhole(path, a ? A : B, reason);
            }
        }
        std::uniform_int_distribution<int> wait(0, 20000);
        ::usleep(useconds_t(wait(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        return RecoverInterruptedSaves();
    }

    QStringList Kept() const {
        return QDir(dir.filePath("state/skaki")).entryList({"save-*"}, QDir::Files);
    }

    QTemporaryDir dir;
    const QByteArray A = Game('a', 300 * 1024);
    const QByteArray B = Game('b', 40 * 1024);
};

constexpr int Tries = 50;

} // namespace

TEST_F(KilledSaveTest, AFileWrittenInPlaceIsTheOldOrTheNewGameAfterAKillAtAnyMoment) {
    std::mt19937 random(27);
    const QString path = dir.filePath("game.pgn");
    WriteAll(path, A);
    int putBack = 0, a = 0, b = 0;
    for (int k = 0; k < Tries; ++k) {
        SCOPED_TRACE(k);
        const QStringList said = KillWhileSaving(path, true, random);
        const QByteArray now = ReadAll(path);
        ASSERT_TRUE(now == A || now == B) << "a file of " << now.size() << " bytes";
        (now == A ? a : b)++;
        if (!said.isEmpty()) {
            ++putBack;
            EXPECT_EQ(said,
                      QStringList{QStringLiteral(
                                      "Η αποθήκευση στο αρχείο \"%1\" διακόπηκε πριν τελειώσει. Το "
                                      "αρχείο πήρε πίσω το παιχνίδι που είχε πριν.")
                                      .arg(path)});
        }
        EXPECT_TRUE(Kept().isEmpty()) << "no copy is kept once the file is whole";
    }
    std::printf("[ figures  ] %d kills in place: %d put back at the next start; "
                "%d times the long game, %d the short one\n",
                Tries, putBack, a, b);
}

// Killed at a moment known in advance: by the file size limit, half-way
// through writing the new game over the old one.
TEST_F(KilledSaveTest, AGameCutOffHalfWayIsPutBackAtTheNextStart) {
    const QString path = dir.filePath("game.pgn");
    WriteAll(path, A);
    const QByteArray longer = Game('c', 400 * 1024);
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{350 * 1024, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        QString reason;
        WriteInPlace(path, longer, reason);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "killed while writing";
    ASSERT_EQ(ReadAll(path), longer.left(350 * 1024)) << "cut off";
    EXPECT_EQ(RecoverInterruptedSaves(),
              QStringList{QStringLiteral("Η αποθήκευση στο αρχείο \"%1\" διακόπηκε πριν "
                                         "τελειώσει. Το αρχείο πήρε πίσω το παιχνίδι που είχε "
                                         "πριν.")
                              .arg(path)});
    EXPECT_EQ(ReadAll(path), A);
    EXPECT_TRUE(Kept().isEmpty());
    EXPECT_TRUE(RecoverInterruptedSaves().isEmpty()) << "once is enough";
}

TEST_F(KilledSaveTest, AFileReplacedWholeIsTheOldOrTheNewGameAndNoTemporaryFileStays) {
    std::mt19937 random(28);
    const QString path = dir.filePath("game.pgn");
    WriteAll(path, A);
    for (int k = 0; k < Tries; ++k) {
        SCOPED_TRACE(k);
        KillWhileSaving(path, false, random);
        const QByteArray now = ReadAll(path);
        ASSERT_TRUE(now == A || now == B) << "a file of " << now.size() << " bytes";
    }
    const int left = int(QDir(dir.path()).entryList(QDir::Files).size()) - 1;
    std::printf("[ figures  ] %d kills replacing the file: %d temporary files left\n", Tries, left);
    QString reason;
    ASSERT_TRUE(WriteWhole(path, B, reason));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"game.pgn"});
}

// Only the temporary files of killed saves of this very name go: not one a
// save still writes (it holds a lock on it), not the user's own files.
TEST_F(KilledSaveTest, TheNextSaveRemovesOnlyItsOwnStaleTemporaryFiles) {
    const QString path = dir.filePath("game.pgn");
    const QStringList stays = {"game.pgn.backup", "game.pgn.skaki-toolong", "game.pgn.skaki-held01",
                               "other.pgn.skaki-abcdef", "game.pgn"};
    for (const QString& name : stays + QStringList{"game.pgn.skaki-stale1"})
        WriteAll(dir.filePath(name), "x");
    const int held = ::open(QFile::encodeName(dir.filePath("game.pgn.skaki-held01")).constData(),
                            O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    QString reason;
    ASSERT_TRUE(WriteWhole(path, A, reason));
    ::close(held);
    QStringList expected = stays;
    expected.sort();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), expected);
    EXPECT_EQ(ReadAll(path), A);
}
