#pragma once
// The board component on screen: the game (rules, record, engine thread)
// drawn on a persistent canvas, played by dragging pieces with the mouse or
// by clicking a piece and then its target square.
// (Public face agreed between the board view and the program's windows;
// the view adds what it needs.)

#include "board/BoardGeometry.h"
#include "engine/ComputerBoard.h"
#include "board/PieceImageList.h"

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <array>
#include <string>

namespace skaki {

class DragImage;
class PromotionChooser;

enum StandardSet : std::uint8_t { Size32, Size40, Size64, Size80 };

// Sides of the border that carry coordinate labels, one bit each.
enum CoordSide : std::uint8_t { West = 1, North = 2, East = 4, South = 8 };
using CoordSides = std::uint8_t;

class TChessBoard : public QWidget, public ComputerBoard {
    Q_OBJECT
public:
    explicit TChessBoard(QWidget* parent = nullptr, bool designing = false);
    ~TChessBoard() override;

    // Geometry
    int SizeOfSquare() const;
    void set_SizeOfSquare(int value);
    int SizeOfBorder() const;
    void set_SizeOfBorder(int value);
    QPoint BoardOrigin() const;
    bool WhiteOnTop() const;
    void set_WhiteOnTop(bool value);
    bool Resizable() const;
    void set_Resizable(bool value);
    int ResizeMinSize() const;
    void set_ResizeMinSize(int value);
    int ResizeMaxSize() const;
    void set_ResizeMaxSize(int value);
    bool Resizing() const { return m_resizing; }
    Square WindowToSquare(int X, int Y) const;
    // The cursor to restore when the pointer leaves the resize grip; one
    // for all boards.
    static QCursor& SavedCursor();

    // Appearance (every write repaints the whole board)
    QColor BorderColor() const;
    void set_BorderColor(const QColor& c);
    QColor SquareColorDark() const;
    void set_SquareColorDark(const QColor& c);
    QColor SquareColorLight() const;
    void set_SquareColorLight(const QColor& c);
    const QImage& BorderBitmap() const { return m_borderBitmap; }
    void set_BorderBitmap(const QImage& picture);
    const QImage& SquareDark() const { return m_squareDark; }
    void set_SquareDark(const QImage& picture);
    const QImage& SquareLight() const { return m_squareLight; }
    void set_SquareLight(const QImage& picture);
    bool BoardLines() const;
    void set_BoardLines(bool value);
    const QPen& LineStyle() const { return m_lineStyle; }
    void set_LineStyle(const QPen& pen);
    QFont CoordFont() const;
    QColor CoordColor() const;
    void set_CoordFont(const QFont& font, const QColor& color);
    CoordSides DisplayCoords() const;
    void set_DisplayCoords(CoordSides sides);

    // Piece sets
    StandardSet StandardSize() const;
    void set_StandardSize(StandardSet value);
    const QImage& CustomPieceSet() const { return m_customPieceSet; }
    void set_CustomPieceSet(const QImage* picture); // nullptr: back to the built-in set
    const QImage& BuiltInPieceSet() const { return m_builtInPieceSet; }
    const PieceImageList& PieceImages() const { return m_pieceImages; }
    int PieceSize() const;
    void InitializeBitmaps();
    void OrganizeBitmaps();
    static bool BitmapIsValidPieceSet(const QImage* picture);
    static bool BitmapExists(const QImage* picture);
    void DrawChessPiece(QPainter& canvas, int X, int Y, char piece) const;

    // Input
    const QCursor& DragCursor() const { return m_dragCursor; }
    void set_DragCursor(const QCursor& cursor);
    Square DragFromSquare() const { return m_dragFromSquare; }
    // The piece a click selected for a click on its target; None without one.
    Square SelectedSquare() const { return m_selected; }
    // The chooser shown while a user's pawn waits on the last rank; the move
    // is made when it closes, provided the position is still the same.
    PromotionChooser* PendingPromotion() const;

