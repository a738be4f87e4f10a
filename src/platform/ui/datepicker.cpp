#include "platform/ui/datepicker.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace vv::ui {

namespace {
// Month names and digits of the C locale: English, whatever the machine says.
const QLocale& fixedLocale()
{
    static const QLocale c = QLocale::c();
    return c;
}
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

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent)
{
    setLocale(fixedLocale());
    setDisplayFormat(DisplayDateFormat);
    setCalendarPopup(true);
    setDate(QDate::currentDate());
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

void DatePicker::keyPressEvent(QKeyEvent* event)
{
    if (m_nullable && event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        setValue(QDate());
        event->accept();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

} // namespace vv::ui
