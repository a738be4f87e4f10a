#pragma once
// Text printing routines: fixed-width columns for the text layouts, a column
// on a graphic page, and an amount of money in words (rupees and paise).

#include <QString>

namespace vv {

namespace print {
class PageCanvas;
}

// Alignment codes of the column routines.
enum Alignment : int { AlignLeft = 0, AlignRight = 1, AlignCentre = 2 };

// The text laid out in `width` characters: padded after (0), before (1) or on
// both sides (2, one character short when the difference is odd). A longer
// text is cut first, and the caller's variable holds the cut text afterwards.
QString VxSpcmnge(int width, QString& text, int alignment);
QString VxSpcmnge(int width, const QString& text, int alignment);

// The text cut to `width`, or followed by the fill text repeated (width - length) times.
QString RhtPad(int width, const QString& text, const QString& fill);

// Each carriage return with the character after it becomes one blank (also in the caller's variable).
QString VxRemSpc(QString& text);
QString VxRemSpc(const QString& text);

// Places the printer's current position for the text in a column of `width`
// twips at x, y and returns the text to print there: whole and aligned when it
// fits, else cut to the longest prefix that fits and placed at x.
QString VXSpcMngW(print::PageCanvas& printer, double x, double width, const QString& text, int alignment,
                  double y);

// The amount in words: system 0 Indian (thousand, lakh, crore), 1 thousands,
// millions and billions. The amount is taken at whole paise first.
QString VxToWords(double amount, int system);

// Steps of VxToWords.
QString ToText(const QString& digits);
QString ToWd(int value, int position);
QString TowMillion(const QString& digits);

} // namespace vv
