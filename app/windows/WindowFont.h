#pragma once
// The windows' texts were laid out for Qt's default application font, 9
// points or 12 pixels on a 96-dpi screen; a larger application font (a
// user's larger system font) makes them larger in proportion, and the
// windows' layouts grow around them.

#include <QFont>

// A size of the window layouts' design, at the application font's scale.
int scaledPixels(int designPixels);

// The sans-serif face the windows write in, at a design size in pixels.
QFont windowFont(int designPixels, bool bold = false);
