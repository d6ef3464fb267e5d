/*
 * Lets the user change the board's colours, piece set and move marks while the board stays in use,
 * since the dialog is not modal. Each control acts on the TChessBoard at once, so the OK button
 * merely closes and there is nothing to undo. The mark switches live both in the check boxes and
 * on the board, and their setters write both. setBoard should come before applySettings, because
 * it overwrites the boxes with the board's own values.
 */
#include "app/windows/BoardLookDialog.h"

#include "app/widgets/Button3D.h"
#include "app/widgets/Label3D.h"
#include "app/windows/ProgramSettings.h"
#include "app/windows/WindowLook.h"
#include "app/windows/WindowPlacement.h"
#include "board/TChessBoard.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QShowEvent>
#include <QVBoxLayout>

namespace skaki {

BoardLookDialog::BoardLookDialog(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("Ρυθμίσεις σκακιέρας"));
    setModal(false);
    setFont(compactDialogFont());

    auto* colours = new QGridLayout;
    colours->setHorizontalSpacing(2);
    colours->setVerticalSpacing(3);
    colours->setColumnStretch(2, 1);
    // Builds one row of label and "..." button. The label comes in as a reference to the member
    // pointer and is filled in here, while the button is returned.
    auto colour = [this, colours](int row, const QString& text, Label3D*& label) {
        label = new Label3D(text, this);
        auto* dots = new Button3D(QStringLiteral("..."), this);
        dots->setCompact(true);
        dots->setMinimumSize(31, 13);
        colours->addWidget(label, row, 0, Qt::AlignLeft | Qt::AlignTop);
        colours->addWidget(dots, row, 1, Qt::AlignTop);
        return dots;
    };
    darkSquaresButton = colour(0, QStringLiteral("Χρώμα \"σκούρων\" τετραγώνων"), darkSquaresLabel);
    lightSquaresButton =
        colour(1, QStringLiteral("Χρώμα \"ανοιχτών\" τετραγώνων"), lightSquaresLabel);
    borderButton = colour(2, QStringLiteral("Χρώμα περιγράμματος"), borderLabel);
    piecesLabel = new Label3D(QStringLiteral("Πιόνια:"), this);

    pieceSetBox = new QComboBox(this);
    pieceSetBox->setMinimumSize(197, 23);
    pieceSetBox->setFont(fieldFont());
    pieceSetBox->setStyleSheet(QStringLiteral(
        "QComboBox, QComboBox QAbstractItemView { background: black; color: white; }"));
    // The order matters: choosePieceSet switches on these row numbers, and applySettings uses the
    // setting's enum value as a row.
    pieceSetBox->addItems(
        {QStringLiteral("Κανονικά"), QStringLiteral("Σχήματα"), QStringLiteral("Ξύλινα")});
    pieceSetBox->setCurrentIndex(2);

    presetLabel = new Label3D(QStringLiteral("Έτοιμα χρώματα:"), this);
    presetBox = new QComboBox(this);
    presetBox->setMinimumSize(197, 23);
    presetBox->setFont(fieldFont());
    presetBox->setStyleSheet(pieceSetBox->styleSheet());
    presetBox->addItems({QStringLiteral("Κλασικά"), QStringLiteral("Υψηλή αντίθεση")});
    presetBox->setPlaceholderText(QStringLiteral("Διαλέξτε..."));
    // No row is selected at first, so the placeholder shows instead of naming a preset that nobody
    // chose.
    presetBox->setCurrentIndex(-1);
    presetBox->setAccessibleName(QStringLiteral("Έτοιμα χρώματα"));
    presetLabel->setBuddy(presetBox);

    lastMoveBox = new QCheckBox(this);
    lastMoveBox->setChecked(true);
    lastMoveLabel = new Label3D(QStringLiteral("Σημάδι στην τελευταία κίνηση"), this);
    legalTargetsBox = new QCheckBox(this);
    legalTargetsBox->setChecked(true);
    legalTargetsLabel = new Label3D(QStringLiteral("Σημάδια στις επιτρεπτές κινήσεις"), this);
    checkBox = new QCheckBox(this);
    checkBox->setChecked(true);
    checkLabel = new Label3D(QStringLiteral("Σημάδι στον βασιλιά σε σαχ"), this);

