#pragma once

#include "app/windows/ToolWindow.h"

class QLabel;
class QTextEdit;

namespace skaki {

class FireStrip;

// The about box: the program's name and credits over a strip of flames.
class AboutWindow : public ToolWindow {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);

    QLabel* titleLabel;
    QLabel* subtitleLabel;
    QTextEdit* creditsText;
    FireStrip* fire;

    // The credit lines, in order.
    static QStringList credits();
};

} // namespace skaki
