#pragma once
// The captured pieces window: a list of the pieces each side has lost, each
// line a picture of the piece and its Greek name.

#include "app/windows/ToolWindow.h"

class QImage;
class QListWidget;

namespace skaki {

class CapturedPiecesWindow : public ToolWindow {
    Q_OBJECT
public:
    explicit CapturedPiecesWindow(QWidget* parent = nullptr);

    QListWidget* whiteList; // white's lost pieces
    QListWidget* blackList; // black's lost pieces

    // Adds a piece's Greek name ("Στρατιώτης" …) to the list of its colour.
    void addPiece(bool white, const QString& name);
    void clear();

    // The picture resource for a line of whiteList (white) or blackList, or an
    // empty name when the text is none of the five piece names.
    static QString pictureName(const QString& lineText, bool white);

    // The picture drawn for a line, `side` pixels square on a surface of
    // `ratio` device pixels a pixel: the picture resource where that is 32
    // device pixels, otherwise the built-in piece set's piece at that size,
    // see-through around it. Null for a text that is no piece name.
    static QImage picture(const QString& lineText, bool white, int side, qreal ratio);
};

} // namespace skaki
