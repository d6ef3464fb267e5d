/*
 * Pauses the game clock for as long as the window is up. The first real showing stops the running
 * clock, a key that makes a character closes the window, and closing starts a clock again. FPaused
 * pairs the two, so one stop is matched by one start. set_Clocks has to come before the first
 * showing, otherwise no clock is touched.
 */
#include "Unit8.h"

#include "TChronometer.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QShowEvent>

TForm8::TForm8(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setFixedSize(193, 87);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 128));
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    setFocusPolicy(Qt::StrongFocus);

    Bevel1 = new QFrame(this);
    Bevel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Bevel1->setGeometry(rect());

    QFont big(QStringLiteral("Sans Serif"));
    big.setStyleHint(QFont::SansSerif);
    big.setPixelSize(16);
    big.setBold(true);
    Label1 = new QLabel(QStringLiteral("Η παρτίδα έχει διακοπεί"), this);
    Label1->setGeometry(4, 10, 189, 39);
    Label1->setFont(big);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);

    QFont small = big;
    small.setPixelSize(11);
    small.setBold(false);
    Label2 = new QLabel(QStringLiteral("Πατήστε ένα πλήκτρο για να συνεχίσετε..."), this);
    Label2->setGeometry(2, 54, 191, 27);
    Label2->setFont(small);
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label2->setWordWrap(true);
}

// The flag is kept as a pointer and read afresh on each use, so it and both clocks must outlive
// this window's use of them.
void TForm8::set_Clocks(TChronometer* white, TChronometer* black, const bool* whiteClockRunning) {
    FWhite = white;
    FBlack = black;
    FWhiteClockRunning = whiteClockRunning;
}

TChronometer* TForm8::RunningClock() const {
    if (!FWhiteClockRunning) return nullptr;
    return *FWhiteClockRunning ? FWhite : FBlack;
}

void TForm8::FormShow(QObject*) {
    // Stop adds the interval run so far to the clock's total and Start begins a new one, so the
    // time spent paused is not counted.
    if (TChronometer* clock = RunningClock()) clock->Stop();
}

void TForm8::FormKeyPress(QObject*, const QString& Key) {
    if (!Key.isEmpty()) close();
}

void TForm8::FormClose(QObject*) {
    // The side to move may have changed meanwhile: the main window goes on
    // while paused, so the clock is chosen again.
    if (TChronometer* clock = RunningClock()) clock->Start();
}

void TForm8::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Showings that come from the window system, or a second one while paused, must not stop a
    // clock again.
    if (event->spontaneous() || FPaused) return;
    FPaused = true;
    FormShow(this);
}

void TForm8::keyPressEvent(QKeyEvent* event) {
    // Keys that make a character: letters, digits, space, Enter, Escape.
    if (!event->text().isEmpty())
        FormKeyPress(this, event->text());
    else
        QWidget::keyPressEvent(event);
}

void TForm8::closeEvent(QCloseEvent* event) {
    event->accept();
    // A close without a showing before it stopped nothing, so it must not start a clock.
    if (!FPaused) return;
    FPaused = false;
    FormClose(this);
}
