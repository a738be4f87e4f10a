#include "platform/ui/datepicker.h"

#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"

#include <QCalendarWidget>
#include <algorithm>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>

namespace vv::ui {

namespace {
// Month names and digits of the C locale: English, whatever the machine says.
const QLocale& fixedLocale()
{
    static const QLocale c = QLocale::c();
    return c;
}

// 1 … 12 for an English three-letter month name in any case, else 0.
int monthOfName(const QString& name)
{
    for (int m = 1; m <= 12; ++m)
        if (name.compare(fixedLocale().monthName(m, QLocale::ShortFormat), Qt::CaseInsensitive) == 0)
            return m;
    return 0;
}

bool isSeparator(QChar c) { return c == u'/' || c == u'-' || c == u'.' || c == u' '; }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// The focus goes elsewhere for good; a dropped calendar or another window
// coming to the front does not count.
bool leavesPicker(Qt::FocusReason reason)
{
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

// The character a key types into the text; a null character for keys that
// type nothing or come with Ctrl or Alt.
QChar typedCharacter(const QKeyEvent* e)
{
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    const QString text = e->text();
    if (text.size() != 1 || !text.at(0).isPrint())
        return {};
    return text.at(0);
}

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// The keys that edit the text itself: copy, cut, paste, undo, select all,
// the cursor keys with Ctrl or Shift.
bool isEditingKey(const QKeyEvent* e)
{
    for (const QKeySequence::StandardKey k : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
                                              QKeySequence::Undo, QKeySequence::Redo, QKeySequence::SelectAll})
        if (e->matches(k))
            return true;
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Insert: return !(e->modifiers() & Qt::AltModifier);
    default: return false;
    }
}

// The keys that drop the calendar, and close it again: F4, Alt+Down, Alt+Up.
bool isDropKey(const QKeyEvent* e)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (e->key() == Qt::Key_F4)
        return mods == Qt::NoModifier;
    return (e->key() == Qt::Key_Down || e->key() == Qt::Key_Up) && mods == Qt::AltModifier;
}

// Enter, and the keys of menus and buttons: Ctrl or Alt with a key, a function key.
bool endsTyping(const QKeyEvent* e)
{
    // Ctrl or Alt pressed alone is on its way to a key of its own.
    switch (e->key()) {
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Shift:
    case Qt::Key_Meta: return false;
    default: break;
    }
    return isEnter(e->key()) || (e->key() >= Qt::Key_F1 && e->key() <= Qt::Key_F35)
           || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// Where day, month and year stand in the text "dd/MMM/yyyy".
struct Part {
    QDateTimeEdit::Section section;
    int start;
    int length;
};
constexpr Part Parts[] = {
    {QDateTimeEdit::DaySection, 0, 2},
    {QDateTimeEdit::MonthSection, 3, 3},
    {QDateTimeEdit::YearSection, 7, 4},
};
} // namespace

QString formatDisplayDate(const QDate& date)
{
    return date.isValid() ? fixedLocale().toString(date, DisplayDateFormat) : QString();
}

QDate parseDisplayDate(const QString& text)
{
    QString t = text.trimmed();
    t.replace(u'-', u'/');
    const QStringList parts = t.split(u'/');
    if (parts.size() != 3 || parts[1].size() != 3)
        return {};
    // Month names are matched without regard to case.
    const QString month = parts[1].left(1).toUpper() + parts[1].mid(1).toLower();
    return fixedLocale().toDate(parts[0] + u'/' + month + u'/' + parts[2], QStringLiteral("d/MMM/yyyy"));
}

