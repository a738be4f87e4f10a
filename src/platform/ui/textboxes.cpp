#include "platform/ui/textboxes.h"

#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/numbers.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <climits>

namespace vv::ui {

namespace {

const char* const GuardName = "vvTextGuard";
const char* const LabelProperty = "vvBoxLabel";
const char* const NumberEditingProperty = "vvNumberEditing";

// The control characters (C0, DEL and C1), the byte-order mark, the line and
// paragraph separators and the bidirectional overrides and isolates.
bool forbidden(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0xFEFF || u == 0x2028 || u == 0x2029
           || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

qsizetype forbiddenCount(const QString& text)
{
    qsizetype n = 0;
    for (const QChar c : text)
        n += forbidden(c) ? 1 : 0;
    return n;
}

// What a copied line brings: typing cannot make it.
bool isLineBreak(QChar c) { return c == u'\r' || c == u'\n'; }

// A caption as a message names its box: no mnemonic "&", no closing colon.
QString cleanCaption(QString c)
{
    c.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    c.remove(u'&');
    c.replace(QChar(1), u'&');
    c = c.simplified();
    while (c.endsWith(u':') || c.endsWith(u'.') || c.endsWith(u'-')) {
        c.chop(1);
        c = c.trimmed();
    }
    return c;
}

// The box the clerk sees: an editable list for its text part.
const QWidget* controlOf(const QWidget* box)
{
    if (box && qobject_cast<const QComboBox*>(box->parentWidget()))
        return box->parentWidget();
    return box;
}

bool takesTheRule(const QLineEdit* box)
{
    if (box->isReadOnly() || box->echoMode() != QLineEdit::Normal || numberRuleOf(box)
        || box->property(NumberEditingProperty).toBool())
        return false;
    return !qobject_cast<const QAbstractSpinBox*>(box->parentWidget());
}

// Watches one box: an edit by the clerk that brings in a refused character
// is undone with the message; one that brings in line breaks loses them.
class TextGuard : public QObject {
public:
    static void attach(QLineEdit* box)
    {
        if (!box->findChild<TextGuard*>(QLatin1String(GuardName), Qt::FindDirectChildrenOnly))
            new TextGuard(box);
    }

private:
    explicit TextGuard(QLineEdit* box) : QObject(box), m_box(box), m_current(box->text())
    {
        setObjectName(QLatin1String(GuardName));
        // The box's own text, not the signal's: a change undone while the
        // box still signals it leaves the text as it is now.
        connect(box, &QLineEdit::textChanged, this, [this] {
            const QString now = m_box->text();
            if (now == m_current)
                return;
            m_previous = m_current;
            m_current = now;
        });
        connect(box, &QLineEdit::textEdited, this, [this](const QString& t) { edited(t); });
    }

    void edited(const QString& text)
    {
        if (m_busy || !takesTheRule(m_box))
            return;
        // The text before the edit, whichever of the box's two signals came first.
        const QString before = m_current == text ? m_previous : m_current;
        const int cursor = m_box->cursorPosition();
        QString kept;
        int keptCursor = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (isLineBreak(text[i]))
                continue;
            kept += text[i];
            if (i < cursor)
                ++keptCursor;
        }
        // Only what came in is judged: a box shown with an old name may still be edited.
        const bool refused = forbiddenCount(kept) > forbiddenCount(before);
        if (!refused && kept == text)
            return;
        m_busy = true;
        if (refused) {
            const int inserted = int(text.size() - before.size());
            m_box->setText(before);
            m_box->setCursorPosition(qBound(0, cursor - qMax(0, inserted), int(before.size())));
        } else {
            m_box->setText(kept);
            m_box->setCursorPosition(keptCursor);
        }
        m_busy = false;
        if (refused)
            MsgBox(*textRefusal(kept, boxLabel(m_box)), vbInformation, kNumberTitle);
    }

    QLineEdit* m_box;
    QString m_current;
    QString m_previous;
    bool m_busy = false;
};

class GuardBoxes : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish || event->type() == QEvent::FocusIn)
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                TextGuard::attach(box);
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

std::optional<QString> textRefusal(const QString& text, const QString& label)
{
    if (forbiddenCount(text) == 0)
        return std::nullopt;
    return label + QStringLiteral(" can not contain control characters.");
}

QString withoutLineBreaks(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (!isLineBreak(c))
            out += c;
    return out;
}

void setBoxLabel(QWidget* box, const QString& label)
{
    if (box)
        box->setProperty(LabelProperty, label);
}

void setNumberEditing(QLineEdit* box, bool on)
{
    if (box)
        box->setProperty(NumberEditingProperty, on);
}

QString boxLabel(const QWidget* box)
{
    const QString fallback = QStringLiteral("Text");
    if (!box)
        return fallback;
    const QWidget* control = controlOf(box);
    for (const QWidget* w : {box, control}) {
        const QString set = cleanCaption(w->property(LabelProperty).toString());
        if (!set.isEmpty())
            return set;
    }
    const QWidget* window = control->window();
    const QList<QLabel*> labels = window->findChildren<QLabel*>();
    for (const QLabel* l : labels)
        if (l->buddy() == control) {
            const QString c = cleanCaption(l->text());
            if (!c.isEmpty())
                return c;
        }
    // The nearest caption on the box's left on its row, else just above it.
    const QRect r(control->mapTo(window, QPoint(0, 0)), control->size());
    QString best;
    long bestDistance = LONG_MAX;
    for (const QLabel* l : labels) {
        if (!l->isVisibleTo(window) || tag(l).trimmed().toUpper() == QLatin1String("VAL"))
            continue;
        const QString caption = cleanCaption(l->text());
        if (caption.isEmpty())
            continue;
        const QRect lr(l->mapTo(window, QPoint(0, 0)), l->size());
        long distance;
        if (lr.center().y() >= r.top() && lr.center().y() <= r.bottom() && lr.right() <= r.left() + 2)
            distance = r.left() - lr.right();
        else if (lr.bottom() <= r.top() + 2 && r.top() - lr.bottom() < 2 * qMax(lr.height(), r.height())
                 && lr.left() < r.right() && lr.right() > r.left())
            distance = 100000L + (r.top() - lr.bottom());
        else
            continue;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = caption;
        }
    }
    return best.isEmpty() ? fallback : best;
}

void guardSingleLineText()
{
    static QPointer<QObject> installed;
    if (installed || !qApp)
        return;
    installed = new GuardBoxes(qApp);
    qApp->installEventFilter(installed);
}

} // namespace vv::ui
