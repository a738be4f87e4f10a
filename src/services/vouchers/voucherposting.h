#pragma once
// The posting service of the voucher windows: save, delete and load a voucher
// of kinds 67 to 71 and drive its bill-wise adjustment; the older kinds 15,
// 16, 64, 65 and 66 are saved under the rules of 67 to 71. No window and no
// message: refusals and failures are thrown as PostingError, whose message()
// is the text the window shows; the bill-wise dialogs that need the user are
// handed back to the window, which shows them after the commit.
//
// A save is one BEGIN IMMEDIATE on the year file holding the header, the
// lines, the personal detail, the source document's update and the bill-wise
// work that needs no user: the removal of accounts that left the voucher or
// changed side, and the shrink of an item whose amount fell below what others
// adjusted against it (under the bill-wise service's savepoint). Anything that
// fails rolls the whole save back. Called inside a transaction the caller
// holds (a merge), the save is a savepoint of it instead: a failure undoes
// only this voucher and leaves the caller's transaction open.

#include "common/libnum.h"
#include "services/vouchers/voucher.h"
#include "services/billwise/billwise.h"

#include <QDate>
#include <QString>
#include <limits>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vv::db {
class Connection;
class Transaction;
}

namespace vv::vouchers {

// The largest voucher number: the number boxes read a long integer.
inline constexpr qint64 kLargestVoucherNo = std::numeric_limits<qint32>::max();

// Where and by whom: the year and masters files of the open company.
struct Books {
    db::Connection& year;
    db::Connection& mst;
    int companyId = 0;
    int yearId = 0;
    QString sttsId = QStringLiteral("1");
    int locId = 1;
    int userId = 0;
    QDate today;  // the day of saving (cheque dates of vouchers without a cheque)
    FinYear finYear;  // the open year: a voucher is dated inside it

    // The working context's company, year, user and connections.
    static Books fromContext();
};

class PostingError : public std::runtime_error {
public:
    enum class Kind {
        Refused,       // the voucher cannot be saved as it stands; nothing written
        Busy,          // another workstation holds the file or took the same id
        NotCommitted,  // the commit failed
        Deleted,       // the voucher is gone (another user deleted it)
        Other          // any other failure; rolled back
    };
    enum class Step { Saving, Deleting, Loading };

    PostingError(Kind kind, Step step, const QString& description, int number = 0,
                 const QString& source = QString(), const QString& busyFile = QString());

    Kind kind() const { return m_kind; }
    Step step() const { return m_step; }
    const QString& description() const { return m_description; }
    int number() const { return m_number; }
    const QString& source() const { return m_source; }
    // The file another workstation held, when that was why (Busy).
    const QString& busyFile() const { return m_busyFile; }
    // The text the window shows.
    QString message() const;

private:
    Kind m_kind;
    Step m_step;
    QString m_description;
    int m_number;
    QString m_source;
    QString m_busyFile;
};

// One account's share of a voucher in the bill-wise adjustment.
struct Participant {
    qint64 actId = 0;
    QString ownEffect;   // the voucher's own effect on the account
    QString listEffect;  // the side of the items it may settle
    double amount = 0;   // summed over the voucher's lines of the account
};

// A bill-wise dialog the window must show after the commit.
struct BillwiseDialog {
    Participant who;
    billwise::LoadMode mode = billwise::LoadMode::New;  // PopGrid "1" or "2"
    billwise::DocIdentity doc;                           // what PopGrid takes
};

struct SaveResult {
    qint64 file1Id = 0;
    qint64 docNo = 0;          // the number stored (a taken number is replaced)
    bool renumbered = false;
    std::vector<BillwiseDialog> dialogs;  // in order
};

// Saves a new voucher (file1Id 0) or an edited one. A new voucher whose number
// is taken gets the largest number of its prefix plus one; an edited one keeps
// its File1Id, prefix and number. `v` takes the id and number stored. Refused,
// nothing written: a date outside the open year, an account not in the
// masters, an amount that is not a number or beyond ±kLargestFigure.
// How a new voucher's party accounts get their bill-wise items: the dialogs
// handed back to the window, or each whole amount on account inside the save.
enum class NewItems { Dialogs, OnAccount };
SaveResult save(const Books& b, Voucher& v, NewItems newItems = NewItems::Dialogs);

// Deletes the voucher with its bill-wise rows and its link, and resets its
// source document, in one transaction.
void remove(const Books& b, qint64 file1Id);

// A voucher as the windows show it.
struct ShownLine {
    VoucherLine line;
    QString code, name;            // of the line account
    double balance = 0;            // closing balance of the line account
    QString underCode, underName;  // personal lines
    double underBalance = 0;
    qint64 file2Id = 0, file3Id = 0;
};
struct ShownVoucher {
    Voucher v;
    QString actCode, actName;
    double actBalance = 0;   // the header account's closing balance
    QString bankCode, bankName;  // receipt: the drawn-on bank
    std::vector<ShownLine> lines;
    double total = 0;        // sum of the lines
};

// Reads the voucher; nullopt when there is none. Balances are closing ones
// at the voucher date for its cost centre (`selectedCostId` when it has none;
// 0 all), every account's in one query.
std::optional<ShownVoucher> load(const Books& b, qint64 file1Id, qint64 selectedCostId = 0);

// Numbers: the voucher of a kind with that prefix (trimmed, any case) and
// number, 0 when none; the largest number of the prefix plus one (1 for a new
// prefix; refused when the largest is kLargestVoucherNo); the prefix of the
// latest-dated voucher of the kind.
qint64 findByNumber(const Books& b, int docId, const QString& docPref, qint64 docNo);
qint64 nextNumber(const Books& b, int docId, const QString& docPref);
QString defaultPrefix(const Books& b, int docId);

// For the posting services of every voucher kind. Inside a catch block: the
// database's and the services' errors rethrown as a PostingError of the step,
// as the windows tell them apart. And a save's commit: one that fails is
// rolled back and thrown as NotCommitted.
[[noreturn]] void rethrowAsPostingError(PostingError::Step step);
void commitSave(std::optional<db::Transaction>& t);
// The locked period's hold on the voucher services: a voucher saved under a
// date inside it, or a stored one dated inside it that is changed or
// deleted, is refused (Refused, at `step`) for every user but the super user.
void refuseLocked(const Books& b, const QDate& day, PostingError::Step step);

// The bill-wise participants of a voucher: party accounts only, one per
// account and side, amounts summed, the header first where it takes part.
std::vector<Participant> participants(const Books& b, const Voucher& v);

// The identity PopGrid takes for a participant of a stored voucher.
billwise::DocIdentity identity(const Books& b, const Voucher& v, const Participant& p);

} // namespace vv::vouchers
