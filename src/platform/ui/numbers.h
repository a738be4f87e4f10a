#pragma once
// Number boxes and number cells: one rule for what a number typed or pasted
// into a box or a grid cell may be, one refusal for what it may not, and one
// form in which the box then shows what it keeps.
//
// A number is digits with at most one point where the value has fractions,
// the digits before it maybe grouped by commas as figures are written
// ("1,00,000", "100,000": the last group three digits),
// a sign first only where the value may be negative, blanks at either end.
// Anything else is refused with a message that names the value: a second
// point, a slash or any other text after the number, a letter or a line
// break (pasted text), a sign where the value may not be negative, more
// digits before the point than the value's range holds (a whole-number box
// never overflows; a 20-digit page number is refused, never read as 0). The
// empty text is taken: what it means is the box's own business.
//
// A number taken shows as the figure that is kept: without its blanks or a
// plus sign, and rounded (halves away from zero) to the decimals the value
// keeps, so "12.345" in a two-decimal box is 12.35 both shown and stored,
// and 0.0000001 is 0.00, which a box that refuses 0 refuses.
//
// While typing, a number box takes the digits, the point and the slash where
// the value has fractions, a comma, a minus sign as the first character where it may
// be negative, Backspace and Enter; every other character is dropped, and
// the editing keys (Ctrl+A, Ctrl+C, Ctrl+V...) work as in any text box.

#include <QString>
#include <optional>

class QLineEdit;

namespace vv::ui {

struct NumberRule {
    QString label = QStringLiteral("Value");  // how the message names the value
    int digits = 12;        // digits before the point at most
    bool fraction = true;   // a point (and a slash) may be typed
    bool negative = false;  // a minus sign may stand first
    int decimals = 2;       // decimals the value keeps (where it has fractions)
    // Where the value has no fractions, a point typed stays in the text, so
    // that "2.5" is refused with the message rather than read as 25.
    bool pointKept = false;
};

// Digits of a value kept in a whole number of 32 bits (a document number, a
// page number, a count of months or days).
inline constexpr int WholeNumberDigits = 9;
inline NumberRule wholeNumber(const QString& label)
{
    return NumberRule{label, WholeNumberDigits, false, false};
}

inline const QString kNumberTitle = QStringLiteral("Validation Message");

// The message refusing the text, or nullopt when the rule takes it.
std::optional<QString> numberRefusal(const QString& text, const NumberRule& rule);
// Whether a character typed at `position` of a box holding `text` is kept.
// Control characters (Backspace, Enter, Ctrl+A...) always are.
bool numberKeyKept(int keyAscii, const NumberRule& rule, const QString& text, int position);
// The characters a figure is typed with where a box takes no others: the
// digits, the point and the slash, and the comma, which the check takes
// only where it groups digits.
bool isFigureKey(int keyAscii);
// The number the text stands for once the rule took it (its leading number).
double numberValue(const QString& text);
// The figure a text the rule takes is kept as, in the form the box shows it
// (see above); the text itself for one the rule refuses.
QString numberShown(const QString& text, const NumberRule& rule);

// The box takes numbers under the rule: its typed keys as above, and
// checkNumber reads it.
void setNumberBox(QLineEdit* box, NumberRule rule);
// The box is held to the rule (nullopt: it is no number box any more) when
// it is read, its keys left to its own handlers: a grid's cell editor, a box
// whose window filters its keys.
void setNumberRule(QLineEdit* box, std::optional<NumberRule> rule);
// The rule a box was given (nullopt for a box that is no number box).
std::optional<NumberRule> numberRuleOf(const QLineEdit* box);
// True when the box's text is taken, the box then showing the figure it
// keeps; otherwise the refusal is shown under "Validation Message", the
// focus goes into the box with its whole text selected, and false.
bool checkNumber(QLineEdit* box);
// The box's number after checkNumber; nullopt when it refused.
std::optional<double> numberIn(QLineEdit* box);

} // namespace vv::ui
