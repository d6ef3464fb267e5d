#pragma once
// The look of every tool tip of the program: a rounded-square bubble with a
// shadow to its bottom right. Installed once, it takes over the tool-tip
// events of the whole application.

#include <QTimer>
#include <QWidget>

namespace skaki {

class HintBubble : public QWidget {
    Q_OBJECT
public:
    // Creates the one bubble (owned by the application) on first call.
    static HintBubble* install();
    static HintBubble* instance();

    void showHint(const QString& text, const QPoint& globalPos);
    void hideHint();
    QString text() const { return m_text; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    HintBubble();
    QString m_text;
    QTimer m_hideTimer;
};

} // namespace skaki