QDate parseTypedDate(const QString& text)
{
    static const QRegularExpression digitsOnly(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4})$"));
    static const QRegularExpression separated(
        QStringLiteral("^(\\d{1,2}) *[/.\\- ] *(\\d{1,2}|[A-Za-z]{3}) *[/.\\- ] *(\\d{4})$"));
    const QString t = text.trimmed();
    QRegularExpressionMatch m = digitsOnly.match(t);
    if (!m.hasMatch())
        m = separated.match(t);
    if (!m.hasMatch())
        return {};
    const QString month = m.captured(2);
    const int mm = isDigit(month.at(0)) ? month.toInt() : monthOfName(month);
    const int dd = m.captured(1).toInt();
    const int yyyy = m.captured(3).toInt();
    return QDate::isValid(yyyy, mm, dd) ? QDate(yyyy, mm, dd) : QDate();
}

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent)
{
    setLocale(fixedLocale());
    setDisplayFormat(DisplayDateFormat);
    setCalendarPopup(true);
    setDate(QDate::currentDate());
    // The text is edited freely, like a text box; the edit's own sections
    // would put the cursor back into day, month or year after every key.
    disconnect(lineEdit(), &QLineEdit::cursorPositionChanged, this, nullptr);
    connect(lineEdit(), &QLineEdit::cursorPositionChanged, this, [this] { updateMicroFocus(); });
    // A date set by the program or picked in the calendar ends the typing.
    connect(this, &QDateEdit::dateChanged, this, [this] { m_typing = false; });
}

QDate DatePicker::value() const { return isNull() ? QDate() : date(); }

void DatePicker::setValue(const QDate& d)
{
    if (d.isValid())
        setDate(d);
    else if (m_nullable)
        setDate(minimumDate());
}

bool DatePicker::isNull() const { return m_nullable && date() == minimumDate(); }

// The smallest date stands for "no date" and shows blank.
void DatePicker::setNullable(bool nullable)
{
    if (nullable == m_nullable)
        return;
    m_nullable = nullable;
    setSpecialValueText(nullable ? QStringLiteral(" ") : QString());
}

void DatePicker::dropDown()
{
    if (!calendarPopup() || !isEnabled())
        return;
    takeTypedIfValid();
    watchCalendar();
    // The calendar opens from a press on the drop-down arrow.
    QStyleOptionComboBox opt;
    opt.initFrom(this);
    opt.editable = true;
    opt.frame = true;
    opt.subControls = QStyle::SC_All;
    const QRect arrow = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, this);
    const QPointF at = arrow.isValid() ? QPointF(arrow.center()) : QPointF(width() - 4, height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QDateEdit::mousePressEvent(&press);
}

QString DatePicker::refusalMessage(const QString& typed)
{
    return QStringLiteral("\"%1\" is not a valid date.").arg(typed) + u'\r'
           + QStringLiteral("Please type the day, month and year, e.g. 01/01/2026.");
}

// Digits typed into the dropped calendar start a typed date in the picker.
// The calendar is made when it first drops down.
void DatePicker::watchCalendar()
{
    QCalendarWidget* calendar = calendarPopup() ? calendarWidget() : nullptr;
    if (!calendar || calendar == m_watched)
        return;
    m_watched = calendar;
    calendar->setDateEditEnabled(false);
    calendar->installEventFilter(this);
    for (QWidget* w : calendar->findChildren<QWidget*>())
        w->installEventFilter(this);
}

bool DatePicker::eventFilter(QObject* watched, QEvent* event)
{
    // Tab, Shift+Tab and the Alt letters in the dropped calendar: it closes
    // and the key does what it does in the window.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) && watched != this
        && passesThroughPopup(static_cast<QKeyEvent*>(event))) {
        if (event->type() == QEvent::KeyPress) {
            if (QCalendarWidget* calendar = calendarWidget())
                calendar->window()->hide();
            passOnFromPopup(this, static_cast<QKeyEvent*>(event));
        }
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress && watched != this && isDropKey(static_cast<QKeyEvent*>(event))) {
        if (QCalendarWidget* calendar = calendarWidget())
            calendar->window()->hide();
        return true;
    }
    if (event->type() == QEvent::KeyPress && watched != this) {
        const QChar c = typedCharacter(static_cast<QKeyEvent*>(event));
        if (!c.isNull() && isDigit(c)) {
            if (QCalendarWidget* calendar = calendarWidget())
                calendar->window()->hide();
            startTyping(true);
            typeKey(c);
            return true;
        }
    }
    return QDateEdit::eventFilter(watched, event);
}

