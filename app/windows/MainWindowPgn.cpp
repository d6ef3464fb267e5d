// The main window's games in PGN and positions in FEN: a game text opened
// from a file or the clipboard and replayed onto the board, the list of a
// file's games, and the FEN copy and paste.
#include "app/windows/MainWindow.h"

#include "app/windows/ErrorText.h"
#include "app/windows/GameListDialog.h"
#include "app/windows/ProgramWindows.h"
#include "board/TChessBoard.h"
#include "game/GameTexts.h"
#include "rules/PgnReader.h"
#include "rules/PgnWriter.h"

#include <QClipboard>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextEdit>

#include <stdexcept>

namespace skaki {

namespace {

// Far more than any collection of games a player keeps; the whole text is
// held in memory while its list is open.
constexpr qint64 LargestPgnFile = qint64(512) << 20;

// The events a replay keeps quiet, taken off the board while it runs and
// given back however it ends.
class QuietBoard {
public:
    explicit QuietBoard(BoardModel& board)
        : m_board(board), m_legal(std::move(board.OnLegalMove)),
          m_castle(std::move(board.OnCastle)), m_check(std::move(board.OnCheck)),
          m_mate(std::move(board.OnMate)), m_stale(std::move(board.OnStaleMate)),
          m_promotion(std::move(board.OnPromotion)), m_kings(std::move(board.OnOnlyTwoKingsLeft)),
          m_threefold(std::move(board.OnThreefoldPosition)), m_white(board.ComputerPlaysWhite()),
          m_black(board.ComputerPlaysBlack()) {
        board.OnLegalMove = nullptr;
        board.OnCastle = board.OnCheck = board.OnMate = board.OnStaleMate = nullptr;
        board.OnPromotion = nullptr;
        board.OnOnlyTwoKingsLeft = board.OnThreefoldPosition = nullptr;
        // The engine must not start between two moves of the replay.
        board.set_ComputerPlaysWhite(false);
        board.set_ComputerPlaysBlack(false);
    }
    ~QuietBoard() {
        m_board.OnLegalMove = std::move(m_legal);
        m_board.OnCastle = std::move(m_castle);
        m_board.OnCheck = std::move(m_check);
        m_board.OnMate = std::move(m_mate);
        m_board.OnStaleMate = std::move(m_stale);
        m_board.OnPromotion = std::move(m_promotion);
        m_board.OnOnlyTwoKingsLeft = std::move(m_kings);
        m_board.OnThreefoldPosition = std::move(m_threefold);
    }
    bool computerPlaysWhite() const { return m_white; }
    bool computerPlaysBlack() const { return m_black; }

private:
    BoardModel& m_board;
    BoardModel::MoveEvent m_legal, m_castle, m_check, m_mate, m_stale;
    BoardModel::PromotionEvent m_promotion;
    BoardModel::NotifyEvent m_kings, m_threefold;
    bool m_white, m_black;
};

bool SameStart(const FenPosition& a, const FenPosition& b) {
    FenPosition c = a;
    c.HalfMoveClock = b.HalfMoveClock;
    return c.Text() == b.Text();
}

} // namespace

bool MainWindow::isPgnFile(const QString& fileName, const QByteArray& head) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("pgn")) return true;
    if (suffix == QLatin1String("gam")) return false;
    // Any other name: a tag section gives PGN away; a game file's squares
    // are letters and blanks only.
    return head.trimmed().startsWith('[');
}

void MainWindow::playGameQuietly(const PgnGame& game) {
    newGame();
    bool computerWhite = false, computerBlack = false;
    {
        // The captured pieces still follow the replay; sounds, clocks, the
        // move list and the end-of-game questions do not.
        QuietBoard quiet(board->Model());
        computerWhite = quiet.computerPlaysWhite();
        computerBlack = quiet.computerPlaysBlack();
        game.PlayOn(board->Model());
    }
    m_openedGame = std::make_unique<PgnGame>(game);
    refreshMoveList();

    // A game with a result is over, even where the board would play on (a
    // resignation, an agreed draw).
    const bool over = game.Result != "*" || PgnGame::DecidedResult(board->Model()) != "*";
    whiteClock.stop();
    blackClock.stop();
    whiteClockRunning = board->WhiteToMove();
    if (!over) (whiteClockRunning ? whiteClock : blackClock).start();
    // The computer plays on if it is its move; setting the players wakes it.
    board->set_ComputerPlaysWhite(!over && computerWhite);
    board->set_ComputerPlaysBlack(!over && computerBlack);
}

