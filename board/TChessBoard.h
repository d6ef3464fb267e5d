#pragma once
// The board component on screen: a game model (rules, record, engine thread)
// drawn on a persistent canvas, played by dragging pieces with the mouse or
// by clicking a piece and then its target square. The widget holds the
// model and passes the model's own interface through, so the program's
// windows use the board as one object.

#include "board/BoardGeometry.h"
#include "board/PieceImageList.h"
#include "board/ShownPieces.h"
#include "engine/ComputerBoard.h"

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <array>
#include <memory>
#include <string>
#include <vector>

class QKeyEvent;

namespace skaki {

class DragImage;
class PromotionChooser;

enum StandardSet : std::uint8_t { Size32, Size40, Size64, Size80 };

// Sides of the border that carry coordinate labels, one bit each.
enum CoordSide : std::uint8_t { West = 1, North = 2, East = 4, South = 8 };
using CoordSides = std::uint8_t;

class TChessBoard : public QWidget, private BoardObserver {
    Q_OBJECT
    // First, so that the event references below can bind to the model.
    std::unique_ptr<ComputerBoard> m_ownModel;
    ComputerBoard* m_model;

public:
    // Without a model the board makes one of its own; a given model must
    // outlive the widget.
    explicit TChessBoard(QWidget* parent = nullptr, ComputerBoard* model = nullptr);
    ~TChessBoard() override;

    // The queued call on the GUI thread that the board's own model posts with.
    static void PostToGuiThread(ComputerBoard::Task task);

    ComputerBoard& Model() { return *m_model; }
    const ComputerBoard& Model() const { return *m_model; }

    // --- The model's interface, passed through -------------------------------
    static int XPos(Square sq) { return BoardModel::XPos(sq); }
    static int YPos(Square sq) { return BoardModel::YPos(sq); }
    static int ColorOfSquare(Square sq) { return BoardModel::ColorOfSquare(sq); }
    int ColorOfPiece(Square sq) const { return m_model->ColorOfPiece(sq); }

    const char* PosBuf() const { return m_model->PosBuf(); }
    std::string Position() const { return m_model->Position(); }
    void set_PosStr(const std::string& s) { m_model->set_PosStr(s); }
    void NewGame() { m_model->NewGame(); }
    bool WhiteToMove() const { return m_model->WhiteToMove(); }
    void set_WhiteToMove(bool value) { m_model->set_WhiteToMove(value); }
    Square EnPassant() const { return m_model->EnPassant(); }
    void set_EnPassant(Square value) { m_model->set_EnPassant(value); }
    CanStillCastle CastlingAllowed() const { return m_model->CastlingAllowed(); }
    void set_CastlingAllowed(CanStillCastle value) { m_model->set_CastlingAllowed(value); }
    int CurrentMove() const { return m_model->CurrentMove(); }
    bool Thinking() const { return m_model->Thinking(); }
    int SearchDepth() const { return m_model->SearchDepth(); }
    void set_SearchDepth(int value) { m_model->set_SearchDepth(value); }
    bool ComputerPlaysWhite() const { return m_model->ComputerPlaysWhite(); }
    void set_ComputerPlaysWhite(bool value) { m_model->set_ComputerPlaysWhite(value); }
    bool ComputerPlaysBlack() const { return m_model->ComputerPlaysBlack(); }
    void set_ComputerPlaysBlack(bool value) { m_model->set_ComputerPlaysBlack(value); }
    TThreadPriority ThinkingPriority() const { return m_model->ThinkingPriority(); }
    void set_ThinkingPriority(TThreadPriority value) { m_model->set_ThinkingPriority(value); }
    char& PromotionPiece;

    bool MoveIsLegal(Square from, Square to) const { return m_model->MoveIsLegal(from, to); }
    bool CheckLegalPawnMove(Square from, Square to) const {
        return m_model->CheckLegalPawnMove(from, to);
    }
    bool CheckLegalKnightMove(Square from, Square to) const {
        return m_model->CheckLegalKnightMove(from, to);
    }
    bool CheckLegalBishopMove(Square from, Square to) const {
        return m_model->CheckLegalBishopMove(from, to);
    }
    bool CheckLegalRookMove(Square from, Square to) const {
        return m_model->CheckLegalRookMove(from, to);
    }
    bool CheckLegalQueenMove(Square from, Square to) const {
        return m_model->CheckLegalQueenMove(from, to);
    }
    bool CheckLegalKingMove(Square from, Square to) const {
        return m_model->CheckLegalKingMove(from, to);
    }
    bool WhiteInCheckAfter(Square from, Square to) const {
        return m_model->WhiteInCheckAfter(from, to);
    }
    bool BlackInCheckAfter(Square from, Square to) const {
        return m_model->BlackInCheckAfter(from, to);
    }
    bool LegalMoveAvailable() const { return m_model->LegalMoveAvailable(); }
    bool CheckForThreefoldPosition() const { return m_model->CheckForThreefoldPosition(); }

    bool Move(Square from, Square to) { return m_model->Move(from, to); }

    BoardModel::MoveEvent &OnLegalMove, &OnCastle, &OnCheck, &OnMate, &OnStaleMate;
    BoardModel::CaptureEvent& OnCapture;
    BoardModel::PromotionEvent& OnPromotion;
    BoardModel::NotifyEvent &OnOnlyTwoKingsLeft, &OnThreefoldPosition;
    BoardModel::SquareEvent& OnIllegalMove; // raised by the drag input

