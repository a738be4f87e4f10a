#include "services/merge/vouchers.h"

#include "platform/db/error.h"
#include "services/merge/namemap.h"
#include "services/merge/transactions.h"
#include "services/vouchers/cashposting.h"
#include "services/vouchers/voucherposting.h"

#include <QFileInfo>
#include <QStringList>
#include <unordered_set>

namespace vv::merge {

namespace {

// Accounts and the header's cost centre are found within the company.
const NameTable kAct{QStringLiteral("ActMst"), QStringLiteral("ActId"), QStringLiteral("ActName"), true};
const NameTable kCost{QStringLiteral("CostMst"), QStringLiteral("CostId"), QStringLiteral("CostName"), true};

QString quoted(const QString& name) { return QLatin1Char('\'') + name + QLatin1Char('\''); }

// The kinds as the engine keeps them: text, bound as a JSON list.
QString kindList(const std::vector<int>& kinds)
{
    QStringList parts;
    for (const int k : kinds)
        parts << QLatin1Char('"') + QString::number(k) + QLatin1Char('"');
    return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}

struct SourceHeader {
    qint64 file1Id = 0;
    int docId = 0;
    QString docPref;
    qint64 docNo = 0;
    QDate docDate;
    qint64 actId = 0;
    QString actEffect;
    double amount = 0;
    QString docRmk, chqNo;
    QDate chqDate;
    qint64 drawnBank = 0, costId = 0;
    int linkId = 0;
};

} // namespace

const std::vector<VoucherGroup>& voucherGroups()
{
    static const std::vector<VoucherGroup> groups = {
        {QStringLiteral("Cash Deposit"), QStringLiteral("Cash Deposit Merged : "), {62}, true},
        {QStringLiteral("Cash Withdrawal"), QStringLiteral("Cash Withdrawal Merged : "), {63}, true},
        {QStringLiteral("Receipt Voucher"), QStringLiteral("Receipt Voucher Merged : "), {15, 67}, false},
        {QStringLiteral("Payment Voucher"), QStringLiteral("Payment Voucher Merged : "), {16, 68}, false},
        {QStringLiteral("Journal Voucher"), QStringLiteral("JV Merged : "), {64, 69}, false},
        {QStringLiteral("Debit Note"), QStringLiteral("Debit Note Voucher Merged : "), {65, 70}, false},
        {QStringLiteral("Credit Note"), QStringLiteral("Credit Note Merged : "), {66, 71}, false},
    };
    return groups;
}

qint64 mergeVouchers(MergeRun& run, MergeSource& src, db::Connection& year, db::Connection& mst, const OpenYear& open,
                     const VoucherGroup& group, maintenance::MaintenanceStep& step)
{
    maintenance::reachedMaintenanceStep(QStringLiteral("year File1 ") + group.caption);
    const NameMap accts(mst, run.target.companyId, src.masters(), kAct);
    const NameMap costs(mst, run.target.companyId, src.masters(), kCost);
    const QString file = QFileInfo(src.yearFile().path()).fileName();
    db::Connection& from = src.yearFile();

    // A document's accounting entry comes over with its document, not here.
    std::unordered_set<qint64> entries;
    from.scan(QStringLiteral("select EngnFrTrnId from MdlsDefM where MdlId = 20 and EngnId = 1"), {},
              [&](const db::Connection::RowView& r) {
                  entries.insert(r.integer(0));
                  return true;
              });

    std::vector<SourceHeader> heads;
    from.scan(QStringLiteral("select File1Id, DocId, DocPref, DocNo, DocDate, ActId, ActEffect, DocAmt, DocRmk, ChqNo, "
                             "ChqDate, DrawnBank, CostId, LinkId from File1 where NewId = ? and OldId = ? and "
                             "DocId in (select value from json_each(?)) and DocDate >= ? and DocDate <= ? "
                             "order by File1Id"),
              {run.sourceCompany, run.sourceYear, kindList(group.kinds), open.from, open.to},
              [&](const db::Connection::RowView& r) {
                  SourceHeader h;
                  h.file1Id = r.integer(0);
                  h.docId = static_cast<int>(r.integer(1));
                  h.docPref = r.text(2);
                  h.docNo = r.integer(3);
                  h.docDate = QDate::fromString(r.text(4).left(10), Qt::ISODate);
                  h.actId = r.integer(5);
                  h.actEffect = r.text(6).trimmed();
                  h.amount = r.real(7);
                  h.docRmk = r.text(8);
                  h.chqNo = r.text(9);
                  h.chqDate = QDate::fromString(r.text(10).left(10), Qt::ISODate);
                  h.drawnBank = r.integer(11);
                  h.costId = r.integer(12);
                  h.linkId = static_cast<int>(r.integer(13));
                  heads.push_back(h);
                  return true;
              });

    vouchers::Books books{year, mst, run.target.companyId, run.target.yearId, open.sttsId, run.target.locId,
                          run.target.userId, open.today, FinYear{open.from, open.to}};
    qint64 n = 0;
    const int total = static_cast<int>(heads.size());
    step.progress(0, total);
    for (int i = 0; i < total; ++i) {
        const SourceHeader& h = heads[static_cast<size_t>(i)];
        const auto advance = [&] { step.progress(i + 1, total); };
        if (entries.count(h.file1Id)) {
            advance();
            continue;
        }
        // The same kind and number with the same prefix, trimmed and upper-cased: already here.
        if (!year.query(QStringLiteral("select 1 from File1 where NewId = ? and OldId = ? and DocId = ? and "
                                       "upper(trim(DocPref)) = ? and DocNo = ? limit 1"),
                        {run.target.companyId, run.target.yearId, QString::number(h.docId), nameKey(h.docPref),
                         h.docNo})
                 .empty()) {
            advance();
            continue;
        }
        const QString what = group.caption + QLatin1Char(' ')
                             + (h.docPref.isEmpty() ? QString() : h.docPref + QLatin1Char('/'))
                             + QString::number(h.docNo) + QStringLiteral(" (") + file + QStringLiteral(", File1 ")
                             + QString::number(h.file1Id) + QStringLiteral("): ");
        QString refusal;
        // An account the company lacks refuses the voucher; a bank or cost centre it lacks stays 0.
        const auto account = [&](qint64 sourceId) {
            const qint64 id = accts.remap(sourceId);
            if (id == 0 && refusal.isEmpty())
                refusal = QStringLiteral("account ") + quoted(accts.sourceName(sourceId))
                          + QStringLiteral(" not found in this company.");
            return id;
        };
        try {
            if (group.cash) {
                vouchers::cash::CashVoucher v;
                v.docId = h.docId;
                v.docPref = h.docPref;
                v.docNo = h.docNo;
                v.docDate = h.docDate;
                v.bankActId = account(h.actId);
                v.amount = h.amount;
                v.docRmk = h.docRmk;
                v.chqNo = h.chqNo;
                v.costId = costs.remap(h.costId);
                from.scan(QStringLiteral("select Note, Nos from File4 where File1Id = ? order by File4Id"), {h.file1Id},
                          [&](const db::Connection::RowView& r) {
                              v.notes.push_back({r.text(0), r.real(1)});
                              return true;
                          });
                if (refusal.isEmpty())
                    vouchers::cash::save(books, v);
            } else {
                vouchers::Voucher v;
                v.docId = h.docId;
                v.docPref = h.docPref;
                v.docNo = h.docNo;
                v.docDate = h.docDate;
                v.actId = account(h.actId);
                v.actEffect = h.actEffect;
                v.amount = h.amount;
                v.docRmk = h.docRmk;
                v.chqNo = h.chqNo;
                v.chqDate = h.chqDate;
                v.drawnBank = accts.remap(h.drawnBank);
                v.costId = costs.remap(h.costId);
                v.linkId = h.linkId;
                // A personal line names its person in File3 and the account posted to in File2.
                from.scan(QStringLiteral("select l.ActId, l.Amt, (select p.PersId from File3 p where p.File2Id = "
                                         "l.File2Id order by p.File3Id limit 1) from File2 l where l.File1Id = ? "
                                         "order by l.File2Id"),
                          {h.file1Id}, [&](const db::Connection::RowView& r) {
                              vouchers::VoucherLine l;
                              const qint64 posted = account(r.integer(0));
                              if (!r.isNull(2) && r.integer(2) != 0) {
                                  l.lineActId = account(r.integer(2));
                                  l.underActId = posted;
                              } else {
                                  l.lineActId = posted;
                              }
                              l.amount = r.real(1);
                              v.lines.push_back(l);
                              return true;
                          });
                if (refusal.isEmpty())
                    vouchers::save(books, v, vouchers::NewItems::OnAccount);
            }
            if (refusal.isEmpty())
                ++n;
            else
                run.refusals << what + refusal;
        } catch (const vouchers::PostingError& e) {
            // Another workstation holding the file, or a transaction SQLite
            // ended, fails the whole year; anything else costs this voucher only.
            if (e.kind() == vouchers::PostingError::Kind::Busy || !year.inTransaction())
                throw;
            if (e.kind() != vouchers::PostingError::Kind::Refused)
                run.errors << QStringLiteral("(Validating 4th Part) ") + e.description() + QLatin1Char(' ')
                                  + QString::number(e.number()) + QLatin1Char(' ') + e.source();
            run.refusals << what + e.description();
        }
        advance();
    }
    return n;
}

} // namespace vv::merge
