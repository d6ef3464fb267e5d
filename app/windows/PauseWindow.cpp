#include "PauseWindow.h"

#include "Chronometer.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QShowEvent>

PauseWindow::PauseWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setFixedSize(193, 87);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 128));
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    setFocusPolicy(Qt::StrongFocus);

    frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setGeometry(rect());

    QFont big(QStringLiteral("Sans Serif"));
    big.setStyleHint(QFont::SansSerif);
    big.setPixelSize(16);
    big.setBold(true);
    pausedLabel = new QLabel(QStringLiteral("Η παρτίδα έχει διακοπεί"), this);
    pausedLabel->setGeometry(4, 10, 189, 39);
    pausedLabel->setFont(big);
    pausedLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    pausedLabel->setWordWrap(true);

    QFont small = big;
    small.setPixelSize(11);
    small.setBold(false);
    pressKeyLabel = new QLabel(QStringLiteral("Πατήστε ένα πλήκτρο για να συνεχίσετε..."), this);
    pressKeyLabel->setGeometry(2, 54, 191, 27);
    pressKeyLabel->setFont(small);
    pressKeyLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    pressKeyLabel->setWordWrap(true);
}

void PauseWindow::setClocks(Chronometer* white, Chronometer* black, const bool* whiteClockRunning) {
    m_white = white;
    m_black = black;
    m_whiteClockRunning = whiteClockRunning;
}

Chronometer* PauseWindow::runningClock() const {
    if (!m_whiteClockRunning) return nullptr;
    return *m_whiteClockRunning ? m_white : m_black;
}

void PauseWindow::stopClock() {
    if (Chronometer* clock = runningClock()) clock->stop();
}

void PauseWindow::keyPressed(const QString& key) {
    if (!key.isEmpty()) close();
}

void PauseWindow::restartClock() {
    // The side to move may have changed meanwhile: the main window goes on
    // while paused, so the clock is chosen again.
    if (Chronometer* clock = runningClock()) clock->start();
}

void PauseWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous() || m_paused) return;
    m_paused = true;
    stopClock();
}

void PauseWindow::keyPressEvent(QKeyEvent* event) {
    // Keys that make a character: letters, digits, space, Enter, Escape.
    if (!event->text().isEmpty())
        keyPressed(event->text());
    else
        QWidget::keyPressEvent(event);
}

void PauseWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    if (!m_paused) return;
    m_paused = false;
    restartClock();
}
