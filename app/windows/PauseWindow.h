#pragma once

#include <QWidget>

class QFrame;
class QLabel;

namespace skaki {

class GameClocks;

// The pause window: covers the middle of the main window and holds the
// clock of the side to move until a key is pressed.
class PauseWindow : public QWidget {
    Q_OBJECT
public:
    explicit PauseWindow(QWidget* parent = nullptr);

    QFrame* frame;
    QLabel* pausedLabel;
    QLabel* pressKeyLabel;

    // The game's clocks, whose current one a pause holds.
    void setClocks(GameClocks* clocks) { m_clocks = clocks; }

    void stopClock();
    void keyPressed(const QString& key);
    void restartClock();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    GameClocks* m_clocks = nullptr;
    // Only a shown window restarts the clock it stopped.
    bool m_paused = false;
};

} // namespace skaki
