#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class TChronometer;

// The pause window: covers the middle of the main window and holds the
// clock of the side to move until a key is pressed.
class TForm8 : public QWidget {
    Q_OBJECT
public:
    explicit TForm8(QWidget* parent = nullptr);

    QFrame* Bevel1;
    QLabel* Label1;
    QLabel* Label2;

    // The two game clocks and the main window's choice of the running one.
    void set_Clocks(TChronometer* white, TChronometer* black, const bool* whiteClockRunning);

    void FormShow(QObject* Sender);
    void FormKeyPress(QObject* Sender, const QString& Key);
    void FormClose(QObject* Sender);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TChronometer* RunningClock() const;

    TChronometer* FWhite = nullptr;
    TChronometer* FBlack = nullptr;
    const bool* FWhiteClockRunning = nullptr;
    // Only a shown window restarts the clock it stopped.
    bool FPaused = false;
};
