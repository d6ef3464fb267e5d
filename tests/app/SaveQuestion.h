#pragma once
// Answers "Όχι" to the question whether to save a game with unsaved moves,
// for tests whose commands replace such a game on the way to what they
// check; it counts the questions it answered.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

inline const QString SaveQuestionText = QStringLiteral("Να σωθεί το παιχνίδι;");

class SaveQuestionDecliner {
public:
    SaveQuestionDecliner() {
        m_poll.setInterval(2);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { Poll(); });
        m_poll.start();
    }
    // For the tests of the question itself.
    void Stop() { m_poll.stop(); }
    int Asked = 0;

private:
    void Poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box->text() != SaveQuestionText)
            return;
        if (QAbstractButton* no = box->button(QMessageBox::No)) {
            ++Asked;
            no->click();
        }
    }
    QTimer m_poll;
};
