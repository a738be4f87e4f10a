#include "utilities/integrity.h"

#include "common/context.h"
#include "common/liberrors.h"
#include "platform/db/connection.h"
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

void stepBar(QProgressBar* pg)
{
    if (pg && pg->value() < pg->maximum())
        pg->setValue(pg->value() + 1);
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

// An entry whose link names a document that is gone loses its lines, itself
// and the link. Entries without a link are not the documents' and stay. A
// failure on one entry stops that entry only, so a half-removed entry is
// never left behind its link, and the next run takes it up again.
void checkEntries(const EngineWalk& walk, QProgressBar* pg, db::Connection* cn)
{
    if (!cn)
        return;
    db::Recordset entries;
    try {
        entries = cn->query(QStringLiteral("Select %1 from %2 where NewId = ? and OldId = ? and DocId in (%3) "
                                           "order by DocDate")
                                .arg(walk.key, walk.header, walk.kinds),
                            {ctx().gNewId, ctx().gYearId});
    } catch (...) {
        showStepError(walk.step, currentErrInfo());
        return;
    }
    if (entries.empty())
        return;
    startBar(pg, int(entries.size()));

    for (const auto& row : entries.rows()) {
        const qint64 entryId = row[0].toInt();
        try {
            const db::Recordset link = cn->query(
                QStringLiteral("Select MdlDefMId, MdlFrTrnId from MdlsDefM where EngnFrTrnId = ? and EngnId = ? "
                               "order by MdlDefMId limit 1"),
                {entryId, walk.engnId});
            if (!link.empty()) {
                const db::Recordset doc = cn->query(QStringLiteral("Select SPId from SP where SPId = ?"),
                                                    {link.field(0, 1)});
                const bool docExists = !doc.empty() && doc.field(0, 0).toDouble() > 0;
                if (!docExists) {
                    deleteEntry(*cn, walk.engnId, entryId);
                    cn->execute(QStringLiteral("Delete from MdlsDefM where MdlDefMId = ?"), {link.field(0, 0)});
                }
            }
        } catch (...) {
            showStepError(walk.step, currentErrInfo());
        }
        stepBar(pg);
    }
}

} // namespace

void ChkStkEntries(QProgressBar* pg, db::Connection* cnYear) { checkEntries(kStockWalk, pg, cnYear); }

void ChkActEntries(QProgressBar* pg, db::Connection* cnYear) { checkEntries(kAccountWalk, pg, cnYear); }

void ChkDupEntries(QProgressBar* pg, db::Connection* cnYear)
{
    const QString step = QStringLiteral("Checking duplicate entries");
    if (!cnYear)
        return;
    db::Recordset links;
    try {
        links = cnYear->query(QStringLiteral("Select MdlDefMId, MdlId, MdlFrTrnId, EngnId, EngnFrTrnId from MdlsDefM "
                                             "order by MdlFrTrnId, EngnId, MdlDefMId"));
    } catch (...) {
        showStepError(step, currentErrInfo());
        return;
    }
    if (links.empty())
        return;
    startBar(pg, int(links.size()));

    // The first link of a module, source row and engine stays; the engine
    // entries the kept links name must stay even when a later link names
    // them too.
    std::set<std::tuple<qint64, qint64, qint64>> groups;
    std::set<std::pair<qint64, qint64>> keptEntries;
    std::vector<bool> duplicate(links.size(), false);
    for (size_t i = 0; i < links.size(); ++i) {
        const auto& r = links.rows()[i];
        if (groups.insert({r[1].toInt(), r[2].toInt(), r[3].toInt()}).second)
            keptEntries.insert({r[3].toInt(), r[4].toInt()});
        else
            duplicate[i] = true;
    }

    for (size_t i = 0; i < links.size(); ++i) {
        if (duplicate[i]) {
            const auto& r = links.rows()[i];
            const qint64 engnId = r[3].toInt();
            const qint64 entryId = r[4].toInt();
            // Links of other engines are left alone: only voucher and stock links are checked.
            if (engnId != 1 && engnId != 2) {
                stepBar(pg);
                continue;
            }
            try {
                if (!keptEntries.count({engnId, entryId}))
                    deleteEntry(*cnYear, int(engnId), entryId);
                cnYear->execute(QStringLiteral("Delete from MdlsDefM where MdlDefMId = ?"), {r[0]});
            } catch (...) {
                showStepError(step, currentErrInfo());
            }
        }
        stepBar(pg);
    }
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
