#include "app/windows/ToolWindow.h"

#include "app/windows/WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QScreen>

namespace skaki {

ToolWindow::ToolWindow(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {}

void ToolWindow::showEvent(QShowEvent* event) {
    // No title cut short by the window manager. ProgramWindows widens its
    // windows before it places them: a resize here, once the native window
    // exists, would make Qt take a remembered frame position for the
    // inside's, and the window would come back higher by its title bar.
    widenForTitle(this);
    if (needsFirstPlacement(this, m_placed)) placeFirstTime();
    QWidget::showEvent(event);
}

void ToolWindow::placeFirstTime() {
    if (!m_anchor || !m_anchor->isVisible() || !m_anchor->screen()) {
        centreOnScreen(this);
        return;
    }
    // The window manager's frame is not known before the first showing: the
    // anchor's frame tells how much it adds.
    const QRect anchor = m_anchor->frameGeometry();
    const QSize frameExtra = anchor.size() - m_anchor->size();
    QList<QRect> taken;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* other = qobject_cast<ToolWindow*>(w);
        if (!other || other == this || !other->isVisible() || other->m_anchor != m_anchor) continue;
        // One shown a moment ago may not have its frame yet.
        QRect frame = other->frameGeometry();
        if (frame.size() == other->size()) frame.setSize(other->size() + frameExtra);
        taken << frame;
    }
    move(placeBeside(anchor, size() + frameExtra, taken, m_anchor->screen()->availableGeometry()));
}

void ToolWindow::closeEvent(QCloseEvent* event) {
    if (m_menuItem) m_menuItem->setChecked(false);
    event->accept();
}

} // namespace skaki
