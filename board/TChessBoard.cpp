/*
 * Builds the board widget, holds its settings and loads its piece sets. The constructor makes a
 * model or takes the one given, binds the public event and record references to it, sizes the
 * widget, loads and cuts the built-in pieces, and registers as observer before the first Paint.
 * Appearance setters store a value and call Paint, which redraws the whole canvas. Piece sets go
 * through two steps that must run in order: InitializeBitmaps loads the built-in picture, then
 * OrganizeBitmaps picks the custom or built-in one and hands it to the image list and the shown
 * pieces.
 */
#include "board/TChessBoard.h"

#include "board/BoardAccessible.h"
#include "board/DragImage.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

#include <utility>

namespace skaki {

namespace {

// A value outside the enumerators gives nullptr, which InitializeBitmaps takes as "keep the
// picture already loaded".
const char* BuiltInFile(StandardSet size) {
    switch (size) {
    case Size32:
        return ":/pieces/Size32.bmp";
    case Size40:
        return ":/pieces/Size40.bmp";
    case Size64:
        return ":/pieces/Size64.bmp";
    case Size80:
        return ":/pieces/Size80.bmp";
    }
    return nullptr;
}

// What a screen reader finds of every board, made by Qt when first asked.
void InstallAccessibleFactory() {
    // The initialiser of a local static runs once, so only the first board constructed installs
    // the factory.
    static const bool installed = [] {
        QAccessible::installFactory(&BoardAccessible::Factory);
        return true;
    }();
    (void)installed;
}

// Textures are copied as opaque pictures, like the bitmaps they stand for.
QImage OpaqueCopy(const QImage& picture) {
    // RGB32 has no alpha channel, so a texture cannot let old canvas pixels show through.
    return picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Queued even when the caller is already on the GUI thread: the task runs later from the event
// loop, never inside this call.
void TChessBoard::PostToGuiThread(ComputerBoard::Task task) {
    QMetaObject::invokeMethod(qApp, std::move(task), Qt::QueuedConnection);
}

// Members are initialised in the order the class declares them, so m_ownModel and m_model are set
// before the references bind to fields of the model. Moving either pointer below a reference would
// bind it through an unset pointer.
TChessBoard::TChessBoard(QWidget* parent, ComputerBoard* model)
    : QWidget(parent),
      m_ownModel(model ? nullptr : std::make_unique<ComputerBoard>(&TChessBoard::PostToGuiThread)),
      m_model(model ? model : m_ownModel.get()), PromotionPiece(m_model->PromotionPiece),
      OnLegalMove(m_model->OnLegalMove), OnCastle(m_model->OnCastle), OnCheck(m_model->OnCheck),
      OnMate(m_model->OnMate), OnStaleMate(m_model->OnStaleMate), OnCapture(m_model->OnCapture),
      OnPromotion(m_model->OnPromotion), OnOnlyTwoKingsLeft(m_model->OnOnlyTwoKingsLeft),
      OnThreefoldPosition(m_model->OnThreefoldPosition), OnIllegalMove(m_model->OnIllegalMove),
      History(m_model->History), FirstMove(m_model->FirstMove),
      FirstWhiteToMove(m_model->FirstWhiteToMove), LastMove(m_model->LastMove),
      LastWhiteToMove(m_model->LastWhiteToMove), m_lineStyle(QColor(Qt::black), 1, Qt::SolidLine),
      // The coordinate labels' small sans face; the sizes in the label
      // arithmetic are in points, as the font is.
      m_coordFont(QStringLiteral("DejaVu Sans"), 7) {
    // Qt then skips clearing the background before a paint event, so paintEvent has to cover the
    // exposed area itself, which it does from the canvas.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus); // Tab reaches the keyboard cursor
    setMouseTracking(true);          // the resize grip shows its cursor without a button held
    InstallAccessibleFactory();
    resize(m_geometry.Side(), m_geometry.Side());
    InitializeBitmaps();
    OrganizeBitmaps();
    m_model->AddObserver(this);
    m_model->OnEngineMoveRefused = [this](BoardModel*) { EngineMoveRefused(); };
    Paint();
}

// A model passed in outlives the widget, so its links back to this object, the observer entry and
// the lambda holding `this`, must go first. The board's own model is destroyed only after this
// body, with the members. The override cursor belongs to the whole application and would stay
// after the board is gone.
TChessBoard::~TChessBoard() {
    m_model->RemoveObserver(this);
    m_model->OnEngineMoveRefused = nullptr;
    if (m_cursorOverridden) QGuiApplication::restoreOverrideCursor();
    DiscardChooser();
    delete m_dragImage.data();
}

// --- Geometry ------------------------------------------------------------

int TChessBoard::SizeOfSquare() const {
    return m_geometry.SizeOfSquare;
}

// The side is computed from the new square, but Paint then works the square out again from the
// widget's size. The direct call to Paint also serves a hidden widget, whose resize event Qt holds
// back until it is shown.
void TChessBoard::set_SizeOfSquare(int value) {
    m_geometry.SizeOfSquare = value;
    const int side = std::max(0, m_geometry.Side());
    resize(side, side);
    Paint();
}

int TChessBoard::SizeOfBorder() const {
    return m_geometry.SizeOfBorder;
}

void TChessBoard::set_SizeOfBorder(int value) {
    m_geometry.SizeOfBorder = value;
    const int side = std::max(0, m_geometry.Side());
    // The change of size repaints the board (resizeEvent).
    resize(side, side);
}

QPoint TChessBoard::BoardOrigin() const {
    return {m_geometry.SizeOfBorder, m_geometry.SizeOfBorder};
}

bool TChessBoard::WhiteOnTop() const {
    return m_geometry.WhiteOnTop;
}

void TChessBoard::set_WhiteOnTop(bool value) {
    m_geometry.WhiteOnTop = value;
    Paint();
}

bool TChessBoard::Resizable() const {
    return m_resizable;
}
void TChessBoard::set_Resizable(bool value) {
    m_resizable = value;
}
int TChessBoard::ResizeMinSize() const {
    return m_resizeMinSize;
}

// A minimum above the maximum is cut down to it: with the default maximum of 1000, asking for 1200
// gives 1000. Only the width is adjusted here; the repaint after the resize makes the widget
// square again.
void TChessBoard::set_ResizeMinSize(int value) {
    m_resizeMinSize = std::min(value, m_resizeMaxSize);
    if (width() < m_resizeMinSize) resize(m_resizeMinSize, height());
}

int TChessBoard::ResizeMaxSize() const {
    return m_resizeMaxSize;
}

void TChessBoard::set_ResizeMaxSize(int value) {
    // A value at or below the minimum is ignored, and the old maximum stays in force for the width
    // check that follows.
    if (value > m_resizeMinSize) m_resizeMaxSize = value;
    if (width() > m_resizeMaxSize) resize(m_resizeMaxSize, height());
}

Square TChessBoard::WindowToSquare(int X, int Y) const {
    return m_geometry.WindowToSquare(X, Y);
}

// A QCursor needs the application object, so it is built at the first call and not during static
// initialisation.
QCursor& TChessBoard::SavedCursor() {
    static QCursor saved;
    return saved;
}

// --- Appearance ----------------------------------------------------------

QColor TChessBoard::BorderColor() const {
    return m_borderColor;
}

void TChessBoard::set_BorderColor(const QColor& c) {
    m_borderColor = c;
    Paint();
}

QColor TChessBoard::SquareColorDark() const {
    return m_squareColorDark;
}

void TChessBoard::set_SquareColorDark(const QColor& c) {
    m_squareColorDark = c;
    Paint();
}

QColor TChessBoard::SquareColorLight() const {
    return m_squareColorLight;
}

void TChessBoard::set_SquareColorLight(const QColor& c) {
    m_squareColorLight = c;
    Paint();
}

void TChessBoard::set_BorderBitmap(const QImage& picture) {
    m_borderBitmap = OpaqueCopy(picture);
    Paint();
}

void TChessBoard::set_SquareDark(const QImage& picture) {
    m_squareDark = OpaqueCopy(picture);
    Paint();
}

void TChessBoard::set_SquareLight(const QImage& picture) {
    m_squareLight = OpaqueCopy(picture);
    Paint();
}

bool TChessBoard::BoardLines() const {
    return m_boardLines;
}

void TChessBoard::set_BoardLines(bool value) {
    m_boardLines = value;
    Paint();
}

void TChessBoard::set_LineStyle(const QPen& pen) {
    m_lineStyle = pen;
    Paint();
}

QFont TChessBoard::CoordFont() const {
    return m_coordFont;
}
QColor TChessBoard::CoordColor() const {
    return m_coordColor;
}

void TChessBoard::set_CoordFont(const QFont& font, const QColor& color) {
    m_coordFont = font;
    m_coordColor = color;
    Paint();
}

CoordSides TChessBoard::DisplayCoords() const {
    return m_displayCoords;
}

void TChessBoard::set_DisplayCoords(CoordSides sides) {
    m_displayCoords = sides;
    Paint();
}

// --- Piece sets ----------------------------------------------------------

StandardSet TChessBoard::StandardSize() const {
    return m_standardSize;
}

// While a valid custom set is present, OrganizeBitmaps still prefers it, so the new size shows
// only once that set is removed.
void TChessBoard::set_StandardSize(StandardSet value) {
    m_standardSize = value;
    InitializeBitmaps();
    OrganizeBitmaps();
    Paint();
}

// An invalid picture changes nothing and the current set stays. The image is stored by value, so
// the caller need not keep its own.
void TChessBoard::set_CustomPieceSet(const QImage* picture) {
    if (picture && !BitmapIsValidPieceSet(picture)) return;
    m_customPieceSet = picture ? *picture : QImage();
    OrganizeBitmaps();
    Paint();
}

int TChessBoard::PieceSize() const {
    return m_pieceImages.Size();
}

// The picture is decoded into a local first, so a missing or unreadable resource leaves the
// previous built-in set in place.
void TChessBoard::InitializeBitmaps() {
    const char* name = BuiltInFile(m_standardSize);
    if (!name) return;
    QFile file(QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly)) return;
    QImage picture;
    if (picture.loadFromData(file.readAll(), "BMP")) m_builtInPieceSet = picture;
}

void TChessBoard::OrganizeBitmaps() {
    const QImage& active =
        BitmapIsValidPieceSet(&m_customPieceSet) ? m_customPieceSet : m_builtInPieceSet;
    // The cut comes first because setSource receives the finished image list along with the
    // picture.
    m_pieceImages.Build(active, PieceImageIndex);
    m_shownPieces.setSource(active, m_pieceImages);
}

bool TChessBoard::BitmapIsValidPieceSet(const QImage* picture) {
    return PieceImageList::IsValidPieceSet(picture);
}

bool TChessBoard::BitmapExists(const QImage* picture) {
    return PieceImageList::Exists(picture);
}

// Looks the letter up and goes through PieceImageIndex, so 'k' at position 11 gives
// PieceImageIndex[11]. The loop stops at 12, before the string's closing zero.
int TChessBoard::PieceToInt(char piece) const {
    static constexpr char letters[] = "PNBRQKpnbrqk";
    for (int i = 0; i < 12; ++i)
        if (letters[i] == piece) return PieceImageIndex[i];
    return -1;
}

// Draws from the set's own bitmap, not the pieces scaled for the squares. The letter's case gives
// the row and its lower-case form the kind: 'N' is row 0, kind 1, entry 1; 'q' is row 1, kind 4,
// entry 10. Other characters draw nothing.
void TChessBoard::DrawChessPiece(QPainter& canvas, int X, int Y, char piece) const {
    static constexpr char Kinds[] = "pnbrqk";
    const char lower =
        (piece >= 'A' && piece <= 'Z') ? static_cast<char>(piece - 'A' + 'a') : piece;
    int kind = -1;
    for (int k = 0; k < 6; ++k)
        if (Kinds[k] == lower) kind = k;
    if (kind < 0) return;
    const int row = (piece >= 'A' && piece <= 'Z') ? 0 : 1;
    m_pieceImages.Draw(canvas, X, Y, PieceImageIndex[row * 6 + kind]);
}

// --- Input and messages ----------------------------------------------------

void TChessBoard::set_DragCursor(const QCursor& cursor) {
    m_dragCursor = cursor;
}

// The box is modal and exec returns when it is closed. The result is not read, so both buttons
// merely dismiss it. The buttons exist from the constructor's flags on, which is why button() can
// be used to relabel them.
void TChessBoard::EngineMoveRefused() {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Error"),
                    QStringLiteral("Engine tried to perform Illegal Move"),
                    QMessageBox::Ok | QMessageBox::Cancel, this);
    box.setInformativeText(QStringLiteral(
        "Ο υπολογιστής δεν παίζει πια αυτό το χρώμα· κάντε εσείς την κίνηση ή αλλάξτε τους "
        "παίκτες."));
    box.button(QMessageBox::Ok)->setText(QStringLiteral("Εντάξει"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Άκυρο"));
    box.exec();
}

} // namespace skaki
