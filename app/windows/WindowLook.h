#pragma once
// The look the program's windows share. Their texts were laid out for Qt's
// default application font, 9 points or 12 pixels on a 96-dpi screen; a
// larger application font (a user's larger system font) makes them larger in
// proportion, and the windows' layouts grow around them. Further: the black
// fields with white bold text, the raised frames that group fields, the check
// box with its text on a label, and the row of a dialog's button.

#include <QFont>
#include <QIcon>
#include <QMargins>

class QCheckBox;
class QListWidget;
class QVBoxLayout;
class QFrame;
class QHBoxLayout;
class QWidget;

namespace skaki {

class Button3D;
class Label3D;

// A size of the window layouts' design, at the application font's scale.
int scaledPixels(int designPixels);

// The sans-serif face the windows write in, at a design size in pixels.
QFont windowFont(int designPixels, bool bold = false);

// The narrow 11-pixel face the settings dialogs' texts were laid out for.
QFont compactDialogFont();

// The bold face of the black fields.
QFont fieldFont();
// Gives a field (line edit, text box) white bold text on black.
void makeBlackField(QWidget* field);

// White text on black, in the field's own face.
void makeBlack(QWidget* field);

// A raised panel inside `parent`, to hold a group of fields in its own
// layout; the layout's margins count from inside its one-pixel edge.
QFrame* raisedFrame(QWidget* parent);

// A bare check box of the designed 13 x 17 with its text on a label beside
// it, both centred on the row.
QHBoxLayout* checkBoxRow(QCheckBox* box, Label3D* label);

// A dialog's button in a row of its own. The free space on either side is
// shared in the proportion of the designed gaps, so the button stands where
// it was drawn at the default font and near the same place when the row
// grows.
QHBoxLayout* buttonRow(QWidget* button, int leftGap, int rightGap);

// A toolbar button's picture ("<base>.png") with its greyed twin for a
// disabled command ("<base>-disabled.png").
QIcon toolbarIcon(const QString& base);

// A window's one column of contents, which gives the window its size: the
// size drawn at the default font, larger with a larger font.
QVBoxLayout* windowColumn(QWidget* window, const QMargins& margins, int spacing = 0);

// A dialog's default button, at least `width` × 25.
Button3D* defaultButton(const QString& text, QWidget* parent, int width = 75);

// Gives a list its bold 12-pixel lines and its colours. The lines keep
// their height whatever the application font, as their pictures do.
void setListLook(QListWidget* list, const QColor& base, const QColor& text);

// Lays the window and the frames in it out at once, so that the geometry is
// settled before the window is first shown.
void layOutNow(QWidget* window);

} // namespace skaki
