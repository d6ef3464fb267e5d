#pragma once
// The board component on screen: the game (rules, record, engine thread)
// drawn on a persistent canvas, played by dragging pieces with the mouse.
// (Public face agreed between the board view and the program's windows;
// the view adds what it needs.)

#include "ComputerBoard.h"

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QPixmap>
#include <QWidget>

enum StandardSet : std::uint8_t { Size32, Size40, Size64, Size80 };

// Sides of the border that carry coordinate labels, one bit each.
enum CoordSide : std::uint8_t { West = 1, North = 2, East = 4, South = 8 };
using TDisplayCoords = std::uint8_t;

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
    bool WhiteOnTop() const;
    void set_WhiteOnTop(bool value);
    bool Resizable() const;
    void set_Resizable(bool value);
    int ResizeMinSize() const;
    void set_ResizeMinSize(int value);
    int ResizeMaxSize() const;
    void set_ResizeMaxSize(int value);
    Square WindowToSquare(int X, int Y) const;

    // Appearance (every write repaints the whole board)
    QColor BorderColor() const;
    void set_BorderColor(const QColor& c);
    QColor SquareColorDark() const;
    void set_SquareColorDark(const QColor& c);
    QColor SquareColorLight() const;
    void set_SquareColorLight(const QColor& c);
    void set_BorderBitmap(const QImage& picture);
    void set_SquareDark(const QImage& picture);
    void set_SquareLight(const QImage& picture);
    bool BoardLines() const;
    void set_BoardLines(bool value);
    void set_LineStyle(const QPen& pen);
    QFont CoordFont() const;
    QColor CoordColor() const;
    void set_CoordFont(const QFont& font, const QColor& color);
    TDisplayCoords DisplayCoords() const;
    void set_DisplayCoords(TDisplayCoords sides);

    // Piece sets
    StandardSet StandardSize() const;
    void set_StandardSize(StandardSet value);
    void set_CustomPieceSet(const QImage* picture); // nullptr: back to the built-in set
    int PieceSize() const;
    void DrawChessPiece(QPainter& canvas, int X, int Y, char piece) const;

    // Input
    void set_DragCursor(const QCursor& cursor);

    // The canvas the board draws on (what a paint event shows).
    const QPixmap& Canvas() const;

    // Drawing (hooks of the game model)
    void Paint() override;
    void ClearSquare(Square q) override;
    void DrawPiece(Square q, char piece) override;
    void UpdateChessBoard(const char* previous) override;

    void EngineMoveRefused() override;
};
