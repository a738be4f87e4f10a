#pragma once
// The date picker of the windows: shows its date as "dd/MMM/yyyy" with the
// English month names whatever the machine's language, and drops a calendar
// down: by a click on its arrow, by F4, Alt+Down or Alt+Up (the same keys in
// the calendar close it; Esc closes it alone). A picker made nullable can also hold no date (shown blank; the Delete
// key empties it).
//
// Clerks type dates. Typing edits the picker's text like a text box: a key
// typed over the whole text (as it stands after Tab or Enter brought the focus
// in) starts a new date, and the entry moves on by itself from the day to the
// month to the year ("01012026" shows as 01/01/2026). The typed text becomes
// the date on Enter or when the focus leaves the picker; until then the picker
// keeps its date. A text that is no date is refused with a message, the
// picker keeps the date it had and takes the focus back.

#include <QDate>
#include <QDateEdit>
#include <QString>

namespace vv::ui {

inline const QString DisplayDateFormat = QStringLiteral("dd/MMM/yyyy");

// "05/Mar/2024"; empty for an invalid date.
QString formatDisplayDate(const QDate& date);
// Reads "05/Mar/2024" (also "05-Mar-2024", month names in any case); an
// invalid date when the text is not such a date.
QDate parseDisplayDate(const QString& text);
// Reads a date as a clerk types it: day, month and year with "/", "-", "."
// or a blank between them, the month as a number or as an English
// three-letter name in any case ("1/1/2026", "01-Jan-2026", "1.JAN.2026"), or
// eight digits ddmmyyyy ("01012026"). The year has four digits. An invalid
// date for anything else, and for a day the month does not have.
QDate parseTypedDate(const QString& text);

class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);

    // The date; an invalid date when the picker holds none.
    QDate value() const;
    // An invalid date empties a nullable picker and is ignored by any other.
    void setValue(const QDate& date);
    bool isNull() const;

    bool isNullable() const { return m_nullable; }
    void setNullable(bool nullable);

    void dropDown();
    // Up and Down (and the wheel) step the part of the date under the cursor.
    void stepBy(int steps) override;

    // The message shown when a typed text is refused.
    static QString refusalMessage(const QString& typed);

    // A key that opened the picker (a grid's date cell) starts a new typed date.
    void beginTyping(QChar first);
    // Takes the typed text as the date, as Enter does; false after the
    // refusal's message, the picker keeping its date.
    bool commitTyping();
    // A picker of the window (or MDI child window) left by a click with a
    // text that is no date, whose refusal is still to be shown: no command
    // of the window runs meanwhile.
    static bool refusalPendingIn(const QWidget* scope);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    StepEnabled stepEnabled() const override;

private:
    enum class Refusal { ShowNow, ShowLater };

    void watchCalendar();
    void startTyping(bool fresh);
    void typeCharacter(QChar c);
    // A key typed by the clerk: into the text as typeCharacter puts it, and
    // kept as typed for the refusal's message.
    void typeKey(QChar c);
    // The text edited otherwise (Backspace, Delete, a paste): what the
    // message quotes is the text as it now stands.
    void textEdited();
    // Takes the typed text as the date. A refused text puts the date back and
    // shows the message, now or once the focus has moved (then the picker
    // takes the focus back); false when refused.
    bool finishTyping(Refusal when);
    // Takes the typed text when it is a date; otherwise typing goes on.
    void takeTypedIfValid();
    QDate acceptable(const QDate& d) const;
    void showValue();

    bool m_nullable = false;
    bool m_typing = false;
    bool m_refusalPending = false;
    QString m_asTyped;    // the keys as the clerk typed them
    QString m_typedText;  // the text they made
    QObject* m_watched = nullptr;  // the calendar whose keys are watched
};

} // namespace vv::ui