void MainWindow::openPgnText(std::shared_ptr<const std::string> text, const QString& where) {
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

    if (index->size() > 1) {
        if (!gameListDialog) {
            gameListDialog = new GameListDialog(this);
            connect(gameListDialog, &GameListDialog::gameChosen, this, &MainWindow::openGameOfList);
        }
        m_gameListSource = where;
        gameListDialog->setGames(where, std::move(text), std::move(index), 0);
        showWindow(gameListDialog);
    } else if (gameListDialog) {
        gameListDialog->hide();
    }
}

void MainWindow::openPgnFile(QFile& file, const QString& fileName) {
    const QString name = QFileInfo(fileName).fileName();
    if (file.size() > LargestPgnFile)
        throw failure(
            QStringLiteral("Το αρχείο \"%1\" είναι πολύ μεγάλο για να ανοιχτεί.").arg(name));
    auto text = std::make_shared<std::string>(std::size_t(file.size()), '\0');
    const qint64 read = file.seek(0) ? file.read(text->data(), file.size()) : -1;
    if (read < 0)
        throw failure(QStringLiteral("Το αρχείο \"%1\" δεν ήταν δυνατό να διαβαστεί.").arg(name));
    text->resize(std::size_t(read));
    openPgnText(std::move(text), QStringLiteral("Αρχείο \"%1\": ").arg(name));
}

bool MainWindow::openGameOfList(int k) {
    try {
        if (!gameListDialog || k < 0 || k >= gameListDialog->gameCount()) return false;
        PgnGame game;
        PgnError error;
        if (!PgnReader::Read(gameListDialog->gameText(k), k + 1, game, error))
            throw failure(m_gameListSource + QString::fromStdString(PgnErrorMessage(error)));
        playGameQuietly(game);
        return true;
    } catch (const std::exception& e) {
        showError(this, e);
        return false;
    }
}

std::string MainWindow::pgnText() const {
    PgnGame game = PgnGame::FromRecord(board->Model());
    const PgnGame* opened = m_openedGame.get();
    const bool continues =
        opened && SameStart(game.Start, opened->Start) &&
        game.Moves.size() >= opened->Moves.size() &&
        std::equal(opened->Moves.begin(), opened->Moves.end(), game.Moves.begin());
    if (continues) {
        game.Tags = opened->Tags;
        game.Start = opened->Start;
        if (game.Moves.size() == opened->Moves.size() && game.Result == "*")
            game.Result = opened->Result;
    } else {
        const QDate today = QDate::currentDate();
        game.SetTag("Date", PgnWriter::DateTag(today.year(), today.month(), today.day()));
        const std::string computer = QStringLiteral("Υπολογιστής").toStdString();
        if (board->ComputerPlaysWhite()) game.SetTag("White", computer);
        if (board->ComputerPlaysBlack()) game.SetTag("Black", computer);
    }
    return PgnWriter::Write(game);
}

void MainWindow::copyFen() {
    const QString fen = QString::fromStdString(FenPosition::Of(board->Model()).Text());
    textBuffer->setPlainText(fen);
    QGuiApplication::clipboard()->setText(fen);
}

void MainWindow::pasteGame() {
    try {
        const QString text = QGuiApplication::clipboard()->text();
        if (text.trimmed().isEmpty())
            throw failure(QStringLiteral("Το clipboard δεν περιέχει θέση FEN ή παιχνίδι PGN."));
        const std::string bytes = text.toStdString();
        // A FEN is one line of ranks parted by '/'; anything else is taken
        // for a PGN text.
        const QString line = text.trimmed();
        if (!line.contains(QLatin1Char('\n')) && line.count(QLatin1Char('/')) == 7 &&
            !line.startsWith(QLatin1Char('['))) {
            PgnGame game;
            FenError why;
            if (!FenPosition::Read(bytes, game.Start, &why))
                throw failure(QStringLiteral("Η θέση FEN του clipboard δεν είναι σωστή. %1")
                                  .arg(QString::fromStdString(FenFaultText(why))));
            // Tried on a board of its own first, so that a refusal leaves
            // the game on the board as it is.
            BoardModel trial;
            if (!game.Start.SetUp(trial))
                throw failure(QStringLiteral("Η θέση FEN του clipboard δεν χωράει στον κατάλογο "
                                             "κινήσεων: ο αριθμός κίνησης είναι πολύ μεγάλος."));
            playGameQuietly(game);
            return;
        }
        openPgnText(std::make_shared<const std::string>(bytes), QStringLiteral("Clipboard: "));
    } catch (const std::exception& e) {
        showError(this, e);
    }
}

} // namespace skaki
