#pragma once
// A row of toolbar buttons and separators with a grip at its left end.

#include <QWidget>

class QHBoxLayout;

class TToolbar97 : public QWidget {
    Q_OBJECT
public:
    explicit TToolbar97(QWidget* parent = nullptr);
    // Appends a button or a separator at the right end of the row.
    void AddItem(QWidget* item);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* m_layout;
};
