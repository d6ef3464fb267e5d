#pragma once

#include <QImage>
#include <QString>

namespace skaki {

// The small pictures of the menus, the toolbars and the move-list window,
// drawn on a 16 × 16 grid with lines on pixel centres.
class IconPainter {
public:
    // A picture by name: hand-left, hand-right, new, open, save, print, stop,
    // globe, mail, mailbox, hint, players, sound, movelist, clock, captured,
    // about, first, previous, next, last, copy. An unknown name gives a null image.
    static QImage draw(const QString& name);
    // The same picture greyed out, for a disabled button.
    static QImage disabled(const QImage& icon);
};

} // namespace skaki
