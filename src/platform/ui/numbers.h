#pragma once
// Number boxes and number cells: one rule for what a number typed or pasted
// into a box or a grid cell may be, and one refusal for what it may not.
//
// A number is digits with at most one point where the value has fractions
// (a slash may be typed there too; it ends the number), a sign first only
// where the value may be negative, blanks at either end. It is read by its
// leading number. Anything else is refused with a message that names the
// value: a letter or a line break (pasted text), a sign where the value may
// not be negative, or more digits before the point than the value's range
// holds (a whole-number box never overflows; a 20-digit page number is
// refused, never read as 0). The empty text is taken: what it means is the
// box's own business.
//
// While typing, a number box takes the digits, the point and the slash where
// the value has fractions, a minus sign as the first character where it may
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
// The number the text stands for once the rule took it (its leading number).
double numberValue(const QString& text);

// The box takes numbers under the rule: its typed keys as above, and
// checkNumber reads it.
void setNumberBox(QLineEdit* box, NumberRule rule);
// The rule a box was given (nullopt for a box that is no number box).
std::optional<NumberRule> numberRuleOf(const QLineEdit* box);
// True when the box's text is taken; otherwise the refusal is shown under
// "Validation Message", the focus goes into the box with its whole text
// selected, and false.
bool checkNumber(QLineEdit* box);
// The box's number after checkNumber; nullopt when it refused.
std::optional<double> numberIn(QLineEdit* box);

} // namespace vv::ui
