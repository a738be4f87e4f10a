#include "platform/ui/numbers.h"

#include "platform/db/value.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace vv::ui {

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

const char* const RuleName = "vvNumberRule";

// The rule a number box carries, as a child of the box.
class RuleHolder : public QObject {
public:
    RuleHolder(QLineEdit* box, NumberRule r) : QObject(box), rule(std::move(r)) { setObjectName(QLatin1String(RuleName)); }
    NumberRule rule;
};

RuleHolder* holderOf(const QLineEdit* box)
{
    return box ? box->findChild<RuleHolder*>(QLatin1String(RuleName), Qt::FindDirectChildrenOnly) : nullptr;
}

// A text read as a plain number: sign, the digits before the point, the
// digits after it; nullopt for any other text.
struct PlainNumber {
    bool minus = false;
    QString whole;
    QString fraction;
    bool point = false;
};

// Digits grouped by commas, as figures are written: the last group of three
// digits, the groups before it all of two (1,00,000) or all of three
// (100,000), the first no longer than they are. The digits without the
// commas; nullopt for commas anywhere else ("45,50", "1,2,3").
std::optional<QString> ungrouped(const QString& whole)
{
    if (!whole.contains(u','))
        return whole;
    const QStringList groups = whole.split(u',');
    if (groups.last().size() != 3)
        return std::nullopt;
    const qsizetype size = groups.size() > 2 ? groups[1].size() : 3;
    if (size != 2 && size != 3)
        return std::nullopt;
    for (qsizetype g = 1; g + 1 < groups.size(); ++g)
        if (groups[g].size() != size)
            return std::nullopt;
    if (groups.first().isEmpty() || groups.first().size() > size)
        return std::nullopt;
    return groups.join(QString());
}

std::optional<PlainNumber> plainNumber(const QString& text)
{
    const QString t = text.trimmed();
    PlainNumber n;
    int i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        n.minus = t[i] == u'-';
        ++i;
    }
    QString grouped;
    for (; i < t.size() && (isDigit(t[i]) || t[i] == u','); ++i)
        grouped += t[i];
    const std::optional<QString> whole = ungrouped(grouped);
    if (!whole)
        return std::nullopt;
    n.whole = *whole;
    if (i < t.size() && t[i] == u'.') {
        n.point = true;
        for (++i; i < t.size() && isDigit(t[i]); ++i)
            n.fraction += t[i];
    }
    if (i < t.size() || (n.whole.isEmpty() && n.fraction.isEmpty()))
        return std::nullopt;
    return n;
}

// The number rounded to `decimals` places, halves away from zero, on its
// digits as typed (no binary fractions in between).
PlainNumber rounded(PlainNumber n, int decimals)
{
    decimals = std::max(decimals, 0);
    if (n.fraction.size() <= decimals)
        return n;
    const bool up = n.fraction[decimals] >= u'5';
    n.fraction.truncate(decimals);
    if (!up)
        return n;
    QString digits = n.whole + n.fraction;
    int k = int(digits.size()) - 1;
    for (; k >= 0 && digits[k] == u'9'; --k)
        digits[k] = u'0';
    if (k >= 0)
        digits[k] = QChar(digits[k].unicode() + 1);
    else
        digits.prepend(u'1');
    n.whole = digits.left(digits.size() - decimals);
    n.fraction = digits.right(decimals);
    return n;
}

int wholeDigits(const QString& whole)
{
    int first = 0;
    while (first < whole.size() && whole[first] == u'0')
        ++first;
    return int(whole.size()) - first;
}

bool isZero(const PlainNumber& n)
{
    for (QChar c : n.whole + n.fraction)
        if (c != u'0')
            return false;
    return true;
}

QString shownText(const PlainNumber& n)
{
    QString s = (n.minus && !isZero(n)) ? QStringLiteral("-") : QString();
    const qsizetype digits = wholeDigits(n.whole);
    s += digits == 0 ? QStringLiteral("0") : n.whole.right(digits);
    if (!n.fraction.isEmpty())
        s += u'.' + n.fraction;
    return s;
}

} // namespace

