#pragma once

#include <QWidget>

class QLabel;
class QTextEdit;
class FireStrip;

// The about box: the program's name and credits over a strip of flames.
class AboutWindow : public QWidget {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);

    QLabel* titleLabel;
    QLabel* subtitleLabel;
    QTextEdit* creditsText;
    FireStrip* fire;

    // The credit lines, in order.
    static QStringList credits();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_placed = false;
};
