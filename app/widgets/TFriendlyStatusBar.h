#pragma once
// The status bar at the bottom of a window: panels of fixed widths with a
// text each, drawn in the bar's font, and small pictures placed at given
// positions over the panels (the clock icons of the main window).

#include <QString>
#include <QWidget>

#include <vector>

class QLabel;
class QPixmap;

class TFriendlyStatusBar : public QWidget {
    Q_OBJECT
public:
    explicit TFriendlyStatusBar(QWidget* parent = nullptr);

    // Appends a panel; the last panel also takes whatever width is left.
    int AddPanel(int width);
    int PanelCount() const { return int(m_panels.size()); }
    int PanelWidth(int index) const;
    QString PanelText(int index) const;
    void set_PanelText(int index, const QString& text);

    // A picture at (x, y) of the bar, scaled to width × height.
    QLabel* AddPicture(const QPixmap& picture, int x, int y, int width, int height);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Panel {
        int Width;
        QString Text;
    };
    QRect PanelRect(int index) const;
    std::vector<Panel> m_panels;
};
