#pragma once
// The look of every tool tip of the program: a rounded-square bubble with a
// shadow to its bottom right. Installed once, it takes over the tool-tip
// events of the whole application.

#include <QTimer>
#include <QWidget>

class THintBubble : public QWidget {
    Q_OBJECT
public:
    // Creates the one bubble (owned by the application) on first call.
    static THintBubble* Install();
    static THintBubble* Instance();

    void ShowHint(const QString& text, const QPoint& globalPos);
    void HideHint();
    QString Text() const { return FText; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    THintBubble();
    QString FText;
    QTimer FHideTimer;
};
