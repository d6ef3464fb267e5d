// The main window's games in PGN and positions in FEN: a game text opened
// from a file or the clipboard and replayed onto the board, the list of a
// file's games, and the FEN copy and paste.
#include "app/windows/MainWindow.h"

#include "app/windows/AnalysisWindow.h"
#include "app/windows/ErrorText.h"
#include "app/windows/GameListDialog.h"
#include "board/TChessBoard.h"
#include "game/GameAnalysis.h"
#include "game/GameSource.h"
#include "game/GameTexts.h"
#include "rules/PgnReader.h"

#include <QClipboard>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <stdexcept>

namespace skaki {

namespace {

// Far more than any collection of games a player keeps; the whole text is
// held in memory while its list is open.
constexpr qint64 LargestPgnFile = qint64(512) << 20;

} // namespace

// The file's name and its first bytes go to GameSource together, and its answer decides.
// openGameFrom passes at most 64 bytes as head, so a short or empty head must be acceptable here.
bool MainWindow::isPgnFile(const QString& fileName, const QByteArray& head) {
    return GameSource::ofFile(QFile::encodeName(fileName).toStdString(), head.toStdString()) ==
           GameSource::Kind::Pgn;
}

void MainWindow::playGameQuietly(const PgnGame& game) {
    m_game->playQuietly(game);
}

// Shared by opened files and pasted text. It reports failure by throwing, so callers need a catch
// that shows the error. The index and the first game are read into locals before playGameQuietly,
// so a text with no game, or with an unreadable first one, leaves the current game as it was.
void MainWindow::openPgnText(std::shared_ptr<const std::string> text, const QString& where,
                             const QString& listTitle) {
    auto index = std::make_shared<const PgnIndex>(*text);
    if (index->size() == 0) {
        PgnError none;
        none.What = PgnError::NoGame;
        throw failure(where + QString::fromStdString(PgnErrorMessage(none)));
    }
    PgnGame game;
    PgnError error;
    if (!PgnReader::Read(PgnIndex::TextOf(*text, index->Games().front()), 1, game, error))
        throw failure(where + QString::fromStdString(PgnErrorMessage(error)));
    playGameQuietly(game);

    // With several games the first is already on the board and the list offers the rest. With one
    // game a list left from an earlier text is hidden, since its rows belong to that text.
    if (index->size() > 1) {
        if (!m_gameListDialog) {
            m_gameListDialog = new GameListDialog(this);
            connect(m_gameListDialog, &GameListDialog::gameChosen, this,
                    &MainWindow::openGameOfList);
        }
        // Kept for openGameOfList, which reads a game long after this call and puts the same
        // source in front of its error.
        m_gameListSource = where;
        m_gameListDialog->setGames(listTitle, std::move(text), std::move(index), 0);
        showWindow(m_gameListDialog);
    } else if (m_gameListDialog) {
        m_gameListDialog->hide();
    }
}

// Size is checked before the buffer is allocated; a file of exactly 512 MiB still passes.
void MainWindow::openPgnFile(QFile& file, const QString& fileName) {
    const QString name = QFileInfo(fileName).fileName();
    if (file.size() > LargestPgnFile)
        throw failure(
            QStringLiteral("Το αρχείο \"%1\" είναι πολύ μεγάλο για να ανοιχτεί.").arg(name));
    auto text = std::make_shared<std::string>(std::size_t(file.size()), '\0');
    // openGameFrom has already read the head from this file, so reading starts again at 0;
    // otherwise the first 64 bytes would be lost. A failed seek counts as a failed read.
    const qint64 read = file.seek(0) ? file.read(text->data(), file.size()) : -1;
    if (read < 0)
        throw failure(QStringLiteral("Το αρχείο \"%1\" δεν ήταν δυνατό να διαβαστεί.").arg(name));
    // A read may return less than the size asked for; the zero bytes left at the end must not
    // reach the reader.
    text->resize(std::size_t(read));
    openPgnText(std::move(text), QStringLiteral("Αρχείο \"%1\": ").arg(name),
                QStringLiteral("Παιχνίδια του αρχείου \"%1\"").arg(name));
}

// Here k counts from 0, while the reader's game number counts from 1: k = 2 is read as game 3. An
// index outside the list returns false without a message; an unreadable game shows one and leaves
// the board alone.
bool MainWindow::openGameOfList(int k) {
    try {
        if (!m_gameListDialog || k < 0 || k >= m_gameListDialog->gameCount()) return false;
        PgnGame game;
        PgnError error;
        if (!PgnReader::Read(m_gameListDialog->gameText(k), k + 1, game, error))
            throw failure(m_gameListSource + QString::fromStdString(PgnErrorMessage(error)));
        playGameQuietly(game);
        return true;
    } catch (const std::exception& e) {
        showError(e);
        return false;
    }
}

std::string MainWindow::pgnText() const {
    const QDate today = QDate::currentDate();
    // What the analysis knows of the game goes with it as comments.
    const GameAnalysis* analysis = analysisWindow() ? analysisWindow()->analysis() : nullptr;
    // Without an analysis the evaluations are an empty list, and the game is still written.
    return m_game->pgnText(today.year(), today.month(), today.day(),
                           analysis ? analysis->evaluations()
                                    : std::vector<std::optional<PgnEval>>{});
}

void MainWindow::copyFen() {
    const QString fen = QString::fromStdString(FenPosition::Of(m_board->Model()).Text());
    m_textBuffer = fen;
    QGuiApplication::clipboard()->setText(fen);
}

void MainWindow::pasteGame() {
    try {
        const QString text = QGuiApplication::clipboard()->text();
        if (text.trimmed().isEmpty())
            throw failure(QStringLiteral("Το clipboard δεν περιέχει θέση FEN ή παιχνίδι PGN."));
        const std::string bytes = text.toStdString();
        // Text not recognised as FEN is tried as PGN, so its error is then the PGN reader's.
        if (GameSource::ofPastedText(bytes) == GameSource::Kind::Fen) {
            FenError why;
            // Each outcome throws or returns, so a FEN text does not go on to the PGN reader
            // below.
            switch (m_game->playFen(bytes, &why)) {
            case Game::FenOutcome::Unreadable:
                throw failure(QStringLiteral("Η θέση FEN του clipboard δεν είναι σωστή. %1")
                                  .arg(QString::fromStdString(FenFaultText(why))));
            case Game::FenOutcome::RecordTooShort:
                throw failure(QStringLiteral("Η θέση FEN του clipboard δεν χωράει στον κατάλογο "
                                             "κινήσεων: ο αριθμός κίνησης είναι πολύ μεγάλος."));
            case Game::FenOutcome::Played:
                return;
            }
        }
        // The text gets its own shared copy, because the game list may keep using it after this
        // call ends.
        openPgnText(std::make_shared<const std::string>(bytes), QStringLiteral("Clipboard: "),
                    QStringLiteral("Παιχνίδια του clipboard"));
    } catch (const std::exception& e) {
        showError(e);
    }
}

} // namespace skaki
