/*
 * Holds the board widget's setup, its settings, its piece pictures and the entry point for its
 * events. A setter stores its value and then repaints, resizes the widget or does both, with the
 * pixel arithmetic left to FGeometry. Piece pictures pass through two steps: InitializeBitmaps
 * loads the built-in set for the chosen size, and OrganizeBitmaps cuts the active set into
 * FPieceImages and refills PieceImageIndex, which DrawChessPiece reads. A change of set must
 * therefore run OrganizeBitmaps before Paint.
 */
#include "TChessBoard.h"

#include "DragImage.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

#include <utility>

namespace {

// The engine thread hands its move back through the GUI thread's queue.
void PostToQtGuiThread(ComputerBoard::Task task) {
    // Queued even if the caller is already on the GUI thread, so the task runs from the event loop
    // and not inside the call that posted it.
    QMetaObject::invokeMethod(qApp, std::move(task), Qt::QueuedConnection);
}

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

// Textures are copied as opaque pictures, like the bitmaps they stand for.
QImage OpaqueCopy(const QImage& picture) {
    // A null picture stays null, which is how a caller clears a texture.
    return picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB32);
}

} // namespace

TChessBoard::TChessBoard(QWidget* parent, bool designing)
    : QWidget(parent), ComputerBoard(&PostToQtGuiThread, designing),
      FLineStyle(QColor(Qt::black), 1, Qt::SolidLine),
      // The coordinate labels' small sans face; the sizes in the label
      // arithmetic are in points, as the font is.
      FCoordFont(QStringLiteral("DejaVu Sans"), 7) {
    // Qt no longer clears the background before a paint event, so painting has to cover the whole
    // widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus); // Esc drops a selection
    setMouseTracking(true);         // the resize grip shows its cursor without a button held
    resize(FGeometry.Side(), FGeometry.Side());
    // The order matters: the set is loaded, then cut into pieces, and only then painted.
    InitializeBitmaps();
    OrganizeBitmaps();
    Paint();
}

TChessBoard::~TChessBoard() {
    // The override cursor belongs to the whole application, so it would stay on after the board is
    // gone.
    if (FCursorOverridden) QGuiApplication::restoreOverrideCursor();
    DiscardChooser();
    // The picture is a child of the board's window, so it would otherwise remain there; deleting a
    // null pointer does nothing.
    delete FDragImage.data();
}

// --- Geometry ------------------------------------------------------------

int TChessBoard::SizeOfSquare() const {
    return FGeometry.SizeOfSquare;
}

void TChessBoard::set_SizeOfSquare(int value) {
    FGeometry.SizeOfSquare = value;
    // Sizes of 0 or less can make the side negative: a square of -10 with a border of 24 gives
    // -32, taken as 0. The defaults give 8 * 40 + 2 * 24 = 368.
    const int side = std::max(0, FGeometry.Side());
    resize(side, side);
    Paint();
}

int TChessBoard::SizeOfBorder() const {
    return FGeometry.SizeOfBorder;
}

void TChessBoard::set_SizeOfBorder(int value) {
    FGeometry.SizeOfBorder = value;
    const int side = std::max(0, FGeometry.Side());
    // The change of size repaints the board (resizeEvent).
    resize(side, side);
}

QPoint TChessBoard::BoardOrigin() const {
    return {FGeometry.SizeOfBorder, FGeometry.SizeOfBorder};
}

bool TChessBoard::WhiteOnTop() const {
    return FGeometry.WhiteOnTop;
}

void TChessBoard::set_WhiteOnTop(bool value) {
    FGeometry.WhiteOnTop = value;
    Paint();
}

bool TChessBoard::Resizable() const {
    return FResizable;
}
void TChessBoard::set_Resizable(bool value) {
    FResizable = value;
}
int TChessBoard::ResizeMinSize() const {
    return FResizeMinSize;
}

void TChessBoard::set_ResizeMinSize(int value) {
    // A minimum above the maximum is lowered to it: with a maximum of 500, asking for 600 stores
    // 500.
    FResizeMinSize = std::min(value, FResizeMaxSize);
    if (width() < FResizeMinSize) resize(FResizeMinSize, height());
}

int TChessBoard::ResizeMaxSize() const {
    return FResizeMaxSize;
}

void TChessBoard::set_ResizeMaxSize(int value) {
    // Unlike the minimum, a maximum that is not above the other limit is ignored. To move a range
    // of 200 to 400 up to 500 to 600, set the maximum first; to move it back down, set the minimum
    // first.
    if (value > FResizeMinSize) FResizeMaxSize = value;
    if (width() > FResizeMaxSize) resize(FResizeMaxSize, height());
}

Square TChessBoard::WindowToSquare(int X, int Y) const {
    return FGeometry.WindowToSquare(X, Y);
}

QCursor& TChessBoard::SavedCursor() {
    // One cursor shared by all boards. It is created on the first call, since a QCursor needs the
    // application object to exist.
    static QCursor saved;
    return saved;
}

// --- Appearance ----------------------------------------------------------

QColor TChessBoard::BorderColor() const {
    return FBorderColor;
}

void TChessBoard::set_BorderColor(const QColor& c) {
    FBorderColor = c;
    Paint();
}

QColor TChessBoard::SquareColorDark() const {
    return FSquareColorDark;
}

void TChessBoard::set_SquareColorDark(const QColor& c) {
    FSquareColorDark = c;
    Paint();
}

QColor TChessBoard::SquareColorLight() const {
    return FSquareColorLight;
}

