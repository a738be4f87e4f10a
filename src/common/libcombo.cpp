/*
 * Fills and resets combo boxes and date pickers for the windows. The two public date routines
 * share defaultDate, which reads the last document's date and the year's limits from the context.
 * The combo routines work straight on the Qt items, and it matters there which changes the
 * window's handlers get to see: SetCboVal lets them through, AddPrdToCbos blocks them.
 */
#include "common/libcombo.h"

#include "common/context.h"
#include "common/liberrors.h"

#include <QApplication>
#include <QSignalBlocker>
#include <QComboBox>
#include <QDateEdit>

namespace vv {

namespace {

// Strips only the space character, so tabs and line breaks stay, unlike QString::trimmed. Text of
// blanks alone gives an empty string, because from stops at to.
QString trimBlanks(const QString& s)
{
    qsizetype from = 0, to = s.size();
    while (from < to && s[from] == u' ')
        ++from;
    while (to > from && s[to - 1] == u' ')
        --to;
    return s.mid(from, to - from);
}

bool inYear(const QDate& d, const QDate& from, const QDate& to)
{
    return d.isValid() && d >= from && d <= to;
}

// For a year from 1 April 2023 to 31 March 2024, with a last date outside it and today 10 May
// 2024, the answer is 31 March 2024.
QDate defaultDate()
{
    const Context& c = ctx();
    if (inYear(c.gLastDocDate, c.gFinYrFrom, c.gFinYrTo))
        return c.gLastDocDate;
    const QDate today = QDate::currentDate();
    if (today < c.gFinYrFrom)
        return c.gFinYrFrom;
    if (today > c.gFinYrTo)
        return c.gFinYrTo;
    return today;
}

} // namespace

void SetCboVal(QComboBox* combo, int id, const QString& text)
{
    if (!combo)
        return;
    if (!text.isEmpty()) {
        const QString wanted = trimBlanks(text).toUpper();
        for (int i = 0; i < combo->count(); ++i) {
            combo->setCurrentIndex(i);
            if (trimBlanks(combo->itemText(i)).toUpper() == wanted)
                return;
        }
        // The index goes first: changing it rewrites the edit text, so the other order would lose
        // the text just set.
        if (combo->isEditable()) {
            combo->setCurrentIndex(-1);
            combo->setEditText(text);
        } else {
            // A list-only combo shows only its items: the last one stays selected.
            showStepError(QStringLiteral("Util-01/04"),
                          {383, QStringLiteral("'Text' property is read-only"), QStringLiteral("Vevare")},
                          QStringLiteral("Informative message"));
        }
        return;
    }
    // An id that no item carries leaves the selection as it was.
    if (id > 0) {
        for (int i = 0; i < combo->count(); ++i) {
            if (combo->itemData(i).toInt() == id) {
                combo->setCurrentIndex(i);
                break;
            }
        }
        return;
    }
    combo->setCurrentIndex(-1);
}

QDate DtpDefaultDate() { return defaultDate(); }

void SetDtpDefaults(QWidget* window)
{
    if (!window)
        return;
    // Worked out once, so that pickers filled around midnight still agree.
    const QDate date = defaultDate();
    for (QDateEdit* picker : window->findChildren<QDateEdit*>())
        picker->setDate(date);
}

void AddPrdToCbos(int prdId, const QString& prdName)
{
    const QList<QWidget*> widgets = QApplication::allWidgets();
    for (QWidget* w : widgets) {
        auto* combo = qobject_cast<QComboBox*>(w);
        if (!combo)
            continue;
        const QString name = combo->objectName().toUpper();
        if (name != u"CBOPRD" && name != u"CMBPRD")
            continue;
        int at = combo->count();
        // Relies on the items being in order already. Equal names are passed over, so a new "Beta"
        // goes after an existing "beta".
        if (combo->property("Sorted").toBool()) {
            at = 0;
            while (at < combo->count()
                   && QString::compare(combo->itemText(at), prdName, Qt::CaseInsensitive) <= 0)
                ++at;
        }
        // Nothing gets selected: a combo that showed no item still shows none, with its typed text.
        const int before = combo->currentIndex();
        const QString typed = combo->currentText();
        const QSignalBlocker quiet(combo);
        combo->insertItem(at, prdName, prdId);
        // Qt may select the first item put into an empty combo, which is undone here while signals
        // are still blocked.
        if (before == -1 && combo->currentIndex() != -1) {
            combo->setCurrentIndex(-1);
            if (combo->isEditable())
                combo->setEditText(typed);
        }
    }
}

QString RmvQuote(const QString& text)
{
    QString s = trimBlanks(text);
    s.remove(u'\'');
    // Trimmed again because a removed quote can uncover a blank: 'Ab ' in quotes becomes "Ab " and
    // then "Ab".
    return trimBlanks(s);
}

} // namespace vv
