#pragma once

#include <QPointer>
#include <QWidget>

class QAction;

namespace skaki {

// A small window beside the main window: it stays on top, is placed the
// first time it is shown and, when the user closes it, hides and takes the
// tick off the menu item that shows it.
class ToolWindow : public QWidget {
    Q_OBJECT
public:
    explicit ToolWindow(QWidget* parent = nullptr);

    // The menu item whose tick tells that the window is shown.
    void setMenuItem(QAction* item) { m_menuItem = item; }

    // Places the window, on its first showing, beside this window and clear
    // of the other tool windows shown beside it; without one (or while it is
    // hidden) the window is centred on the screen.
    void setAnchor(QWidget* window) { m_anchor = window; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void placeFirstTime();

    QAction* m_menuItem = nullptr;
    QPointer<QWidget> m_anchor;
    bool m_placed = false;
};

} // namespace skaki