    // Marks drawn over the squares, one bit each. The selected piece is
    // always marked; the other two can be switched off.
    enum SquareMark : std::uint8_t { MarkLastMove = 1, MarkSelected = 2, MarkTarget = 4 };
    std::uint8_t Marks(Square q) const;
    bool ShowLastMove() const { return m_showLastMove; }
    void set_ShowLastMove(bool value);
    // The legal target squares of a piece held by a press, a drag or a selection.
    bool ShowLegalTargets() const { return m_showLegalTargets; }
    void set_ShowLegalTargets(bool value);

    // The canvas the board draws on (what a paint event shows).
    const QPixmap& Canvas() const;

    // Drawing (hooks of the game model)
    void Paint() override;
    void ClearSquare(Square q) override;
    void DrawPiece(Square q, char piece) override;
    void UpdateChessBoard(const char* previous) override;
    void DrawBorder();
    void DrawBoard();
    void DrawPieces();

    void EngineMoveRefused() override;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    // Aiming: a press on a target square of the selected piece, waiting for
    // its release.
    enum class DragState : std::uint8_t { Idle, Armed, Dragging, Aiming };

    // Canvas and drawing
    void NormaliseSize();
    void Render();
    bool PrepareCanvas();
    void DrawBorder(QPainter& p);
    void DrawBoard(QPainter& p);
    void DrawPieces(QPainter& p);
    void DrawPiece(QPainter& p, Square q, char piece);
    void PaintSquare(QPainter& p, Square q);
    void DrawGridLines(QPainter& p);
    void Tile(QPainter& p, const QImage& picture);
    int CoordFontPoints() const;

    // Mouse
    void ResizeOnMouseMove(QMouseEvent* e);
    void DragTo(QPoint pos);
    void DragOver(int X, int Y);
    void DragDrop(int X, int Y);
    void DragCanceled();
    void EndImageDrag();
    QPoint DragImagePos(QPoint pos) const;
    void ShowDragCursor(bool accept);
    void PlayUserMove(Square from, Square to);
    void AskPromotion(Square from, Square to);
    void DiscardChooser();
    void Select(Square q);
    void DropSelection();
    bool HasLegalMove(Square q) const;

    // Marks
    void SyncMarks();
    void DrawMarks(QPainter& p, const QRegion& region) const;

    BoardGeometry m_geometry;
    bool m_resizable = false;
    int m_resizeMinSize = 0;
    int m_resizeMaxSize = 1000;
    bool m_resizing = false;

    QColor m_borderColor{128, 128, 0};
    QColor m_squareColorDark{128, 128, 128};
    QColor m_squareColorLight{192, 192, 192};
    QImage m_borderBitmap, m_squareDark, m_squareLight;
    bool m_boardLines = false;
    QPen m_lineStyle;
    QFont m_coordFont;
    QColor m_coordColor{Qt::white};
    CoordSides m_displayCoords = West | North | East | South;

    StandardSet m_standardSize = Size40;
    QImage m_customPieceSet, m_builtInPieceSet;
    PieceImageList m_pieceImages;

    QPixmap m_canvas;
    bool m_inPaint = false;

    QCursor m_dragCursor{Qt::DragMoveCursor};
    DragState m_dragState = DragState::Idle;
    Square m_dragFromSquare = None;
    QPoint m_pressPos;
    bool m_lifted = false; // the drag image runs and the piece is off its square
    bool m_accept = false;
    bool m_cursorOverridden = false;
    QPointer<DragImage> m_dragImage;

    Square m_selected = None;
    std::string m_selectedAt; // PositionKey when the piece was selected
    Square m_aimedSquare = None;
    bool m_pressDeselects = false; // the press went to the selected piece itself
    QPointer<PromotionChooser> m_chooser;

    bool m_showLastMove = true;
    bool m_showLegalTargets = true;
    std::array<std::uint8_t, PosBufSize> m_marks{};
};

} // namespace skaki
