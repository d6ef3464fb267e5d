#pragma once

#include <QWidget>

class QFrame;
class QLabel;

namespace skaki {

class Chronometer;

// The pause window: covers the middle of the main window and holds the
// clock of the side to move until a key is pressed.
class PauseWindow : public QWidget {
    Q_OBJECT
public:
    explicit PauseWindow(QWidget* parent = nullptr);

    QFrame* frame;
    QLabel* pausedLabel;
    QLabel* pressKeyLabel;

    // The two game clocks and the main window's choice of the running one.
    void setClocks(Chronometer* white, Chronometer* black, const bool* whiteClockRunning);

    void stopClock();
    void keyPressed(const QString& key);
    void restartClock();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Chronometer* runningClock() const;

    Chronometer* m_white = nullptr;
    Chronometer* m_black = nullptr;
    const bool* m_whiteClockRunning = nullptr;
    // Only a shown window restarts the clock it stopped.
    bool m_paused = false;
};

} // namespace skaki
