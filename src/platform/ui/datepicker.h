#pragma once
// The date picker of the windows: shows its date as "dd/MMM/yyyy" with the
// English month names whatever the machine's language, and drops a calendar
// down. A picker made nullable can also hold no date (shown blank; the Delete
// key empties it), as the pickers with a tick box could.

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

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_nullable = false;
};

} // namespace vv::ui
