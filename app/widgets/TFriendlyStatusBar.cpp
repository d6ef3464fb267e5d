/*
 * Draws a status bar as a row of sunken text panels kept in a plain list, not as child widgets.
 * The index AddPanel returns is the handle for reading and setting a panel's text. PanelRect works
 * out each panel's place from the widths before it, for both painting and partial repaints.
 * Pictures are child labels laid over the bar at fixed positions.
 */
#include "TFriendlyStatusBar.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

TFriendlyStatusBar::TFriendlyStatusBar(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QFont f = font();
    f.setBold(true);
    setFont(f);
    setFixedHeight(19);
}

int TFriendlyStatusBar::AddPanel(int width) {
    m_panels.push_back({width, QString()});
    // Repaints the whole bar, because the panel that was last until now loses its stretch.
    update();
    return int(m_panels.size()) - 1;
}

int TFriendlyStatusBar::PanelWidth(int index) const {
    return index >= 0 && index < PanelCount() ? m_panels[std::size_t(index)].Width : 0;
}

QString TFriendlyStatusBar::PanelText(int index) const {
    return index >= 0 && index < PanelCount() ? m_panels[std::size_t(index)].Text : QString();
}

void TFriendlyStatusBar::set_PanelText(int index, const QString& text) {
    // An unknown index is ignored, and an unchanged text costs no repaint.
    if (index < 0 || index >= PanelCount() || m_panels[std::size_t(index)].Text == text) return;
    m_panels[std::size_t(index)].Text = text;
    update(PanelRect(index));
}

QLabel* TFriendlyStatusBar::AddPicture(const QPixmap& picture, int x, int y, int width,
                                       int height) {
    auto* label = new QLabel(this);
    label->setGeometry(x, y, width, height);
    label->setScaledContents(true);
    label->setPixmap(picture);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A child created after its parent is visible stays hidden until shown.
    label->show();
    return label;
}

QSize TFriendlyStatusBar::sizeHint() const {
    int w = 0;
    for (const Panel& p : m_panels)
        w += p.Width;
    return {w, 19};
}

// The index must be valid; the callers see to that. With widths 100, 50 and 80 in a bar 300 wide,
// the last panel starts at 150 and is stretched to 150.
QRect TFriendlyStatusBar::PanelRect(int index) const {
    int x = 0;
    for (int i = 0; i < index; ++i)
        x += m_panels[std::size_t(i)].Width;
    const bool last = index == PanelCount() - 1;
    const int w = last ? std::max(m_panels[std::size_t(index)].Width, width() - x)
                       : m_panels[std::size_t(index)].Width;
    return {x, 0, w, height()};
}

void TFriendlyStatusBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    for (int i = 0; i < PanelCount(); ++i) {
        // A sunken frame two pixels inside the panel's share of the bar.
        const QRect r = PanelRect(i).adjusted(0, 2, -2, 0);
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        // Light lines come last and take the shared corners.
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(r.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   m_panels[std::size_t(i)].Text);
    }
}
