// The main window without a mouse: the entry a move is typed into, the keys
// that open it, and the position read out in words.
#include "app/windows/MainWindow.h"

#include "board/TChessBoard.h"
#include "game/GameTexts.h"
#include "game/TypedMove.h"

#include <QLabel>
#include <QLineEdit>
#include <QShortcut>

namespace skaki {

void MainWindow::createKeyboardCommands() {
    // Over the hint panel, so that the status bar's panels keep their places.
    m_moveEntry = new QLineEdit(m_hintPanel);
    m_moveEntry->setObjectName(QStringLiteral("moveEntry"));
    m_moveEntry->setAccessibleName(QStringLiteral("Κίνηση"));
    m_moveEntry->setPlaceholderText(QStringLiteral("Κίνηση, π.χ. e4, Ιf3, e2e4, O-O"));
    m_moveEntry->setToolTip(QStringLiteral("Γράψτε την κίνηση και πατήστε Enter· Esc για ακύρωση"));
    m_moveEntry->setFrame(false);
    m_moveEntry->setMaxLength(40);
    m_moveEntry->hide();
    m_moveEntry->installEventFilter(this);
    connect(m_moveEntry, &QLineEdit::returnPressed, this, &MainWindow::playTypedMove);
    connect(m_board, &TChessBoard::typingStarted, this,
            [this](const QString& text) { openMoveEntry(text); });

    auto* typeMove = new QShortcut(QKeySequence(Qt::Key_Slash), this);
    connect(typeMove, &QShortcut::activated, this, [this] { openMoveEntry(); });
    auto* read = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_L), this);
    connect(read, &QShortcut::activated, this, &MainWindow::readPosition);
}

void MainWindow::openMoveEntry(const QString& text) {
    m_moveEntry->setGeometry(m_hintPanel->contentsRect());
    m_moveEntry->show();
    m_moveEntry->raise();
    if (!text.isEmpty()) m_moveEntry->setText(text);
    m_moveEntry->setFocus(Qt::ShortcutFocusReason);
    m_moveEntry->end(false);
}

void MainWindow::closeMoveEntry() {
    const bool hadFocus = m_moveEntry->hasFocus();
    m_moveEntry->clear();
    m_moveEntry->hide();
    // Back to the board, with its cursor, for the next move.
    if (hadFocus) m_board->setFocus(Qt::ShortcutFocusReason);
}

void MainWindow::playTypedMove() {
    const std::string text = m_moveEntry->text().trimmed().toStdString();
    const TypedMove typed = TypedMove::Read(m_game->board(), text);
    if (typed.outcome != TypedMove::Outcome::Ok) {
        // Kept, so that one letter can be mended.
        m_moveEntry->selectAll();
        showMessage(QString::fromStdString(TypedMoveFaultText(typed.outcome, text)));
        return;
    }
    closeMoveEntry();
    m_board->setFocus(Qt::ShortcutFocusReason);
    m_board->setCursorSquare(typed.move.To);
    m_board->PlayMove(typed.move.From, typed.move.To,
                      typed.promotionGiven ? typed.move.Promotion : 0);
}

QString MainWindow::positionText(const BoardModel& board) {
    return QString::fromStdString(PositionSpokenText(board.PosBuf(), board.WhiteToMove()));
}

void MainWindow::readPosition() {
    showMessage(positionText(m_game->board()));
}

} // namespace skaki
