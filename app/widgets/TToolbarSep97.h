#pragma once
// The etched gap between two groups of toolbar buttons.

#include <QWidget>

class TToolbarSep97 : public QWidget {
    Q_OBJECT
public:
    explicit TToolbarSep97(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