    okButton = defaultButton(QStringLiteral("Εντάξει"), this, 69);

    auto* column = windowColumn(this, {12, 18, 21, 6});
    column->addLayout(colours);
    column->addSpacing(21);
    column->addWidget(piecesLabel, 0, Qt::AlignLeft);
    column->addSpacing(3);
    column->addWidget(pieceSetBox);
    column->addSpacing(8);
    column->addWidget(presetLabel, 0, Qt::AlignLeft);
    column->addSpacing(3);
    column->addWidget(presetBox);
    column->addSpacing(13);
    column->addLayout(checkBoxRow(lastMoveBox, lastMoveLabel));
    column->addSpacing(3);
    column->addLayout(checkBoxRow(legalTargetsBox, legalTargetsLabel));
    column->addSpacing(3);
    column->addLayout(checkBoxRow(checkBox, checkLabel));
    column->addSpacing(13);
    column->addLayout(buttonRow(okButton, 66, 62));
    layOutNow(this);

    // Qt's own dialog, so that its texts follow the program's Greek ones.
    colorDialog = new QColorDialog(this);
    colorDialog->setOption(QColorDialog::DontUseNativeDialog);
    colorDialog->setWindowTitle(QStringLiteral("Χρώμα"));

    connect(darkSquaresButton, &QPushButton::clicked, this,
            &BoardLookDialog::chooseDarkSquareColor);
    connect(lightSquaresButton, &QPushButton::clicked, this,
            &BoardLookDialog::chooseLightSquareColor);
    connect(borderButton, &QPushButton::clicked, this, &BoardLookDialog::chooseBorderColor);
    connect(okButton, &QPushButton::clicked, this, &QWidget::close);
    // activated comes from the user's choice and not from setCurrentIndex, so code can move the
    // selection without calling back into these handlers. It also comes when the current row is
    // picked again, which lets a preset be reapplied after its colours were changed by hand.
    connect(pieceSetBox, &QComboBox::activated, this, [this] { choosePieceSet(); });
    connect(presetBox, &QComboBox::activated, this, [this](int index) {
        applyPreset(index == 1 ? Preset::HighContrast : Preset::Classic);
    });
    // These setters tick the box that calls them, but this does not loop: setChecked signals only
    // on a change. Calling setShowLastMove(false) on a ticked box runs the setter once more from
    // inside the signal, where the box is already clear, so the board just gets the same value
    // twice.
    connect(lastMoveBox, &QCheckBox::toggled, this, &BoardLookDialog::setShowLastMove);
    connect(legalTargetsBox, &QCheckBox::toggled, this, &BoardLookDialog::setShowLegalTargets);
    connect(checkBox, &QCheckBox::toggled, this, &BoardLookDialog::setShowCheck);
}

void BoardLookDialog::setBoard(TChessBoard* board) {
    // Stored before the boxes change, because their signals run the setters, which then write back
    // to this board the value just read from it.
    m_board = board;
    if (!m_board) return;
    // The board may have been set up before the dialog: the switches follow it.
    lastMoveBox->setChecked(m_board->ShowLastMove());
    legalTargetsBox->setChecked(m_board->ShowLegalTargets());
    checkBox->setChecked(m_board->ShowCheck());
}

bool BoardLookDialog::showLastMove() const {
    return lastMoveBox->isChecked();
}

void BoardLookDialog::setShowLastMove(bool value) {
    lastMoveBox->setChecked(value);
    if (m_board) m_board->setShowLastMove(value);
}

bool BoardLookDialog::showLegalTargets() const {
    return legalTargetsBox->isChecked();
}

void BoardLookDialog::setShowLegalTargets(bool value) {
    legalTargetsBox->setChecked(value);
    if (m_board) m_board->setShowLegalTargets(value);
}

bool BoardLookDialog::showCheck() const {
    return checkBox->isChecked();
}

