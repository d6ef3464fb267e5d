#include "app/windows/PauseWindow.h"

#include "app/windows/WindowLook.h"
#include "game/GameClocks.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

namespace skaki {

namespace {

QLabel* CentredLabel(QWidget* parent, const QString& text, const QFont& font) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    // As wide as the window has always been; the text wraps inside.
    label->setMinimumWidth(191);
    return label;
}

} // namespace

PauseWindow::PauseWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 128));
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    setFocusPolicy(Qt::StrongFocus);

    // The raised edge around the whole window, under the texts.
    frame = raisedFrame(this);

    pausedLabel =
        CentredLabel(this, QStringLiteral("Η παρτίδα έχει διακοπεί"), windowFont(16, true));
    // Its text has always stood two pixels right of the one below.
    pausedLabel->setContentsMargins(2, 0, 0, 0);
    pressKeyLabel = CentredLabel(this, QStringLiteral("Πατήστε ένα πλήκτρο για να συνεχίσετε..."),
                                 windowFont(11));

    auto* layout = windowColumn(this, {2, 10, 0, 7}, 6);
    layout->addWidget(pausedLabel);
    layout->addWidget(pressKeyLabel);
    layout->activate();
    frame->setGeometry(rect());
}

void PauseWindow::resizeEvent(QResizeEvent* event) {
    frame->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void PauseWindow::stopClock() {
    if (m_clocks) m_clocks->pause();
}

void PauseWindow::keyPressed(const QString& key) {
    if (!key.isEmpty()) close();
}

void PauseWindow::restartClock() {
    // The side to move may have changed meanwhile: the main window goes on
    // while paused, so the clock is chosen again.
    if (m_clocks) m_clocks->resume();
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

} // namespace skaki
