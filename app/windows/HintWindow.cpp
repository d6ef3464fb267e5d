#include "app/windows/HintWindow.h"

#include "app/widgets/Label3D.h"
#include "app/windows/MainWindow.h"
#include "board/TChessBoard.h"
#include "app/windows/WindowLook.h"

#include <QImage>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace skaki {

namespace {
constexpr int TextMargin = 2;
constexpr int HintSquare = 29;
} // namespace

HintWindow::HintWindow(QWidget* parent) : ToolWindow(parent) {
    setWindowTitle(QStringLiteral("Βοήθεια"));
    setFont(windowFont(11));

    adviceLabel = new Label3D(QStringLiteral("Το πρόγραμμα σας συμβουλεύει την κίνηση:"), this);

    hintText = new QPlainTextEdit(this);
    hintText->setReadOnly(true);
    hintText->setFrameShape(QFrame::NoFrame);
    hintText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hintText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hintText->document()->setDocumentMargin(TextMargin);
    hintText->setFont(windowFont(12, true));
    // One line of the move, at least as large as the box has always been.
    hintText->setMinimumWidth(283);
    hintText->setFixedHeight(std::max(21, hintText->fontMetrics().height() + 2 * TextMargin));
    makeBlack(hintText);

    hintBoard = new TChessBoard(this);
    // A hidden hint board handles window messages too; with a computer side
    // it would search for nobody. askForHint gives it its side.
    hintBoard->set_ComputerPlaysWhite(false);
    hintBoard->set_ComputerPlaysBlack(false);
    hintBoard->set_WhiteToMove(true);
    hintBoard->set_CastlingAllowed(AllCastleRights);
    hintBoard->set_DisplayCoords(West | North | East | South);
    hintBoard->set_SearchDepth(4);
    hintBoard->set_ResizeMaxSize(1000);
    hintBoard->set_SizeOfBorder(24);
    hintBoard->set_StandardSize(Size40);
    hintBoard->set_SizeOfSquare(HintSquare);
    // The main board's wooden set; the board draws it at its small squares.
    const QImage wooden(QStringLiteral(":/pieces/Wooden36.bmp"));
    hintBoard->set_CustomPieceSet(wooden.isNull() ? nullptr : &wooden);
    hintBoard->set_PosStr(InitialPosition);
    hintBoard->set_BorderColor(QColor(0, 128, 64));
    hintBoard->set_SquareColorDark(QColor(128, 64, 0));
    hintBoard->set_SquareColorLight(QColor(255, 255, 128));
    QFont coords(QStringLiteral("Sans Serif"));
    coords.setStyleHint(QFont::SansSerif);
    coords.setPixelSize(9);
    hintBoard->set_CoordFont(coords, Qt::white);
    hintBoard->set_ThinkingPriority(tpLower);
    // Its squares and border make its size.
    hintBoard->setFixedSize(hintBoard->size());
    hintBoard->OnLegalMove = [this](BoardModel*, Square, Square) { showHintMove(); };

    auto* layout = windowColumn(this, {12, 6, 10, 7});
    layout->addWidget(adviceLabel, 0, Qt::AlignLeft);
    layout->addSpacing(3);
    layout->addWidget(hintText);
    layout->addSpacing(9);
    layout->addWidget(hintBoard, 0, Qt::AlignLeft);
    layout->activate();
}

void HintWindow::askForHint() {
    hintText->clear();
    if (!m_mainBoard) return;
    const bool white = m_mainBoard->WhiteToMove();
    hintBoard->set_ComputerPlaysWhite(white);
    hintBoard->set_ComputerPlaysBlack(!white);
    hintText->clear();
    // A fresh record for every hint: the suggestions never fill it up, and
    // no earlier hint can be navigated back to.
    hintBoard->NewGame();
    hintBoard->set_PosStr(m_mainBoard->Position());
    hintBoard->set_WhiteToMove(white);
    // The main game's rights, so that a castling or en-passant hint is one
    // the main game allows.
    hintBoard->set_CastlingAllowed(m_mainBoard->CastlingAllowed());
    hintBoard->set_EnPassant(m_mainBoard->EnPassant());
}

void HintWindow::showHintMove() {
    const std::vector<std::string> lines = hintBoard->GetMoveList();
    QStringList text;
    for (const std::string& line : lines)
        text << QString::fromStdString(line);
    hintText->setPlainText(text.join(QLatin1Char('\n')));
    if (text.isEmpty()) return;
    hintText->setPlainText(MainWindow::moveTextOfLine(text.last()));
}

void HintWindow::showEvent(QShowEvent* event) {
    ToolWindow::showEvent(event);
    if (!event->spontaneous()) askForHint();
}

} // namespace skaki
