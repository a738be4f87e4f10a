#pragma once
// Re-posting of stored documents by the dated posting definitions: a
// document's voucher (found through its link, or made with a new link) takes
// the document total on the party, and its lines split the total by the
// definition in force on the document date into a main line on the
// document's own account and class lines for discount, taxes, charges and
// round-off; then the party's bill-wise adjustment is re-run without a
// dialog. Pattis use the same voucher, line and bill-wise steps.
//
// Everything here writes inside the caller's transaction on the year file and
// throws on a failure; nothing shows a message. Ids are the largest stored
// plus one, read once in the transaction and counted up.

#include "platform/db/connection.h"
#include "services/settings/postingdefs.h"

#include <QDate>
#include <QString>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace vv::maintenance {

// "1" for a kind on the sales side (the party is debited), "2" on the
// purchase side; nothing for a kind on neither.
std::optional<QString> partySide(int docId);

// Posting tags of the voucher lines (File2.ChqNo).
namespace tag {
inline const QString Main = QString();
inline const QString Discount = QStringLiteral("6");
inline const QString Tax1 = QStringLiteral("7");
inline const QString Tax2 = QStringLiteral("22");
inline const QString Add = QStringLiteral("8");
inline const QString Less = QStringLiteral("9");
inline const QString RoundOff = QStringLiteral("17");
} // namespace tag

inline constexpr qint64 kRoundOffAccount = 26;

// A voucher line before it is written.
struct PostLine {
    qint64 actId = 0;
    QString effect;
    double amount = 0;
    QString tag;
    qint64 grpId = -1;  // -1: the account's group from the masters
    bool operator==(const PostLine&) const = default;
};

// A recalculated document: its header and the amounts of its pass.
struct RepostDoc {
    qint64 spId = 0;
    int docId = 0;
    QString docPref;
    qint64 docNo = 0;
    QString docDate;  // as stored
    qint64 grp1Id = 0, act1Id = 0, act2Id = 0;
    QString docRmk;
    int dueDays = 0;
    qint64 locId = 1, costId = 0;  // the document's, for a new voucher
    double sumN = 0, sumD = 0, sumT1 = 0, sumT2 = 0;
    double discVal = 0, h1 = 0, h2 = 0, addOthVal = 0, lessOthVal = 0, roundUp = 0;
    double total = 0;  // T
};

// The voucher lines of a document by the definitions (no writing): the main
// line first, then discount, VAT, CST, add and less charges and round-off.
std::vector<PostLine> splitLines(const RepostDoc& d, const settings::PostingDefinitions& defs);

// What a re-posting needs of the working context, read before the transaction.
struct PostContext {
    int companyId = 0, yearId = 0, locId = 1;
    QString engnDat;
    QDate today;
};

class Poster {
public:
    Poster(db::Connection& year, db::Connection& mst, PostContext c, const settings::PostingDefinitions& defs);

    // The whole re-posting of one recalculated document.
    void repost(const RepostDoc& d);
    // Reads the lines of these documents' linked vouchers in one go, for
    // their re-posting next; each voucher's lines are used once, and a
    // voucher passed again reads its lines afresh.
    void readLines(std::span<const RepostDoc> docs);

    // The steps, for the patti pass.
    struct VoucherHead {
        int docId = 0;
        QString docPref;
        qint64 docNo = 0;
        QString docDate;
        qint64 grpId = 0, actId = 0;
        QString effect;
        double amount = 0;
        QString docRmk;
        // A new voucher stands at its document's location and cost centre,
        // as every voucher writer places it, so that the books of a location
        // or a cost centre find it.
        qint64 locId = 1, costId = 0;
    };
    // The voucher linked from (module, source): its amount set, or a new
    // voucher and link. Returns the voucher id.
    qint64 voucher(int module, qint64 sourceId, const VoucherHead& h);
    // Every line of the voucher deleted and these written with new ids.
    void writeLines(qint64 file1Id, const std::vector<PostLine>& lines);
    // The party's bill-wise adjustment re-run: shrunk when the amount fell
    // below what others adjusted against it, else adjusted oldest first.
    void readjust(int docId, const QString& docPref, qint64 docNo, const QString& docDate, int dueDays,
                  qint64 actId, const QString& ownEffect, qint64 file1Id, double amount);
    // The account takes part in bill-wise adjustment.
    bool billwiseParty(qint64 actId);
    const settings::PostingDefinitions& definitions() const { return m_defs; }

private:
    struct Account {
        qint64 grpId = 0;
        QString grpType;
        QString name;
        bool found = false;
    };
    const Account& account(qint64 actId);
    struct Held {
        qint64 file1Id = 0;
        std::optional<double> amount;  // the voucher's DocAmt; nothing when its row is missing
    };
    Held* link(int module, qint64 sourceId);
    // A stored line: what it moves on the day totals.
    struct HeldLine {
        qint64 file2Id = 0;
        std::optional<qint64> actId;
        QString effect;
        std::optional<double> amount;
    };
    static HeldLine heldLine(const db::Connection::RowView& r, int from);
    std::vector<HeldLine> heldLines(qint64 file1Id);
    static bool sameMoves(const std::vector<HeldLine>& held, const std::vector<PostLine>& lines);
    // Sets the next line id when none is set yet.
    void nextLineId(qint64 file1Id);
    // The voucher's lines written again where they stand when they move the
    // same; false (nothing written) otherwise.
    bool rewriteInPlace(qint64 file1Id, const std::vector<HeldLine>& held, const std::vector<PostLine>& lines);
    // Appends these lines to the voucher, each with a new id.
    void insertLines(qint64 file1Id, const std::vector<PostLine>& lines);

    db::Connection& m_year;
    db::Connection& m_mst;
    PostContext m_c;
    const settings::PostingDefinitions& m_defs;
    std::map<qint64, Account> m_accounts;
    std::map<qint64, std::vector<HeldLine>> m_heldLines;  // File1Id: its lines as read ahead
    std::optional<std::map<std::pair<int, qint64>, Held>> m_links;
    qint64 m_nextFile1 = 0, m_nextFile2 = 0, m_nextLink = 0;
};

// A stored date text ("yyyy-MM-dd", maybe with a time) as a date.
QDate storedDate(const QString& text);

} // namespace vv::maintenance
