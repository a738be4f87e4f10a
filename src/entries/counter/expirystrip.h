#pragma once
// The strip of expiring stock along the counter window: the batches with
// stock whose expiry month lies from the current month to some months ahead,
// one message each, fed one character per tick into a 70-character window
// from the right. A tick is pure: the list is built beforehand, and only
// rebuilt when the settings change.

#include "platform/db/connection.h"

#include <QDate>
#include <QString>
#include <vector>

namespace vv::entries::counter {

inline constexpr int kStripWidth = 70;
inline const QString kNoMedicineText = QStringLiteral("No Medicine");

class ExpiryStrip {
public:
    ExpiryStrip() { setMessages({}); }
    // A new list: index at the first message, nothing fed, the window blank.
    void setMessages(std::vector<QString> messages);
    // Moves the strip on by one character and gives what it shows
    // ("No Medicine" without any message).
    QString tick();

    const QString& buffer() const { return m_buffer; }
    const std::vector<QString>& messages() const { return m_messages; }

private:
    std::vector<QString> m_messages;
    size_t m_index = 1;  // the next message, from 1
    QString m_current;
    int m_position = 0;
    QString m_buffer;
};

// A batch's message: name, batch, expiry month, stock and unit, then the 25
// blanks that part it from the next.
QString ExpiryMessage(const QString& productName, const QString& batchNo, const QDate& expiry, double stock,
                      const QString& unitName);

// "Expiring By:" and the month `months` ahead of today as "MMM/yyyy".
QString ExpiringCaption(const QDate& today, int months);

struct ExpStripArgs {
    int companyId = 0, yearId = 0, locationId = 1;
    QDate today;
    int months = 3;
};
// The messages of the batches expiring from today's month to the month
// `months` ahead, both whole, soonest first, with a closing balance above 0
// as of today (godown 1, the location); the balances of all of them in one
// grouped query.
std::vector<QString> BuildExpStrip(db::Connection& year, db::Connection& mst, const ExpStripArgs& args);

} // namespace vv::entries::counter
