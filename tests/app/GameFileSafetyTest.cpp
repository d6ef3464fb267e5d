// Game files against a hostile file system: a full disk or a file size limit
// never costs the old file, a folder the user cannot write still takes a
// save over a file he may write, another user's link in a shared folder is
// not followed, and what is not a regular file is refused without waiting.
#include "tests/app/FileBytes.h"
#include "tests/app/CommandsFixture.h"

#include "app/platform/SafeFile.h"
#include "app/windows/GameFileDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace skaki;

namespace {

// An older game, different from the position the tests save.
const QByteArray OldGame = "rnbqkbnrpppp ppp" + QByteArray(32, ' ') + "PPPP PPPRNBQKBNR\n";

// Fills the file system that holds folder until it takes no more bytes.
void Fill(const QString& folder) {
    const int fd = ::open(QFile::encodeName(QDir(folder).filePath("filler")).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    const QByteArray block(4096, 'f');
    while (::write(fd, block.constData(), std::size_t(block.size())) > 0) {
    }
    // The last partial page too.
    while (::write(fd, "f", 1) > 0) {
    }
    ::close(fd);
}

// The file size limit of the process, lowered for one scope. The signal a
// write past it raises is left as the program set it: ignored, so that the
// write fails with EFBIG instead of killing the program.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit lowered = m_saved;
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &m_saved); }

private:
    rlimit m_saved{};
};

using SafetyTest = CommandsTest;

// Runs one test of this program again as the unprivileged user "nobody",
// from a copy of the program that he may read: as root, every folder can be
// written and the test's case never comes up. Gives its output.
QString RunAsNobody(const QString& test, int& exitCode) {
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    QTemporaryDir copy(QDir::tempPath() + QStringLiteral("/skaki-as-nobody-XXXXXX"));
    const QString exe = copy.filePath(QStringLiteral("tests"));
    exitCode = -1;
    if (!copy.isValid() || !QFile::copy(QCoreApplication::applicationFilePath(), exe) ||
        ::chmod(QFile::encodeName(copy.path()).constData(), 0755) != 0 ||
        ::chmod(QFile::encodeName(exe).constData(), 0755) != 0)
        return QStringLiteral("no copy of the tests for nobody");
    // A temporary folder of his own: the run's may be root's alone.
    const QString temporary = copy.filePath(QStringLiteral("tmp"));
    const passwd* nobody = ::getpwnam("nobody");
    if (!QDir(copy.path()).mkdir(QStringLiteral("tmp")) ||
        ::chown(QFile::encodeName(temporary).constData(), nobody->pw_uid, nobody->pw_gid) != 0)
        return QStringLiteral("no temporary folder for nobody");
    QProcess inner;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), temporary);
    inner.setProcessEnvironment(env);
    inner.setWorkingDirectory(copy.path());
    inner.setProcessChannelMode(QProcess::MergedChannels);
    inner.start(setpriv, {"--reuid=nobody", "--regid=nogroup", "--clear-groups", exe,
                          "--gtest_filter=" + test});
    if (!inner.waitForFinished(120000)) inner.kill();
    exitCode = inner.exitStatus() == QProcess::NormalExit ? inner.exitCode() : -1;
    return QString::fromUtf8(inner.readAll());
}

bool CanRunAsNobody() {
    return ::geteuid() == 0 &&
           !QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty() &&
           ::getpwnam("nobody") && ::getgrnam("nogroup");
}

} // namespace

TEST_F(SafetyTest, ASaveThatDoesNotFitLeavesTheOldFileWholeAndSaysWhy) {
    const QString path = dir.filePath("old.gam");
    WriteAll(path, OldGame);
    {
        FileSizeLimit limit(16);
        EXPECT_FALSE(program->mainWindow()->saveGameTo(path));
    }
    EXPECT_EQ(ReadAll(path), OldGame);
    EXPECT_EQ(MessageText(), QStringLiteral("Το αρχείο \"old.gam\" δεν ήταν δυνατό να σωθεί.\n"
                                            "Το αρχείο ξεπερνά το μέγεθος που επιτρέπεται."));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"old.gam"})
        << "no temporary file left behind";
    // With room again, the same save goes through.
    EXPECT_TRUE(program->mainWindow()->saveGameTo(path));
    EXPECT_EQ(ReadAll(path).left(64).toStdString(), std::string(InitialPosition));
}

