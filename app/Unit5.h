#pragma once
// The captured pieces window: a list of the pieces each side has lost, each
// line a picture of the piece and its Greek name.

#include <QWidget>

class QAction;
class QListWidget;

class TCapture : public QWidget {
    Q_OBJECT
public:
    explicit TCapture(QWidget* parent = nullptr);

    QListWidget* CWhite; // white's lost pieces
    QListWidget* CBlack; // black's lost pieces

    // Adds a piece's Greek name ("Στρατιώτης" …) to the list of its colour.
    void AddPiece(bool white, const QString& name);
    void Clear();

    // The picture resource for a line of CWhite (white) or CBlack, or an
    // empty name when the text is none of the five piece names.
    static QString PictureName(const QString& lineText, bool white);

    // The menu item whose tick tells that the window is shown.
    void set_MenuItem(QAction* item) { FMenuItem = item; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QAction* FMenuItem = nullptr;
    bool FPlaced = false;
};
