#include "TToolbarButton97.h"

#include <QFileInfo>
#include <QIcon>
#include <QPixmap>

TToolbarButton97::TToolbarButton97(QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(23, 22);
    setIconSize(QSize(16, 16));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
}

void TToolbarButton97::set_Glyph(const QString& normal, const QString& disabled) {
    QIcon icon;
    icon.addPixmap(QPixmap(normal), QIcon::Normal);
    if (!disabled.isEmpty() && QFileInfo::exists(disabled))
        icon.addPixmap(QPixmap(disabled), QIcon::Disabled);
    setIcon(icon);
}

void TToolbarButton97::setHint(const QString& hint) {
    m_hint = hint;
    setToolTip(hint);
    // Qt sends the status tip up to the window on entering and an empty one
    // on leaving, which is what the status bar's hint panel follows.
    setStatusTip(hint);
}
