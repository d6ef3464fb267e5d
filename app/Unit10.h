#pragma once

#include <QWidget>

class QLabel;
class QTextEdit;
class TFire;

// The about box: the program's name and credits over a strip of flames.
class TForm10 : public QWidget {
    Q_OBJECT
public:
    explicit TForm10(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QTextEdit* Memo1;
    TFire* Fire1;

    // The credit lines, in order.
    static QStringList Credits();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool FPlaced = false;
};