std::optional<QString> numberRefusal(const QString& text, const NumberRule& rule)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (t[0] == u'-' && !rule.negative)
        return rule.label + QStringLiteral(" can not be negative.");
    const std::optional<PlainNumber> n = plainNumber(t);
    if (!n || (n->point && !rule.fraction))
        return rule.label + QStringLiteral(" should be a number.");
    const PlainNumber kept = rounded(*n, rule.fraction ? rule.decimals : 0);
    if (wholeDigits(kept.whole) > rule.digits)
        return rule.label + QStringLiteral(" is too large.");
    return std::nullopt;
}

QString numberShown(const QString& text, const NumberRule& rule)
{
    const std::optional<PlainNumber> n = plainNumber(text);
    if (!n || text.trimmed().isEmpty() || numberRefusal(text, rule))
        return text;
    return shownText(rounded(*n, rule.fraction ? rule.decimals : 0));
}

bool isFigureKey(int keyAscii) { return (keyAscii >= '.' && keyAscii <= '9') || keyAscii == ','; }

bool numberKeyKept(int keyAscii, const NumberRule& rule, const QString& text, int position)
{
    if (keyAscii < KeyAsciiSpace || keyAscii == 127)
        return true;
    if (keyAscii >= '0' && keyAscii <= '9')
        return true;
    if (keyAscii == '.')
        return rule.fraction || rule.pointKept;
    // A comma stays for the check: it groups digits or is refused, never dropped
    // to make another figure of what was typed ("45,50" is no 4550).
    if (keyAscii == ',')
        return true;
    if (keyAscii == '/')
        return rule.fraction;
    if (keyAscii == '-')
        return rule.negative && position == 0 && !text.startsWith(u'-');
    return false;
}

double numberValue(const QString& text)
{
    if (text.contains(u',')) {
        if (const std::optional<PlainNumber> n = plainNumber(text)) {
            const QString plain = (n->minus ? QStringLiteral("-") : QString()) + n->whole + u'.' + n->fraction;
            return db::leadingNumber(plain);
        }
    }
    return db::leadingNumber(text);
}

void setNumberRule(QLineEdit* box, std::optional<NumberRule> rule)
{
    if (!box)
        return;
    RuleHolder* h = holderOf(box);
    if (!rule)
        delete h;
    else if (h)
        h->rule = std::move(*rule);
    else
        new RuleHolder(box, std::move(*rule));
}

void setNumberBox(QLineEdit* box, NumberRule rule)
{
    if (!box)
        return;
    setNumberRule(box, std::move(rule));
    onKeyPress(box, [box](int& k) {
        const RuleHolder* h = holderOf(box);
        if (!h)
            return;
        const int at = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
        // A character typed over the whole text replaces it: the sign may go first again.
        const QString kept = box->hasSelectedText() ? box->text().remove(box->selectionStart(), box->selectedText().size())
                                                    : box->text();
        if (!numberKeyKept(k, h->rule, kept, at))
            k = 0;
    });
}

std::optional<NumberRule> numberRuleOf(const QLineEdit* box)
{
    if (const RuleHolder* h = holderOf(box))
        return h->rule;
    return std::nullopt;
}

bool checkNumber(QLineEdit* box)
{
    if (!box)
        return true;
    const NumberRule rule = numberRuleOf(box).value_or(NumberRule{});
    const std::optional<QString> why = numberRefusal(box->text(), rule);
    if (!why) {
        const QString shown = numberShown(box->text(), rule);
        if (!box->text().trimmed().isEmpty() && shown != box->text())
            box->setText(shown);
        return true;
    }
    MsgBox(*why, vbInformation, kNumberTitle);
    if (box->isVisible() && box->isEnabled())
        box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    // A check run as the focus left the box: the box gets the focus back
    // after this, and its text is selected then.
    QPointer<QLineEdit> guard(box);
    QTimer::singleShot(0, box, [guard] {
        QTimer::singleShot(0, guard, [guard] {
            if (guard && guard->hasFocus())
                guard->selectAll();
        });
    });
    return false;
}

std::optional<double> numberIn(QLineEdit* box)
{
    if (!checkNumber(box))
        return std::nullopt;
    return box ? numberValue(box->text()) : 0.0;
}

} // namespace vv::ui
