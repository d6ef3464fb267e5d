/*
 * Supplies the fonts, palettes, rows and columns from which the windows are put together. Font
 * helpers pass their design sizes through scaledPixels, which follows the application font, while
 * the list font and the check box keep fixed pixels. The layout helpers return objects for the
 * caller to fill or to add to its own layout. layOutNow comes last, once a window's contents are
 * in place.
 */
#include "app/windows/WindowLook.h"

#include "app/widgets/Button3D.h"
#include "app/widgets/Label3D.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLayout>
#include <QListWidget>
#include <QVBoxLayout>

namespace skaki {

namespace {
// The application font height at which design sizes are used unchanged.
constexpr double DesignFontPixels = 12.0;
}

int scaledPixels(int designPixels) {
    // QFontInfo reports the pixels of the font really used; QFont::pixelSize() would be -1 for a
    // font set in points.
    const int appPixels = QFontInfo(QApplication::font()).pixelSize();
    // The double divisor keeps the fraction until rounding: 11 design pixels with a 16-pixel font
    // give 14.67, so 15.
    return qRound(designPixels * appPixels / DesignFontPixels);
}

QFont windowFont(int designPixels, bool bold) {
    QFont f(QStringLiteral("Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(scaledPixels(designPixels));
    f.setBold(bold);
    return f;
}

QFont compactDialogFont() {
    QFont font = windowFont(11);
    // The texts were laid out for a narrower face than today's sans serif.
    font.setStretch(QFont::SemiCondensed);
    return font;
}

QFont fieldFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(scaledPixels(12));
    font.setBold(true);
    return font;
}

void makeBlack(QWidget* field) {
    // Works on a copy of the field's palette, so the roles not set here keep their colours.
    QPalette pal = field->palette();
    pal.setColor(QPalette::Base, Qt::black);
    pal.setColor(QPalette::Text, Qt::white);
    field->setPalette(pal);
}

void makeBlackField(QWidget* field) {
    makeBlack(field);
    field->setFont(fieldFont());
}

QFrame* raisedFrame(QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return frame;
}

QHBoxLayout* checkBoxRow(QCheckBox* box, Label3D* label) {
    box->setFixedSize(13, 17);
    label->setBuddy(box);
    auto* row = new QHBoxLayout;
    row->setSpacing(7);
    row->addWidget(box, 0, Qt::AlignVCenter);
    row->addWidget(label, 0, Qt::AlignVCenter);
    // Takes up spare width, keeping the box and its label together at the left.
    row->addStretch();
    return row;
}

// The gaps are stretch factors, not pixels. With 78 and 72, a free width of 150 splits into 78 and
// 72, and one of 300 into 156 and 144.
QHBoxLayout* buttonRow(QWidget* button, int leftGap, int rightGap) {
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addStretch(leftGap);
    row->addWidget(button);
    row->addStretch(rightGap);
    return row;
}

QIcon toolbarIcon(const QString& base) {
    QIcon icon(base + QStringLiteral(".png"));
    // Without a picture for the disabled state, Qt would derive a grey one from the normal
    // picture.
    icon.addFile(base + QStringLiteral("-disabled.png"), QSize(), QIcon::Disabled);
    return icon;
}

QVBoxLayout* windowColumn(QWidget* window, const QMargins& margins, int spacing) {
    auto* column = new QVBoxLayout(window);
    // The window follows the layout's size hint and cannot be resized by the user. widenForTitle
    // looks for this constraint and lifts it when the title needs more width.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->setContentsMargins(margins);
    column->setSpacing(spacing);
    return column;
}

Button3D* defaultButton(const QString& text, QWidget* parent, int width) {
    auto* button = new Button3D(text, parent);
    button->setMinimumSize(width, 25);
    button->setDefault(true);
    return button;
}

void setListLook(QListWidget* list, const QColor& base, const QColor& text) {
    QFont f = list->font();
    f.setPixelSize(12);
    f.setBold(true);
    list->setFont(f);
    QPalette pal = list->palette();
    pal.setColor(QPalette::Base, base);
    pal.setColor(QPalette::Text, text);
    list->setPalette(pal);
}

// The window must have a layout, as it is used untested. It is activated first, so the frames have
// their sizes before their own layouts run; findChildren also reaches nested widgets.
void layOutNow(QWidget* window) {
    window->layout()->activate();
    for (QWidget* child : window->findChildren<QWidget*>())
        if (child->layout()) child->layout()->activate();
}

} // namespace skaki
