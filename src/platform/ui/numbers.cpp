#include "platform/ui/numbers.h"

#include "platform/db/value.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>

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

} // namespace

std::optional<QString> numberRefusal(const QString& text, const NumberRule& rule)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    int i = 0;
    if (t[0] == u'-' || t[0] == u'+') {
        if (t[0] == u'-' && !rule.negative)
            return rule.label + QStringLiteral(" can not be negative.");
        i = 1;
    }
    // Digits before the point, leading zeros not counted.
    int whole = 0;
    bool leading = true;
    for (; i < t.size() && isDigit(t[i]); ++i) {
        if (leading && t[i] == u'0')
            continue;
        leading = false;
        ++whole;
    }
    // What follows is what the keys of the box could have typed: the point,
    // the slash and digits where the value has fractions.
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (isDigit(c) || (rule.fraction && (c == u'.' || c == u'/')))
            continue;
        return rule.label + QStringLiteral(" should be a number.");
    }
    if (whole > rule.digits)
        return rule.label + QStringLiteral(" is too large.");
    return std::nullopt;
}

bool numberKeyKept(int keyAscii, const NumberRule& rule, const QString& text, int position)
{
    if (keyAscii < KeyAsciiSpace || keyAscii == 127)
        return true;
    if (keyAscii >= '0' && keyAscii <= '9')
        return true;
    if (keyAscii == '.' || keyAscii == '/')
        return rule.fraction;
    if (keyAscii == '-')
        return rule.negative && position == 0 && !text.startsWith(u'-');
    return false;
}

double numberValue(const QString& text) { return db::leadingNumber(text); }

void setNumberBox(QLineEdit* box, NumberRule rule)
{
    if (!box)
        return;
    if (RuleHolder* h = holderOf(box))
        h->rule = std::move(rule);
    else
        new RuleHolder(box, std::move(rule));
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
    const std::optional<QString> why = numberRefusal(box->text(), numberRuleOf(box).value_or(NumberRule{}));
    if (!why)
        return true;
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