    MoveInfo (&History)[BoardModel::HistorySize];
    int& FirstMove;
    bool& FirstWhiteToMove;
    int& LastMove;
    bool& LastWhiteToMove;
    bool GotoMove(int n, bool white) { return m_model->GotoMove(n, white); }
    bool ShowsEarlierPosition() const { return m_model->ShowsEarlierPosition(); }
    void CutRecordHere() { m_model->CutRecordHere(); }
    bool RecordIsFull() const { return m_model->RecordIsFull(); }
    bool MoveBackward() { return m_model->MoveBackward(); }
    bool MoveForward() { return m_model->MoveForward(); }
    bool SetUpPosition(const MoveInfo& info, int n, bool white) {
        return m_model->SetUpPosition(info, n, white);
    }
    MoveInfo GetMove(int n, bool white) const { return m_model->GetMove(n, white); }
    std::vector<std::string> GetMoveList() const { return m_model->GetMoveList(); }

    void MoveNow() { m_model->MoveNow(); }
    void CancelThinking() { m_model->CancelThinking(); }
    ChessThread* Thread() const { return m_model->Thread(); }
    bool MovePromotingTo(Square oldSq, Square newSq, char promotion) {
        return m_model->MovePromotingTo(oldSq, newSq, promotion);
    }
    std::string PositionKey() const { return m_model->PositionKey(); }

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
    // Piece-image numbers by [colour 0 white, 1 black][kind P N B R Q K],
    // filled when a piece set is cut into images.
    int PieceImageIndex[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    int PieceToInt(char piece) const; // image index, -1 for no piece
    // The pieces as the board shows them: at the size of its squares, from
    // the best source the set has for that size. PieceSize and PieceImages
    // stay the set's own bitmap.
    int ShownPieceSize();
    QImage ShownPieceImage(char piece); // null for no piece letter

    // Input
    const QCursor& DragCursor() const { return m_dragCursor; }
    void set_DragCursor(const QCursor& cursor);
    Square DragFromSquare() const { return m_dragFromSquare; }
    // The piece a click selected for a click on its target; None without one.
    Square SelectedSquare() const { return m_selected; }
    // The chooser shown while a user's pawn waits on the last rank; the move
    // is made when it closes, provided the position is still the same.
    PromotionChooser* PendingPromotion() const;
    // A move of the user's, made as a drop of the mouse would make it: a
    // pawn reaching the last rank without a piece given asks the chooser.
    void PlayMove(Square from, Square to, char promotion = 0);

    // The keyboard cursor: a square moved by the arrow keys from the
    // viewer's side, where Enter or Space picks up a piece and drops it. It
    // is shown while the board has the focus and the keyboard was used last.
    Square CursorSquare() const { return m_cursor; }
    void setCursorSquare(Square q);
    bool CursorShown() const;
    // The square shown at a screen column and row 0..7, and its cell.
    Square SquareAt(int column, int row) const { return m_geometry.SquareAt(column, row); }
    QRect SquareRect(Square q) const;

    // Marks drawn over the squares, one bit each. The selected piece is
    // always marked; the others can be switched off.
    enum SquareMark : std::uint8_t {
        MarkLastMove = 1,
        MarkSelected = 2,
        MarkTarget = 4,
        MarkCursor = 8,
        MarkCheck = 16, // the king of the side to move, in check
    };
    std::uint8_t Marks(Square q) const;
    bool ShowLastMove() const { return m_showLastMove; }
    void setShowLastMove(bool value);
    // The legal target squares of a piece held by a press, a drag or a selection.
    bool ShowLegalTargets() const { return m_showLegalTargets; }
    void setShowLegalTargets(bool value);
    // A king in check glows red on its square.
    bool ShowCheck() const { return m_showCheck; }
    void setShowCheck(bool value);
    // An arrow from one square to another over the pieces (the hint's move);
    // None for either square takes it away.
    void setArrow(Square from, Square to);
    Square ArrowFrom() const { return m_arrowFrom; }
    Square ArrowTo() const { return m_arrowTo; }

    // The canvas the board draws on (what a paint event shows).
    const QPixmap& Canvas() const;

    // Drawing
    void Paint();
    void ClearSquare(Square q);
    void DrawPiece(Square q, char piece);
    // Redraws the squares that differ from the previous PosBuf.
    void UpdateChessBoard(const char* previous);
    void DrawBorder();
    void DrawBoard();
    void DrawPieces();

    // The message box shown when the model refuses the engine's move.
    void EngineMoveRefused();

signals:
    // A key that starts a typed move was pressed on the board: its text, or
    // an empty one for "/", which only asks for the move entry.
    void typingStarted(const QString& text);

protected:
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
    void SquareChanged(Square sq) override;
    void PositionChanged(const char* previous) override;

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
    const ShownPieces::Pieces& Shown();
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

    // Keyboard
    void MoveCursor(int columns, int rows);
    void ActivateCursorSquare();
    bool StartsTyping(const QKeyEvent* e) const;
    // Tells a screen reader of a changed square, or of the cursor's.
    void NotifySquareChanged(Square q);
    void NotifySelection(Square q); // picked up or let go
    void NotifyCursorFocus();

    // Marks
    void SyncMarks();
    void DrawMarks(QPainter& p, const QRegion& region) const;
    Square KingInCheck() const;
    QRect ArrowRect() const;
    void DrawArrow(QPainter& p) const;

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
    ShownPieces m_shownPieces;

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

    Square m_cursor = None; // placed on the first use of the keyboard
    bool m_keyboardInUse = false;

    bool m_showLastMove = true;
    bool m_showLegalTargets = true;
    bool m_showCheck = true;
    Square m_arrowFrom = None;
    Square m_arrowTo = None;
    std::array<std::uint8_t, PosBufSize> m_marks{};
};

} // namespace skaki