void TChessBoard::set_SquareColorLight(const QColor& c) {
    FSquareColorLight = c;
    Paint();
}

void TChessBoard::set_BorderBitmap(const QImage& picture) {
    FBorderBitmap = OpaqueCopy(picture);
    Paint();
}

void TChessBoard::set_SquareDark(const QImage& picture) {
    FSquareDark = OpaqueCopy(picture);
    Paint();
}

void TChessBoard::set_SquareLight(const QImage& picture) {
    FSquareLight = OpaqueCopy(picture);
    Paint();
}

bool TChessBoard::BoardLines() const {
    return FBoardLines;
}

void TChessBoard::set_BoardLines(bool value) {
    FBoardLines = value;
    Paint();
}

void TChessBoard::set_LineStyle(const QPen& pen) {
    FLineStyle = pen;
    Paint();
}

QFont TChessBoard::CoordFont() const {
    return FCoordFont;
}
QColor TChessBoard::CoordColor() const {
    return FCoordColor;
}

void TChessBoard::set_CoordFont(const QFont& font, const QColor& color) {
    FCoordFont = font;
    FCoordColor = color;
    Paint();
}

TDisplayCoords TChessBoard::DisplayCoords() const {
    return FDisplayCoords;
}

void TChessBoard::set_DisplayCoords(TDisplayCoords sides) {
    FDisplayCoords = sides;
    Paint();
}

// --- Piece sets ----------------------------------------------------------

StandardSet TChessBoard::StandardSize() const {
    return FStandardSize;
}

void TChessBoard::set_StandardSize(StandardSet value) {
    FStandardSize = value;
    // A valid custom set still takes precedence, so with one loaded the new size shows only after
    // the custom set is removed.
    InitializeBitmaps();
    OrganizeBitmaps();
    Paint();
}

void TChessBoard::set_CustomPieceSet(const QImage* picture) {
    // A picture of the wrong proportions is ignored and the present set stays. Null is let
    // through, as it means a return to the built-in set.
    if (picture && !BitmapIsValidPieceSet(picture)) return;
    // An empty image fails the check in OrganizeBitmaps, which then picks the built-in set.
    FCustomPieceSet = picture ? *picture : QImage();
    OrganizeBitmaps();
    Paint();
}

int TChessBoard::PieceSize() const {
    return FPieceImages.Size();
}

void TChessBoard::InitializeBitmaps() {
    const char* name = BuiltInFile(FStandardSize);
    if (!name) return;
    QFile file(QString::fromLatin1(name));
    // On any failure here the previously loaded set is kept.
    if (!file.open(QIODevice::ReadOnly)) return;
    QImage picture;
    // Decoded into a local picture first, so data that cannot be read does not wipe out the
    // current set.
    if (picture.loadFromData(file.readAll(), "BMP")) FBuiltInPieceSet = picture;
}

void TChessBoard::OrganizeBitmaps() {
    const QImage& active =
        BitmapIsValidPieceSet(&FCustomPieceSet) ? FCustomPieceSet : FBuiltInPieceSet;
    // Renumbers the pieces, so image numbers taken from the index earlier must not be reused.
    FPieceImages.Build(active, PieceImageIndex);
}

bool TChessBoard::BitmapIsValidPieceSet(const QImage* picture) {
    return PieceImageList::IsValidPieceSet(picture);
}

bool TChessBoard::BitmapExists(const QImage* picture) {
    return PieceImageList::Exists(picture);
}

void TChessBoard::DrawChessPiece(QPainter& canvas, int X, int Y, char piece) const {
    static constexpr char Kinds[] = "pnbrqk";
    const char lower =
        (piece >= 'A' && piece <= 'Z') ? static_cast<char>(piece - 'A' + 'a') : piece;
    int kind = -1;
    for (int k = 0; k < 6; ++k)
        if (Kinds[k] == lower) kind = k;
    // Characters that are not piece letters, such as a blank for an empty square, draw nothing.
    if (kind < 0) return;
    // Capitals are white and use the first six entries: 'N' reads entry 1 and 'n' entry 7. An
    // entry of -1 is skipped by Draw.
    const int row = (piece >= 'A' && piece <= 'Z') ? 0 : 1;
    FPieceImages.Draw(canvas, X, Y, PieceImageIndex[row * 6 + kind]);
}

// --- Input and messages ----------------------------------------------------

void TChessBoard::set_DragCursor(const QCursor& cursor) {
    FDragCursor = cursor;
}

// The call comes before the dispatch, so it is made whatever the base class does with the event.
// It runs for paint, timer and mouse events alike, so work added to WndProc is repeated very
// often.
bool TChessBoard::event(QEvent* e) {
    // Every message gives a waiting computer side the chance to start.
    WndProc();
    return QWidget::event(e);
}

void TChessBoard::EngineMoveRefused() {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Error"),
                    QStringLiteral("Engine tried to perform Illegal Move"),
                    QMessageBox::Ok | QMessageBox::Cancel, this);
    box.setInformativeText(QStringLiteral(
        "Ο υπολογιστής δεν παίζει πια αυτό το χρώμα· κάντε εσείς την κίνηση ή αλλάξτε τους "
        "παίκτες."));
    // The standard buttons exist from the constructor's flags on, so button() finds them and only
    // their captions are replaced.
    box.button(QMessageBox::Ok)->setText(QStringLiteral("Εντάξει"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Άκυρο"));
    // The result is not used, so both buttons merely close the box. exec() runs its own event
    // loop, and the board goes on receiving events such as repaints while the box is open.
    box.exec();
}
