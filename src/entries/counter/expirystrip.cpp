/*
 * Builds the messages about stocked batches that expire soon and scrolls them through a strip of
 * fixed width. BuildExpStrip picks the batches and words each through ExpiryMessage; the list goes
 * to setMessages, and each tick then moves the strip on by one character. The place in the list
 * and in the current message is kept between ticks, so the speed depends on how often tick is
 * called.
 */
#include "entries/counter/expirystrip.h"

#include "common/libnum.h"
#include "services/batches/batches.h"
#include "services/servicecommon.h"

#include <QLocale>
#include <algorithm>
#include <map>

namespace vv::entries::counter {

// Everything is reset together, so a new list starts with its first message on a blank strip.
// m_index counts from 1 and names the message to load next.
void ExpiryStrip::setMessages(std::vector<QString> messages)
{
    m_messages = std::move(messages);
    m_index = 1;
    m_current.clear();
    m_position = 0;
    m_buffer = QString(kStripWidth, u' ');
}

// One character leaves on the left and one enters on the right, which keeps the width constant.
// With the messages AB and C, successive ticks bring in A, B, C and then A again.
QString ExpiryStrip::tick()
{
    if (m_messages.empty())
        return kNoMedicineText;
    // This also holds right after setMessages, when the position and the length of the empty
    // current text are both 0, and so the first message gets loaded.
    if (m_position == m_current.size())
        m_position = 0;
    if (m_position == 0) {
        if (m_index > m_messages.size())
            m_index = 1;
        m_current = m_messages[m_index - 1];
        ++m_index;
    }
    // An empty message has no character to bring in. The position stays 0, so the next tick loads
    // the message after it.
    if (m_current.isEmpty())
        return m_buffer;
    ++m_position;
    m_buffer = m_buffer.mid(1) + m_current.at(m_position - 1);
    return m_buffer;
}

// The trailing spaces part this message from the next one, as the strip runs them together without
// a break.
QString ExpiryMessage(const QString& productName, const QString& batchNo, const QDate& expiry, double stock,
                      const QString& unitName)
{
    return productName + QStringLiteral(" (Batch No.:") + batchNo + QStringLiteral(", Exp.Date:")
           + QLocale::c().toString(expiry, QStringLiteral("MMM/yyyy")) + QStringLiteral(", Stock:")
           + FmtNum(stock, 2) + QStringLiteral(" ") + unitName + QStringLiteral(")") + QString(25, u' ');
}

// Uses the same addMonths step as BuildExpStrip, so the month shown is the last one it includes.
QString ExpiringCaption(const QDate& today, int months)
{
    return QStringLiteral("Expiring By:") + QLocale::c().toString(today.addMonths(months), QStringLiteral("MMM/yyyy"));
}

std::vector<QString> BuildExpStrip(db::Connection& year, db::Connection& mst, const ExpStripArgs& a)
{
    // Year and month become one comparable number: from 20 November 2025 with 3 months the range
    // is 202511 to 202602. The day plays no part, so a batch that expired on 5 November is still
    // included.
    const int first = a.today.year() * 100 + a.today.month();
    const QDate endMonth = a.today.addMonths(a.months);
    const int last = endMonth.year() * 100 + endMonth.month();
    // The batch headers of the company: their expiry is text in more than
    // one form, so the month test is ours.
    struct Batch {
        long id = 0, prdId = 0;
        QString no;
        QDate expiry;
    };
    std::vector<Batch> due;
    // RgEntNo supplies the batch number and RgPgNo the expiry text; a batch whose expiry cannot be
    // read is passed over.
    year.forEach(QStringLiteral("Select PrdEntId, PrdId, RgEntNo, RgPgNo from PrdEnt where NewId = ?"), {a.companyId},
                 [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                     const QDate e = services::batches::parseExpiry(r[3].isNull() ? QString() : r[3].toString());
                     if (!e.isValid())
                         return true;
                     const int month = e.year() * 100 + e.month();
                     if (month >= first && month <= last)
                         due.push_back({long(r[0].toInt()), long(r[1].toInt()),
                                        r[2].isNull() ? QString() : r[2].toString(), e});
                     return true;
                 });
    if (due.empty())
        return {};
    // Earliest expiry comes first in the strip, and batches with the same date keep the order they
    // were read in.
    std::stable_sort(due.begin(), due.end(), [](const Batch& l, const Batch& r) { return l.expiry < r.expiry; });

    std::vector<long> ids, products;
    for (const Batch& b : due) {
        ids.push_back(b.id);
        products.push_back(b.prdId);
    }
    std::map<long, double> balance;
    const services::batches::BatchScope scope{a.companyId, a.yearId, 1, a.locationId, 0};
    for (const auto& b : services::batches::balancesOfBatches(year, mst, scope, ids, a.today))
        balance[b.batchId] = b.parts.balance();
    struct Prd {
        QString name, unit;
    };
    std::map<long, Prd> prd;
    std::sort(products.begin(), products.end());
    // unique removes neighbouring repeats only, so the sort has to come before it.
    products.erase(std::unique(products.begin(), products.end()), products.end());
    // The left join keeps a product whose unit is not found; its unit name is then empty.
    mst.forEach(QStringLiteral("Select p.PrdId, p.PrdName, u.UnitSName from PrdMst p left join UnitMst u on "
                               "u.UnitId = p.PrdUnit1Id where p.PrdId in (Select value from json_each(?))"),
                {services::idList(products)}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                    prd[long(r[0].toInt())] = {r[1].isNull() ? QString() : r[1].toString(),
                                               r[2].isNull() ? QString() : r[2].toString()};
                    return true;
                });
    std::vector<QString> messages;
    for (const Batch& b : due) {
        const auto it = balance.find(b.id);
        const double stock = it == balance.end() ? 0 : it->second;
        // A batch without a balance entry counts as 0 and is dropped like one that is sold out or
        // negative.
        if (stock <= 0)
            continue;
        const Prd& p = prd[b.prdId];
        messages.push_back(ExpiryMessage(p.name, b.no, b.expiry, stock, p.unit));
    }
    return messages;
}

} // namespace vv::entries::counter
