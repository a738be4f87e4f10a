#pragma once
// Renumbering a series: every document of one type and prefix gets a fresh,
// gap-free number in date order, and every copy of its number follows. A type
// stands for the document kinds of the definitions file whose type code is
// one of its codes; each kind is numbered by itself from the start number.
//
// Item documents (SP): their accounting voucher (File1), stock entry (SF1),
// batch movements (PrdEntDet) and bill-wise rows (AgA1, AgA2). Vouchers
// (File1): their bill-wise rows. The old prefix and the new one are one
// series (compared trimmed and without regard to case); the new prefix is
// stored as typed.
//
// A run reads the whole series first (ids, old prefixes and numbers) and
// then writes by id, all in one transaction on the year file: a failure
// rolls everything back and leaves every number as it was. No message from
// here; the progress is reported through a callback.

#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>
#include <vector>

namespace vv::db {
class Connection;
}

namespace vv::vouchers::renumber {

struct DocType {
    const char* text;    // the list entry
    int value;           // its item value
    QStringList codes;   // type codes of the definitions file
};
// The item-document types (values 1 to 6) and the voucher types (7 to 13).
const std::vector<DocType>& itemTypes();
const std::vector<DocType>& voucherTypes();

// The kinds whose type code (trimmed, any case) is among the codes, ascending.
std::vector<int> kindsOf(db::Connection& definitions, const QStringList& codes);

// The prefixes in use for the kinds in the year file (rows of every company
// and year), each once as stored (an empty one included), in order.
QStringList prefixes(db::Connection& year, const std::vector<int>& kinds, bool itemDocuments);

struct Run {
    int companyId = 0;
    int yearId = 0;
    std::vector<int> kinds;
    QString oldPrefix;    // as listed
    QString newPrefix;    // as typed
    qint64 startNo = 1;
    // Called before the first document of each kind (done 0, its count) and
    // after each document (done so far, count).
    std::function<void(int done, int count)> progress;
};

class RenumberError : public std::runtime_error {
public:
    RenumberError(const QString& description, int number)
        : std::runtime_error(description.toStdString()), m_description(description), m_number(number)
    {
    }
    const QString& description() const { return m_description; }
    int number() const { return m_number; }
    // "(ReNumber) " + description + " " + number
    QString message() const;

private:
    QString m_description;
    int m_number;
};

// A start number the run refuses: 0 (nothing typed) or one above the
// largest voucher number.
bool startNoRefused(const QString& typed);

// The runs; both throw RenumberError after rolling back, the vouchers' also
// when a number would pass the largest voucher number. They return the
// count of documents renumbered.
int renumberVouchers(db::Connection& year, const Run& run);
int renumberDocuments(db::Connection& year, const Run& run);

} // namespace vv::vouchers::renumber
