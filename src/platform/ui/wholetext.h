#pragma once
// Boxes that show a figure or a name whole. A single-line box scrolls its
// text to the cursor, so a figure wider than the box shows cut while the box
// has the keyboard ("0.85" of 230.85) and cut the other way without it.
//
// A figure box (and a figure label beside it) has a width of its own that no
// layout narrows, no text margins inside its frame, and the window's font,
// made smaller half a point at a time (never below 7 points) until the
// widest figure it holds fits that width: the width is the box's, the font
// is chosen for it. A name box or a short list is never narrowed below a
// name of the usual width in its font.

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
// The characters of a name of the usual width (a salesman, a cost centre).
inline constexpr int kUsualNameChars = 12;
// A name of the usual width, in capitals.
QString usualName(int chars = kUsualNameChars);

// The width the box needs to show `text` whole in `font`: the text, Qt's two
// pixels inside the frame either side and the cursor, the text margins and
// the frame.
int wholeTextWidth(const QLineEdit* box, const QFont& font, const QString& text);

// The box shows `widest` whole at its own width (in pixels).
void fitFigure(QLineEdit* box, const QString& widest = kWidestAmount,
               int width = twipsToPixels(kFigureBoxTwips));
void fitFigure(QLabel* label, const QString& widest = kWidestAmount,
               int width = twipsToPixels(kFigureBoxTwips));

// The box, or the list's edit box, shows a name of `chars` capitals whole;
// a layout gives it at least that room.
void fitName(QLineEdit* box, int chars = kUsualNameChars);
void fitName(QComboBox* list, int chars = kUsualNameChars);

} // namespace vv::ui
