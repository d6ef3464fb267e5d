#pragma once
// The captured pieces window: a list of the pieces each side has lost, each
// line a picture of the piece and its Greek name.

#include "app/windows/ToolWindow.h"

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
};

} // namespace skaki
