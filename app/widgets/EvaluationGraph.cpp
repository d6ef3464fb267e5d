/*
 * Draws a row of evaluations as a filled curve around a middle line and turns clicks back into
 * indices. setPoints() and setCurrent() store the data and ask for a repaint. Painting and hit
 * testing both rest on plotArea(), divided into one equal column per point, so pointPosition() and
 * halfMoveAt() must keep the same division. A click only emits halfMoveClicked(); the vertical
 * line moves when the owner calls setCurrent().
 */
#include "app/widgets/EvaluationGraph.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace skaki {

namespace {

constexpr qreal Margin = 4;
constexpr qreal MarkRadius = 4;

} // namespace

EvaluationGraph::EvaluationGraph(QWidget* parent) : QWidget(parent) {
    // paintEvent() fills the whole rectangle, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Γράφημα εκτίμησης"));
}

void EvaluationGraph::setPoints(std::vector<std::optional<int>> values, std::vector<int> marked,
                                int limit) {
    m_values = std::move(values);
    m_marked = std::move(marked);
    // At least 1, because yOf() divides by it and needs -m_limit below m_limit.
    m_limit = std::max(limit, 1);
    update();
}

void EvaluationGraph::setCurrent(int halfMove) {
    if (halfMove == m_current) return;
    m_current = halfMove;
    update();
}

QSize EvaluationGraph::sizeHint() const {
    return {320, 120};
}

QSize EvaluationGraph::minimumSizeHint() const {
    return {120, 60};
}

QRectF EvaluationGraph::plotArea() const {
    return QRectF(rect()).adjusted(Margin, Margin, -Margin, -Margin);
}

QPointF EvaluationGraph::pointPosition(int k) const {
    const QRectF area = plotArea();
    const int n = std::max(pointCount(), 1);
    // The middle of column k: with an area 312 wide starting at 4 and four points, columns are 78
    // wide and point 0 stands at 43. Taking n as at least 1 avoids dividing by zero in an empty
    // graph.
    const qreal x = area.left() + (k + 0.5) * area.width() / n;
    const bool known = k >= 0 && k < pointCount() && m_values[std::size_t(k)];
    return {x, yOf(known ? *m_values[std::size_t(k)] : 0)};
}

qreal EvaluationGraph::yOf(int value) const {
    const QRectF area = plotArea();
    // With a limit of 1000, 500 lies a quarter of the height above the middle, and 2500 is held at
    // the top edge. The result is subtracted below because y grows downwards.
    const qreal v = std::clamp(value, -m_limit, m_limit) / qreal(m_limit);
    return area.center().y() - v * area.height() / 2;
}

int EvaluationGraph::halfMoveAt(qreal x) const {
    const QRectF area = plotArea();
    // This also catches an area without width, so the division below never meets zero.
    if (pointCount() == 0 || x < area.left() || x >= area.right()) return -1;
    // In the same 312-wide area, x = 200 gives 196 * 4 / 312 = 2.5, hence point 2. The clamp
    // guards against rounding at the right edge.
    const int k = static_cast<int>(std::floor((x - area.left()) * pointCount() / area.width()));
    return std::clamp(k, 0, pointCount() - 1);
}

void EvaluationGraph::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(24, 28, 48));
    const QRectF area = plotArea();
    const qreal middle = area.center().y();
    p.setRenderHint(QPainter::Antialiasing);

    // White's advantage filled in white from the middle line, Black's in black.
    QPainterPath curve;
    bool open = false;
    for (int k = 0; k < pointCount(); ++k) {
        // An unknown value adds no point, so the curve runs straight between its known neighbours.
        if (!m_values[std::size_t(k)]) continue;
        const QPointF at = pointPosition(k);
        if (!open) {
            curve.moveTo(at.x(), middle);
            open = true;
        }
        curve.lineTo(at);
    }
    if (open) {
        curve.lineTo(curve.currentPosition().x(), middle);
        curve.closeSubpath();
        p.save();
        // The same closed outline is filled twice, clipped once above and once below the middle,
        // which gives each side its colour without computing where the curve crosses.
        p.setClipRect(QRectF(area.left(), area.top(), area.width(), middle - area.top()));
        p.fillPath(curve, QColor(235, 235, 235));
        p.restore();
        p.save();
        p.setClipRect(QRectF(area.left(), middle, area.width(), area.bottom() - middle));
        p.fillPath(curve, QColor(0, 0, 0));
        p.restore();
    }
    p.setPen(QPen(QColor(128, 128, 128), 1));
    p.drawLine(QPointF(area.left(), middle), QPointF(area.right(), middle));

    if (m_current >= 0 && m_current < pointCount()) {
        p.setPen(QPen(QColor(255, 200, 0), 1));
        const qreal x = pointPosition(m_current).x();
        p.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    }
    p.setPen(QPen(QColor(220, 30, 30), 2));
    p.setBrush(QColor(220, 30, 30));
    // Drawn last so that the marks lie over the curve and lines. Indices out of range or without a
    // value are skipped.
    for (const int k : m_marked)
        if (k >= 0 && k < pointCount() && m_values[std::size_t(k)])
            p.drawEllipse(pointPosition(k), MarkRadius, MarkRadius);
}

void EvaluationGraph::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    const int k = halfMoveAt(event->position().x());
    if (k >= 0) emit halfMoveClicked(k);
}

} // namespace skaki