void BoardLookDialog::setShowCheck(bool value) {
    checkBox->setChecked(value);
    if (m_board) m_board->setShowCheck(value);
}

// Only the pointers are kept, so the images must stay alive as long as the dialog can hand them to
// the board. A null one makes its row act like the first row, which passes null.
void BoardLookDialog::setPieceSets(const QImage* shapes32, const QImage* wooden36) {
    m_shapes32 = shapes32;
    m_wooden36 = wooden36;
}

// Returns true when a colour was accepted and leaves it in m_lastColor for the caller. After a
// cancel m_lastColor keeps the earlier choice, which is also where the dialog opens if the current
// colour is invalid.
bool BoardLookDialog::execColorDialog(const QColor& current) {
    // It opens at the colour the button changes, so that confirming at once
    // changes nothing.
    colorDialog->setCurrentColor(current.isValid() ? current : m_lastColor);
    if (colorDialog->exec() != QDialog::Accepted) return false;
    m_lastColor = colorDialog->selectedColor();
    return true;
}

void BoardLookDialog::chooseDarkSquareColor() {
    // Without a board the test stops at the first half and no colour dialog opens; after a cancel
    // the board is left alone.
    if (m_board && execColorDialog(m_board->SquareColorDark()))
        m_board->set_SquareColorDark(m_lastColor);
}

void BoardLookDialog::chooseLightSquareColor() {
    if (m_board && execColorDialog(m_board->SquareColorLight()))
        m_board->set_SquareColorLight(m_lastColor);
}

void BoardLookDialog::chooseBorderColor() {
    if (m_board && execColorDialog(m_board->BorderColor())) m_board->set_BorderColor(m_lastColor);
}

void BoardLookDialog::choosePieceSet() {
    if (!m_board) return;
    switch (pieceSetBox->currentIndex()) {
    case 0:
        // Null means no custom set, so the board goes back to its standard pieces.
        m_board->set_CustomPieceSet(nullptr);
        break;
    case 1:
        m_board->set_CustomPieceSet(m_shapes32);
        break;
    case 2:
        m_board->set_CustomPieceSet(m_wooden36);
        break;
    default: // nothing selected
        break;
    }
}

void BoardLookDialog::applyPreset(Preset preset) {
    // Keeps the box in step when the preset is applied from code. This happens even without a
    // board, where nothing else changes.
    presetBox->setCurrentIndex(preset == Preset::HighContrast ? 1 : 0);
    if (!m_board) return;
    if (preset == Preset::HighContrast) {
        m_board->set_SquareColorLight(QColor(255, 255, 255));
        m_board->set_SquareColorDark(QColor(0, 128, 128)); // teal
        m_board->set_BorderColor(QColor(0, 0, 0));
        // Font and colour are set together, so the present font is passed back to change just the
        // colour.
        m_board->set_CoordFont(m_board->CoordFont(), QColor(255, 255, 255));
    } else {
        m_board->set_SquareColorLight(QColor(192, 192, 192)); // silver
        m_board->set_SquareColorDark(QColor(128, 128, 128));  // grey
        m_board->set_BorderColor(QColor(128, 128, 0));        // olive
        m_board->set_CoordFont(m_board->CoordFont(), QColor(255, 255, 255));
    }
}

void BoardLookDialog::showEvent(QShowEvent* event) {
    // m_placed lasts from one showing to the next, so a dialog the user has moved can stay where
    // it was left.
    centreOnScreenOnce(this, m_placed);
    QDialog::showEvent(event);
}

void BoardLookDialog::applySettings(const Settings& settings) {
    // Other has no row in the box, so the selection is left as it is. For the rest just the
    // selection moves here; the board gets its pieces through choosePieceSet.
    if (settings.pieceSet != Settings::PieceSet::Other)
        pieceSetBox->setCurrentIndex(int(settings.pieceSet));
    // Going through the setters updates the box and the board together, and the board is told even
    // when the box already has the wanted value and sends no signal.
    setShowLastMove(settings.markLastMove);
    setShowLegalTargets(settings.markTargets);
    setShowCheck(settings.markCheck);
}

} // namespace skaki
