#pragma once
// The strip along the top of a window that holds its toolbars side by side.

#include <QWidget>

class QHBoxLayout;
class TToolbar97;

class TDock97 : public QWidget {
    Q_OBJECT
public:
    explicit TDock97(QWidget* parent = nullptr);
    void AddToolbar(TToolbar97* toolbar);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* m_layout;
};
