#include "utilities/integrity.h"

#include "common/context.h"
#include "common/liberrors.h"
#include "platform/db/connection.h"
#include "platform/db/savepoint.h"
#include "platform/db/transaction.h"
#include "platform/files/files.h"

#include <QProgressBar>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace vv::utilities {

namespace {

// One engine and the item-document kinds whose entries it examines.
struct EngineWalk {
    QString step;
    QString header;  // SF1 or File1
    QString lines;   // SF2 or File2
    QString key;     // SF1Id or File1Id
    int engnId;
    QString kinds;   // constant list of the SQL text
};

const EngineWalk kStockWalk{QStringLiteral("Checking stock entries"), QStringLiteral("SF1"), QStringLiteral("SF2"),
                            QStringLiteral("SF1Id"), 2, QStringLiteral("95, 93, 210, 96, 94, 92, 97")};

const EngineWalk kAccountWalk{
    QStringLiteral("Checking accounts entries"), QStringLiteral("File1"), QStringLiteral("File2"),
    QStringLiteral("File1Id"), 1,
    QStringLiteral("'2', '5', '7', '14', '87', '93', '108', '110', '112', '114', '116', '118', '120', '122', "
                   "'124', '135', '141', '142', '146', '148', '162', '163', '165', '186', '210', '224', '228', "
                   "'1', '6', '8', '13', '86', '92', '107', '109', '111', '113', '115', '117', '119', '121', "
                   "'123', '134', '150', '151', '170', '225', '229', '11', '80', '90', '96', '12', '81', '91', "
                   "'97'")};

void startBar(QProgressBar* pg, int count)
{
    if (!pg)
        return;
    pg->setMinimum(0);
    pg->setMaximum(count);
    pg->setValue(0);
}

// Removes an engine entry: its lines first, then its header.
void deleteEntry(db::Connection& cn, int engnId, qint64 entryId)
{
    if (engnId == 1) {
        cn.execute(QStringLiteral("Delete from File2 where File1Id = ?"), {entryId});
        cn.execute(QStringLiteral("Delete from File1 where File1Id = ?"), {entryId});
    } else if (engnId == 2) {
        cn.execute(QStringLiteral("Delete from SF2 where SF1Id = ?"), {entryId});
        cn.execute(QStringLiteral("Delete from SF1 where SF1Id = ?"), {entryId});
    }
}

// Failures met while a check's transaction was open, shown once it is over.
void showAll(const QString& step, const std::vector<ErrInfo>& errors)
{
    for (const ErrInfo& e : errors)
        showStepError(step, e);
}

// Runs each removal under a savepoint of one transaction: a failing entry is
// rolled back whole and reported, the others are committed together.
template <typename Remove>
void removeAll(db::Connection& cn, const QString& step, size_t count, Remove&& remove)
{
    std::vector<ErrInfo> errors;
    try {
        db::Transaction tx(cn);
        for (size_t i = 0; i < count; ++i) {
            try {
                db::Savepoint sp(cn, QStringLiteral("engine_entry"));
                remove(i);
                sp.commit();
            } catch (...) {
                errors.push_back(currentErrInfo());
            }
        }
        tx.commit();
    } catch (...) {
        errors.push_back(currentErrInfo());
    }
    showAll(step, errors);
}

// An entry whose link names a document that is gone loses its lines, itself
// and the link. Entries without a link are not the documents' and stay. The
// orphans are found with one query; a failure on one entry stops that entry
// only, so a half-removed entry is never left behind its link, and the next
// run takes it up again.
void checkEntries(const EngineWalk& walk, QProgressBar* pg, db::Connection* cn)
{
    if (!cn)
        return;
    db::Recordset orphans;
    qint64 count = 0;
    try {
        count = cn->query(QStringLiteral("Select Count(*) from %1 where NewId = ? and OldId = ? and DocId in (%2)")
                              .arg(walk.header, walk.kinds),
                          {ctx().gNewId, ctx().gYearId})
                    .field(0, 0)
                    .toInt();
        if (count == 0)
            return;
        orphans = cn->query(
            QStringLiteral("Select e.%1, m.MdlDefMId from %2 e join MdlsDefM m on m.MdlDefMId = "
                           "(Select l.MdlDefMId from MdlsDefM l where l.EngnFrTrnId = e.%1 and l.EngnId = ? "
                           "order by l.MdlDefMId limit 1) "
                           "where e.NewId = ? and e.OldId = ? and e.DocId in (%3) "
                           "and not exists (Select 1 from SP d where d.SPId = m.MdlFrTrnId and d.SPId > 0) "
                           "order by e.DocDate")
                .arg(walk.key, walk.header, walk.kinds),
            {walk.engnId, ctx().gNewId, ctx().gYearId});
    } catch (...) {
        showStepError(walk.step, currentErrInfo());
        return;
    }
    startBar(pg, int(count));
    if (!orphans.empty())
        removeAll(*cn, walk.step, orphans.size(), [&](size_t i) {
            const auto& row = orphans.rows()[i];
            deleteEntry(*cn, walk.engnId, row[0].toInt());
            cn->execute(QStringLiteral("Delete from MdlsDefM where MdlDefMId = ?"), {row[1]});
        });
    if (pg)
        pg->setValue(pg->maximum());
}

} // namespace