// Run twice: outside, it starts itself again in a private mount namespace
// with a tiny tmpfs mounted on a folder; inside, it fills that tmpfs and saves.
TEST_F(SafetyTest, ASaveOntoAFullDiskLeavesTheOldFileWholeAndSaysSo) {
    const QString mounted = qEnvironmentVariable("SKAKI_TINY_TMPFS");
    if (mounted.isEmpty()) {
        const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
        if (unshare.isEmpty() || QProcess::execute(unshare, {"-rm", "true"}) != 0)
            GTEST_SKIP() << "no private mount namespace for a tmpfs here";
        QProcess inner;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SKAKI_TINY_TMPFS"), dir.path());
        inner.setProcessEnvironment(env);
        inner.setProcessChannelMode(QProcess::MergedChannels);
        inner.start(unshare,
                    {"-rm", "sh", "-c", "mount -t tmpfs -o size=64k tmpfs \"$0\" && exec \"$@\"",
                     dir.path(), QCoreApplication::applicationFilePath(),
                     "--gtest_filter=SafetyTest.ASaveOntoAFullDiskLeavesTheOldFileWholeAndSaysSo"});
        ASSERT_TRUE(inner.waitForFinished(120000));
        const QString output = QString::fromUtf8(inner.readAll());
        EXPECT_EQ(inner.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
        return;
    }
    const QString path = QDir(mounted).filePath("old.gam");
    WriteAll(path, OldGame);
    Fill(mounted);
    EXPECT_FALSE(program->mainWindow()->saveGameTo(path));
    EXPECT_EQ(ReadAll(path), OldGame);
    EXPECT_EQ(MessageText(), QStringLiteral("Το αρχείο \"old.gam\" δεν ήταν δυνατό να σωθεί.\n"
                                            "Δεν υπάρχει αρκετός χώρος στον δίσκο."));
    // Room made again: the save goes through.
    ASSERT_TRUE(QFile::remove(QDir(mounted).filePath("filler")));
    EXPECT_TRUE(program->mainWindow()->saveGameTo(path));
    EXPECT_EQ(ReadAll(path).size(), 65);
}

TEST_F(SafetyTest, AWritableFileInAFolderThatIsNotIsWrittenInPlace) {
    if (::geteuid() == 0) {
        if (!CanRunAsNobody()) GTEST_SKIP() << "root writes every folder, and cannot become nobody";
        int code = 0;
        const QString output = RunAsNobody(
            QStringLiteral("SafetyTest.AWritableFileInAFolderThatIsNotIsWrittenInPlace"), code);
        EXPECT_EQ(code, 0) << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
        return;
    }
    const QString folder = dir.filePath("locked");
    ASSERT_TRUE(QDir(dir.path()).mkdir("locked"));
    const QString path = QDir(folder).filePath("old.gam");
    WriteAll(path, OldGame);
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    // Written over in place, it is put back whole when the write fails.
    {
        FileSizeLimit limit(16);
        EXPECT_FALSE(program->mainWindow()->saveGameTo(path));
    }
    EXPECT_EQ(ReadAll(path), OldGame);
    ClearMessage();
    EXPECT_TRUE(program->mainWindow()->saveGameTo(path)) << MessageText().toStdString();
    EXPECT_EQ(ReadAll(path), QByteArray(InitialPosition) + '\n');
    // Over a longer file, nothing of it is left after the game.
    WriteAll(path, OldGame + QByteArray(100, 'x'));
    EXPECT_TRUE(program->mainWindow()->saveGameTo(path)) << MessageText().toStdString();
    EXPECT_EQ(ReadAll(path), QByteArray(InitialPosition) + '\n');
    // A new file there cannot be made, and the user is told why.
    ClearMessage();
    EXPECT_FALSE(program->mainWindow()->saveGameTo(QDir(folder).filePath("new.gam")));
    EXPECT_EQ(MessageText(),
              QStringLiteral("Το αρχείο \"new.gam\" δεν ήταν δυνατό να σωθεί.\n"
                             "Δεν έχετε δικαίωμα εγγραφής σε αυτό το αρχείο ή τον φάκελό του."));
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Written over in place, a file is put back exactly as it was when the write
// fails, however long it was: its old bytes, and not one byte more.
TEST_F(SafetyTest, AFailedSaveInPlacePutsTheOldFileBackToItsLength) {
    const struct {
        const char* name;
        qsizetype oldSize, newSize;
        rlim_t limit;
    } cases[] = {
        {"shorter than the new game", 17, 4096, 1024},
        {"over a megabyte", 1536 * 1024, 3 << 20, 2560 * 1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath("old.pgn");
        QByteArray old(c.oldSize, 'o');
        old.front() = '[';
        WriteAll(path, old);
        QString reason;
        {
            FileSizeLimit limit(c.limit);
            EXPECT_FALSE(WriteInPlace(path, QByteArray(c.newSize, 'n'), reason));
        }
        EXPECT_EQ(ReadAll(path), old);
        EXPECT_EQ(reason, QStringLiteral("Το αρχείο ξεπερνά το μέγεθος που επιτρέπεται."));
        EXPECT_TRUE(RecoverInterruptedSaves().isEmpty()) << "nothing left to put back";
        EXPECT_TRUE(WriteInPlace(path, "new", reason));
        EXPECT_EQ(ReadAll(path), "new");
    }
}

// In a folder everybody writes and only owners clean (/tmp), another user's
// link could lead the save into any file of the user's own.
TEST_F(SafetyTest, AnotherUsersLinkInASharedFolderIsNotFollowed) {
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || !nobody) GTEST_SKIP() << "a link of another user needs root here";
    const QString shared = dir.filePath("tmp");
    ASSERT_TRUE(QDir(dir.path()).mkdir("tmp"));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const QString notes = dir.filePath("notes.txt");
    WriteAll(notes, "private notes\n");
    const QString planted = QDir(shared).filePath("partie.pgn");
    ASSERT_TRUE(QFile::link(notes, planted));
    ASSERT_EQ(::lchown(QFile::encodeName(planted).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    EXPECT_FALSE(program->mainWindow()->saveGameTo(planted));
    EXPECT_EQ(ReadAll(notes), "private notes\n");
    EXPECT_EQ(MessageText(), QStringLiteral("Το αρχείο \"partie.pgn\" δεν ήταν δυνατό να σωθεί.\n"
                                            "Το \"partie.pgn\" είναι σύνδεσμος άλλου χρήστη σε "
                                            "κοινόχρηστο φάκελο και δεν ακολουθείται."));
    // The user's own link there leads where he made it lead.
    const QString own = QDir(shared).filePath("own.gam");
    const QString target = dir.filePath("own-target.gam");
    ASSERT_TRUE(QFile::link(target, own));
    EXPECT_TRUE(program->mainWindow()->saveGameTo(own)) << MessageText().toStdString();
    EXPECT_EQ(ReadAll(target), QByteArray(InitialPosition) + '\n');
    EXPECT_TRUE(QFileInfo(own).isSymLink()) << "the link stays a link";
}

TEST_F(SafetyTest, WhatIsNotARegularFileIsRefusedAtOnceSayingWhatItIs) {
    play({{E2, E4}});
    const std::string position = board->Position();
    const QString fifo = dir.filePath("pipe.gam");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        QString path;
        QString text;
    } cases[] = {
        {fifo,
         "Το \"pipe.gam\" δεν ήταν δυνατό να ανοιχτεί: δεν είναι αρχείο αλλά σωλήνας (FIFO)."},
        {"/dev/zero", "Το \"zero\" δεν ήταν δυνατό να ανοιχτεί: δεν είναι αρχείο αλλά συσκευή."},
        {dir.path(), "Το \"" + QFileInfo(dir.path()).fileName() +
                         "\" δεν ήταν δυνατό να ανοιχτεί: δεν είναι αρχείο αλλά φάκελος."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        ClearMessage();
        EXPECT_FALSE(program->mainWindow()->openGameFrom(c.path));
        EXPECT_EQ(MessageText(), c.text);
        EXPECT_EQ(board->Position(), position);
        EXPECT_FALSE(board->WhiteToMove());
    }
    EXPECT_EQ(GameFileDialog::notAFileText(dir.filePath("missing.gam")), QString());
}
