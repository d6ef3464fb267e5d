#pragma once

#include <QWidget>

class QAction;

// A small window beside the main window: it stays on top, is centred on the
// screen the first time it is shown and, when the user closes it, hides and
// takes the tick off the menu item that shows it.
class ToolWindow : public QWidget {
    Q_OBJECT
public:
    explicit ToolWindow(QWidget* parent = nullptr);

    // The menu item whose tick tells that the window is shown.
    void setMenuItem(QAction* item) { m_menuItem = item; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QAction* m_menuItem = nullptr;
    bool m_placed = false;
};
