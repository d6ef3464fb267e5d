#pragma once
// A flat toolbar button that shows only its picture (a second picture when
// disabled) and carries a hint, shown as its tool tip and, while the pointer
// rests on it, in the window's status bar.

#include <QString>
#include <QToolButton>

class TToolbarButton97 : public QToolButton {
    Q_OBJECT
public:
    explicit TToolbarButton97(QWidget* parent = nullptr);

    // Pictures by file or resource name; a missing disabled picture is made
    // from the normal one.
    void set_Glyph(const QString& normal, const QString& disabled = QString());
    QString hint() const { return m_hint; }
    void setHint(const QString& hint);

private:
    QString m_hint;
};
