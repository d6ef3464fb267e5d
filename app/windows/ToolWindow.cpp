#include "ToolWindow.h"

#include "WindowPlacement.h"

#include <QAction>
#include <QCloseEvent>

ToolWindow::ToolWindow(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {}

void ToolWindow::showEvent(QShowEvent* event) {
    centreOnScreenOnce(this, m_placed);
    QWidget::showEvent(event);
}

void ToolWindow::closeEvent(QCloseEvent* event) {
    if (m_menuItem) m_menuItem->setChecked(false);
    event->accept();
}
