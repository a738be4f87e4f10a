#pragma once
// Boxes that show a figure whole. A single-line box scrolls its
// text to the cursor, so a figure wider than the box shows cut while the box
// has the keyboard ("0.85" of 230.85) and cut the other way without it.
//
// A figure box (and a figure label beside it) has a width of its own that no
// layout narrows, no text margins inside its frame, and the window's font,
// made smaller half a point at a time (never below 7 points) until the
// widest figure it holds fits that width: the width is the box's, the font
// is chosen for it. A list of short names (the cost centres of a transfer)
// is given the same: its edit box shows a name of the usual width whole.

#include "platform/ui/twips.h"

#include <QString>

class QComboBox;
class QFont;
class QLabel;
class QLineEdit;

namespace vv::ui {

// The widest amount a figure box holds: eight digits and two decimals.
inline const QString kWidestAmount = QStringLiteral("99999999.99");
// The width of a figure box of a document's footer.
inline constexpr int kFigureBoxTwips = 1350;

// The characters of a short name of the usual width, and the width of a
// list of such names.
inline constexpr int kShortNameChars = 8;
inline constexpr int kShortListTwips = 1500;
// A name of `chars` capitals.
QString usualName(int chars);

// The width the box needs to show `text` whole in `font` without scrolling
// it: the text and the cursor, the room a line edit keeps for the font's
// widest overhang on either side (its least bearings) and its two pixels
// inside the frame, the text margins and the frame.
int wholeTextWidth(const QLineEdit* box, const QFont& font, const QString& text);

// The box shows `widest` whole at its own width (in pixels).
void fitFigure(QLineEdit* box, const QString& widest = kWidestAmount,
               int width = twipsToPixels(kFigureBoxTwips));
void fitFigure(QLabel* label, const QString& widest = kWidestAmount,
               int width = twipsToPixels(kFigureBoxTwips));

// The list's edit box shows a name of `chars` capitals whole at `width`
// pixels (the list's least width); its font is chosen for it as above.
void fitName(QComboBox* list, int chars = kShortNameChars, int width = twipsToPixels(kShortListTwips));

} // namespace vv::ui
