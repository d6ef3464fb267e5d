#pragma once
// A game's evaluations as a graph: one point per half-move, White's
// advantage above the middle line and Black's below, the marked half-moves
// in red, the half-move shown as a vertical line. A click on the graph
// names the half-move under it.

#include <QWidget>

#include <optional>
#include <vector>

namespace skaki {

class EvaluationGraph : public QWidget {
    Q_OBJECT
public:
    explicit EvaluationGraph(QWidget* parent = nullptr);

    // Values from White's side, between -limit and limit; nullopt: not known yet.
    void setPoints(std::vector<std::optional<int>> values, std::vector<int> marked, int limit);
    // The half-move shown; -1 for none (the start).
    void setCurrent(int halfMove);

    int pointCount() const { return static_cast<int>(m_values.size()); }
    const std::vector<int>& marked() const { return m_marked; }
    int current() const { return m_current; }
    // Where point k stands; its x also for a point not known yet.
    QPointF pointPosition(int k) const;
    // The half-move whose column holds x, or -1.
    int halfMoveAt(qreal x) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void halfMoveClicked(int halfMove);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRectF plotArea() const;
    qreal yOf(int value) const;

    std::vector<std::optional<int>> m_values;
    std::vector<int> m_marked;
    int m_limit = 1000;
    int m_current = -1;
};

} // namespace skaki