bool DatePicker::event(QEvent* event)
{
    if (m_typing) {
        // A typed date is taken before the focus moves and before Enter or a
        // shortcut key (Save …) is handled, so the window's handlers already
        // see it.
        // Whether the focus really leaves is known only once it has left (a
        // calendar closing can announce a change that does not come), so a
        // text that is no date is refused then.
        if (event->type() == QEvent::FocusAboutToChange
            && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            takeTypedIfValid();
        else if (event->type() == QEvent::ShortcutOverride && endsTyping(static_cast<QKeyEvent*>(event))) {
            takeTypedIfValid();
            // A text that is no date holds the shortcut back: the key comes
            // to the picker, which refuses the text, and no command runs on
            // the date the picker had.
            if (m_typing && !isEditingKey(static_cast<QKeyEvent*>(event))) {
                event->accept();
                return true;
            }
        }
    }
    return QDateEdit::event(event);
}

void DatePicker::startTyping(bool fresh)
{
    if (m_typing)
        return;
    QLineEdit* edit = lineEdit();
    const bool wholeText = edit->hasSelectedText() && edit->selectedText() == edit->text();
    m_typing = true;
    if (fresh || wholeText || isNull())
        edit->setText(QString());
    m_asTyped = edit->text();
    m_typedText = m_asTyped;
}

// A key typed at the end of the text: the day is done after two digits (or
// one from 4 to 9), the month after two digits (or one from 2 to 9) or three
// letters, and the entry goes on to the next part by itself; a separator
// typed there is already in the text. Separators show as "/". Typed inside
// the text, a key goes in as it is. In the year every digit and separator
// goes in, so a text that is no day, month and four-digit year ("2024-06-30",
// "20240630", a fifth year digit) stays as typed and is refused, never read
// as another date.
void DatePicker::typeCharacter(QChar c)
{
    QLineEdit* edit = lineEdit();
    if (!isDigit(c) && !isLetter(c) && !isSeparator(c))
        return;
    const QString slash = QStringLiteral("/");
    const bool atEnd = !edit->hasSelectedText() && edit->cursorPosition() == edit->text().size();
    if (!atEnd) {
        edit->insert(isSeparator(c) ? slash : QString(c));
        return;
    }
    const QString text = edit->text();
    const int part = int(text.count(u'/'));
    const QString current = text.mid(text.lastIndexOf(u'/') + 1);
    if (isSeparator(c)) {
        if (!current.isEmpty())
            edit->insert(slash);
        return;
    }
    switch (part) {
    case 0:
        if (!isDigit(c)) {
            // A month name after the day's digits.
            if (!current.isEmpty()) {
                edit->insert(slash);
                typeCharacter(c);
            }
            return;
        }
        if (current.size() >= 2) {
            edit->insert(slash);
            typeCharacter(c);
            return;
        }
        edit->insert(QString(c));
        if (current.size() == 1 || c >= u'4')
            edit->insert(slash);
        return;
    case 1: {
        const bool named = !current.isEmpty() && isLetter(current.at(0));
        if (isDigit(c)) {
            if (named)
                return;
            if (current.size() >= 2) {
                edit->insert(slash);
                typeCharacter(c);
                return;
            }
            edit->insert(QString(c));
            if (current.size() == 1 || c >= u'2')
                edit->insert(slash);
            return;
        }
        if (!current.isEmpty() && !named)
            return;
        edit->insert(QString(c));
        if (current.size() == 2)
            edit->insert(slash);
        return;
    }
    default:
        if (isDigit(c))
            edit->insert(QString(c));
        return;
    }
}

void DatePicker::textEdited()
{
    m_asTyped = lineEdit()->text();
    m_typedText = m_asTyped;
}

void DatePicker::typeKey(QChar c)
{
    QLineEdit* edit = lineEdit();
    const bool atEnd = !edit->hasSelectedText() && edit->cursorPosition() == edit->text().size();
    typeCharacter(c);
    if (atEnd) {
        m_asTyped += c;
        m_typedText = edit->text();
    } else {
        textEdited();
    }
}

QDate DatePicker::acceptable(const QDate& d) const
{
    if (!d.isValid() || d < minimumDate() || d > maximumDate() || (m_nullable && d == minimumDate()))
        return {};
    return d;
}

// Shows the date held (the typed text gives way to it).
void DatePicker::showValue()
{
    setDate(date());
}

bool DatePicker::finishTyping(Refusal when)
{
    if (!m_typing)
        return true;
    // The text as the clerk left it: the edit itself may show the date again
    // by the time the focus has gone.
    const QString typed = m_typedText.trimmed();
    m_typing = false;
    if (typed.isEmpty()) {
        // Nothing typed: a nullable picker holds no date, any other keeps its date.
        if (m_nullable)
            setValue(QDate());
        showValue();
        return true;
    }
    const QDate d = acceptable(parseTypedDate(typed));
    if (d.isValid()) {
        setDate(d);
        showValue();
        return true;
    }
    showValue();
    const QString asTyped = m_asTyped.trimmed().isEmpty() ? typed : m_asTyped.trimmed();
    const QString prompt = refusalMessage(asTyped);
    const QString title = QStringLiteral("Validation Message");
    QPointer<DatePicker> self(this);
    const auto backToTheDate = [self] {
        if (self && self->isVisible() && self->isEnabled() && !self->hasFocus())
            self->setFocus(Qt::OtherFocusReason);
    };
    if (when == Refusal::ShowNow) {
        MsgBox(prompt, vbInformation, title);
        // Enter may have sent the focus on meanwhile.
        QTimer::singleShot(0, this, backToTheDate);
        return false;
    }
    // The focus is on its way elsewhere (a click): the message waits until it
    // got there, then the clerk is brought back to the date. No command of
    // the window runs meanwhile.
    m_refusalPending = true;
    QTimer::singleShot(0, this, [self, prompt, title, backToTheDate] {
        // Not after its window closed; a picker hidden as a grid's editor still says so.
        if (!self)
            return;
        if (!self->window()->isVisible()) {
            self->m_refusalPending = false;
            return;
        }
        MsgBox(prompt, vbInformation, title);
        if (self)
            self->m_refusalPending = false;
        backToTheDate();
    });
    return false;
}

void DatePicker::beginTyping(QChar first)
{
    startTyping(true);
    typeKey(first);
}

bool DatePicker::refusalPendingIn(const QWidget* scope)
{
    if (!scope)
        return false;
    for (const DatePicker* p : scope->findChildren<DatePicker*>())
        if (p->m_refusalPending)
            return true;
    return false;
}

bool DatePicker::commitTyping() { return finishTyping(Refusal::ShowNow); }

void DatePicker::takeTypedIfValid()
{
    if (!m_typing)
        return;
    const QString typed = m_typedText;
    if (typed.trimmed().isEmpty() || acceptable(parseTypedDate(typed)).isValid())
        finishTyping(Refusal::ShowNow);
}

void DatePicker::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    QLineEdit* edit = lineEdit();
    if (m_nullable && key == Qt::Key_Delete && mods == Qt::NoModifier) {
        m_typing = false;
        setValue(QDate());
        showValue();
        event->accept();
        return;
    }
    if (isEnter(key)) {
        finishTyping(Refusal::ShowNow);
        QDateEdit::keyPressEvent(event);
        edit->selectAll();
        return;
    }
    if (isDropKey(event)) {
        // The calendar drops as a press on the arrow drops it (the edit's
        // own keys for it drop it only now and then).
        dropDown();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        startTyping(false);
        edit->paste();
        textEdited();
        event->accept();
        return;
    }
    const QChar c = typedCharacter(event);
    if (!c.isNull()) {
        startTyping(false);
        typeKey(c);
        event->accept();
        return;
    }
    if ((key == Qt::Key_Backspace || key == Qt::Key_Delete) && mods == Qt::NoModifier) {
        startTyping(false);
        if (key == Qt::Key_Backspace)
            edit->backspace();
        else
            edit->del();
        textEdited();
        event->accept();
        return;
    }
    // Tab and Shift+Tab leave the picker as they leave a text box, a text
    // that is no date refused first.
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        focusNextPrevChild(key == Qt::Key_Tab && !(mods & Qt::ShiftModifier));
        event->accept();
        return;
    }
    if (m_typing && endsTyping(event) && !isEditingKey(event)) {
        // A command key held back from a text that is no date.
        finishTyping(Refusal::ShowNow);
        event->accept();
        return;
    }
    if (m_typing) {
        switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: event->accept(); return;  // no stepping through a half-typed date
        case Qt::Key_Escape: QDateEdit::keyPressEvent(event); return;
        default: {
            const QString before = edit->text();
            edit->event(event);
            if (edit->text() != before)
                textEdited();
            return;
        }
        }
    }
    // Left and Right go from day to month to year and back.
    if ((key == Qt::Key_Left || key == Qt::Key_Right) && mods == Qt::NoModifier && !isNull()) {
        const int at = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        int i = 0;
        while (i < 2 && at >= Parts[i + 1].start)
            ++i;
        i = std::clamp(i + (key == Qt::Key_Right ? 1 : -1), 0, 2);
        edit->setSelection(Parts[i].start, Parts[i].length);
        event->accept();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

void DatePicker::stepBy(int steps)
{
    if (m_typing || isNull() || steps == 0)
        return;
    // The part under the cursor steps: the day, the month or the year.
    const QLineEdit* edit = lineEdit();
    const int at = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    int i = 0;
    while (i < 2 && at >= Parts[i + 1].start)
        ++i;
    QDate d = date();
    switch (Parts[i].section) {
    case QDateTimeEdit::DaySection: d = d.addDays(steps); break;
    case QDateTimeEdit::MonthSection: d = d.addMonths(steps); break;
    default: d = d.addYears(steps); break;
    }
    if (acceptable(d).isValid())
        setDate(d);
    lineEdit()->setSelection(Parts[i].start, Parts[i].length);
}

QAbstractSpinBox::StepEnabled DatePicker::stepEnabled() const
{
    if (m_typing || isNull() || isReadOnly())
        return StepNone;
    return StepUpEnabled | StepDownEnabled;
}

void DatePicker::focusInEvent(QFocusEvent* event)
{
    if (m_typing) {
        // Back from the calendar or another window: the typed text stays.
        lineEdit()->event(event);
        QWidget::focusInEvent(event);
        return;
    }
    QDateEdit::focusInEvent(event);
    // Like a text box the picker comes in with its whole text selected, so
    // what is typed is a new date; a click puts the cursor where it fell.
    if (event->reason() != Qt::MouseFocusReason && event->reason() != Qt::PopupFocusReason)
        lineEdit()->selectAll();
}

void DatePicker::focusOutEvent(QFocusEvent* event)
{
    if (m_typing && !leavesPicker(event->reason())) {
        lineEdit()->event(event);
        QWidget::focusOutEvent(event);
        return;
    }
    finishTyping(Refusal::ShowLater);
    QDateEdit::focusOutEvent(event);
}

void DatePicker::mousePressEvent(QMouseEvent* event)
{
    // A press on the arrow drops the calendar on the date typed so far.
    takeTypedIfValid();
    watchCalendar();
    QDateEdit::mousePressEvent(event);
}

// Tab leaves the picker, as it leaves a text box; a text that is no date is
// refused first, as Enter refuses it, and the keyboard stays.
bool DatePicker::focusNextPrevChild(bool next)
{
    if (m_typing) {
        takeTypedIfValid();
        if (m_typing) {
            finishTyping(Refusal::ShowNow);
            return true;
        }
    }
    return QWidget::focusNextPrevChild(next);
}

QValidator::State DatePicker::validate(QString& input, int& pos) const
{
    if (m_typing)
        return QValidator::Intermediate;
    return QDateEdit::validate(input, pos);
}

void DatePicker::fixup(QString& input) const
{
    if (!m_typing)
        QDateEdit::fixup(input);
}

} // namespace vv::ui
