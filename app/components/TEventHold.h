#pragma once
// Keeps one widget from handling its events while a sound plays or a
// question waits inside one of its own operations: the widget is painted
// from a picture meanwhile, and whatever it does on an event (the board
// starts its engine) waits until the hold ends.

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>

class TEventHold : public QObject {
    Q_OBJECT
public:
    using Picture = std::function<const QPixmap&()>;
    TEventHold(QWidget* target, Picture picture);
    ~TEventHold() override; // lets events through again and repaints the widget

    TEventHold(const TEventHold&) = delete;
    TEventHold& operator=(const TEventHold&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> FTarget;
    Picture FPicture;
};