void ChkStkEntries(QProgressBar* pg, db::Connection* cnYear) { checkEntries(kStockWalk, pg, cnYear); }

void ChkActEntries(QProgressBar* pg, db::Connection* cnYear) { checkEntries(kAccountWalk, pg, cnYear); }

void ChkDupEntries(QProgressBar* pg, db::Connection* cnYear)
{
    const QString step = QStringLiteral("Checking duplicate entries");
    if (!cnYear)
        return;
    // The first link of a module, source row and engine stays; every later
    // one is a duplicate, found with one grouped query.
    db::Recordset dups;
    qint64 count = 0;
    try {
        count = cnYear->query(QStringLiteral("Select Count(*) from MdlsDefM")).field(0, 0).toInt();
        if (count == 0)
            return;
        dups = cnYear->query(QStringLiteral(
            "Select m.MdlDefMId, m.EngnId, m.EngnFrTrnId, "
            // An entry that a kept link (the first of its group) names must stay.
            "exists (Select 1 from MdlsDefM k where k.EngnFrTrnId = m.EngnFrTrnId and k.EngnId = m.EngnId "
            "and k.MdlDefMId = (Select Min(j.MdlDefMId) from MdlsDefM j where j.MdlId = k.MdlId "
            "and j.MdlFrTrnId = k.MdlFrTrnId and j.EngnId = k.EngnId)) "
            "from MdlsDefM m join (Select MdlId, MdlFrTrnId, EngnId, Min(MdlDefMId) as keep from MdlsDefM "
            "group by MdlId, MdlFrTrnId, EngnId having Count(*) > 1) g on g.MdlId = m.MdlId "
            "and g.MdlFrTrnId = m.MdlFrTrnId and g.EngnId = m.EngnId and m.MdlDefMId <> g.keep "
            // Links of other engines are left alone: only voucher and stock links are checked.
            "where m.EngnId in (1, 2) order by m.MdlFrTrnId, m.EngnId, m.MdlDefMId"));
    } catch (...) {
        showStepError(step, currentErrInfo());
        return;
    }
    startBar(pg, int(count));
    if (!dups.empty())
        removeAll(*cnYear, step, dups.size(), [&](size_t i) {
            const auto& r = dups.rows()[i];
            if (!r[3].toBool())
                deleteEntry(*cnYear, int(r[1].toInt()), r[2].toInt());
            cnYear->execute(QStringLiteral("Delete from MdlsDefM where MdlDefMId = ?"), {r[0]});
        });
    if (pg)
        pg->setValue(pg->maximum());
}

bool UpdCustomisation(int formDef1Id)
{
    // Opened before anything is touched: without the template nothing changes
    // and the caller hears why.
    db::Connection tpl(files::pathInFolder(ctx().gAppPath, QStringLiteral("VXDATS.MDB")));
    db::Connection* cn = ctx().gCnSet.get();
    if (!cn)
        return false;

    try {
        const db::Recordset rows = tpl.query(
            QStringLiteral("Select CtrlType, CtrlName, CtrlName2, CtrlLblName, Required, FontName, CtrlCaption, "
                           "CtrlAlign, CtrlTop, CtrlLeft, CtrlWidth, CtrlTabStop, CtrlDefault, CtrlValidation, "
                           "CtrlCompulsory from FormDef2 where FormDef1Id = ? order by FormDef2Id"),
            {formDef1Id});

        // Delete and copy commit together, so a copy that fails leaves the
        // company's customisation as it was.
        db::Transaction tx(*cn);
        cn->execute(QStringLiteral("Delete from FormDef2 where FormDef1Id = ?"), {formDef1Id});
        const auto textOrEmpty = [](const db::Value& v) { return v.isNull() ? db::Value(QString()) : v; };
        for (const auto& r : rows.rows()) {
            const qint64 nextId =
                cn->query(QStringLiteral("Select Max(FormDef2Id) from FormDef2")).field(0, 0).toInt() + 1;
            cn->execute(QStringLiteral("Insert into FormDef2 (FormDef2Id, FormDef1Id, CtrlType, CtrlName, CtrlName2, "
                                       "CtrlLblName, Required, FontName, CtrlCaption, CtrlAlign, CtrlTop, CtrlLeft, "
                                       "CtrlWidth, CtrlTabStop, CtrlDefault, CtrlValidation, CtrlCompulsory) "
                                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {nextId, formDef1Id, r[0], r[1], r[2], r[3], r[4], textOrEmpty(r[5]), r[6], r[7],
                         r[8].isNull() ? db::Value(0) : r[8], r[9], r[10], r[11], textOrEmpty(r[12]),
                         textOrEmpty(r[13]), textOrEmpty(r[14])});
        }
        tx.commit();
        return true;
    } catch (...) {
        showStepError(QStringLiteral("Updating customisation"), currentErrInfo());
        return false;
    }
}

} // namespace vv::utilities
