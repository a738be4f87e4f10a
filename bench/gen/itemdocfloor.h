#pragma once
// The item-document benchmarks' timing loops and their floors' pieces: the
// statements SQLite itself runs to write the rows the writer writes (the
// header SP, its lines SPDet, the stock entry SF1/SF2, batches PrdEnt and
// their rows PrdEntDet, the voucher File1/File2 and the links MdlsDefM), the
// values of the rows every kind writes alike, and the next id of a table.

#include "gen/paired.h"
#include "gen/rawyear.h"
#include "services/itemdocs/itemdoc.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/writer.h"

#include <benchmark/benchmark.h>
#include <functional>

namespace vv::bench {

inline constexpr const char* kSpInsert =
    "INSERT INTO SP (SPId, DocPref, DocNo, NewId, OldId, SttsId, LocId, GdnId, SManId, DocId, DocDate, Grp1Id, "
    "Act1Id, Grp2Id, Act2Id, CNTId, DueDays, DcNo, DcDate, PONo, PODate, DispThrough, DispDocNo, DispDocDate, "
    "Destination, TermsDelevary, BillNo, BillDate, DiscRate, DiscVal, STaxRate, STaxVal, SurRate, SurVal, TOTRate, "
    "TOTVal, AddOthRate, AddOthVal, LessOthRate, LessOthVal, STaxType, AmtRct, LinkId, RoundUp, IssDate, IssTime, "
    "RemvDate, RemvTime, DocRmk, File1Id, VehNo, LRNo, LRDate, FreightType, FreightVal, TPTName, UpStk, DCGRN, "
    "UserId, CostId, SpExt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
inline constexpr const char* kSpDetInsert =
    "INSERT INTO SPDet (SpDetId, SpId, SrNo, PrdId, Qty, UnitId, Rate, BasQty, BasRate, MRPRate, RetlCode, "
    "Disc1Rate, Disc1Val, Disc2Rate, Disc2Val, ExRate, ExPUnit, RgEntNo, RgPgNo, PrdExt3, PrdExt4, PrdExt5, Qty1, "
    "Qty2, Qty3, Qty4, SpDetExt, PGdnId, ExumRate, SalRate, LnkDocNo, LnkTrnId, AddOnFG, AddOth, LessOth, "
    "Disc3Rate, Disc3Val, ExVal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
inline constexpr const char* kSf1Insert =
    "INSERT INTO SF1 (SF1Id, DocPrefix, DocNo, NewId, OldId, SManId, LocId, UserId, GdnId, CostId, DocId, "
    "DocDate, PartyId, LinkId, SttsId, SF1Ext) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
// The stock line with its free quantity (Qty1); kSf2InsertNoFree without.
inline constexpr const char* kSf2Insert =
    "INSERT INTO SF2 (SF2Id, SF1Id, SrNo, PrdId, Qty, UnitId, Rate, SF2Ext, BasQty, BasRate, PGdnId, Qty1) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
inline constexpr const char* kSf2InsertNoFree =
    "INSERT INTO SF2 (SF2Id, SF1Id, SrNo, PrdId, Qty, UnitId, Rate, SF2Ext, BasQty, BasRate, PGdnId) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
inline constexpr const char* kBatchInsert =
    "INSERT INTO PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo, PrdExt3, PrdExt4, PrdExt5) "
    "VALUES (?, ?, ?, ?, ?, '', '', '')";
// A batch row of a document line, its kind (DocId) before its ids.
inline constexpr const char* kBatchRowInsert =
    "INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, SpDetId, SF1Id, SF2Id, "
    "DocDate, DocPref, DocNo, PrdQty, UnitId, PrdRate, BasQty, BasRate, Qty1, Qty2, Qty3, Rate1, Rate2, MRPRate, "
    "CostId, UserId, Ext) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
// The same with its kind after its ids and its rate before its unit.
inline constexpr const char* kBatchRowInsertIdsFirst =
    "INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, SpId, SpDetId, SF1Id, SF2Id, DocId, "
    "DocDate, DocPref, DocNo, PrdQty, PrdRate, UnitId, BasQty, BasRate, Qty1, Qty2, Qty3, Rate1, Rate2, MRPRate, "
    "CostId, UserId, Ext) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
inline constexpr const char* kFile1Insert =
    "INSERT INTO File1 (File1Id, DocPref, DocNo, NewId, OldId, SttsId, LocId, UserId, SManId, DocDate, DocTime, "
    "DocId, GrpId, ActId, ActEffect, DocAmt, DocRmk, ChqNo, ChqDate, DrawnBank, LnId, LinkId, CostId, File1Ext) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
inline constexpr const char* kFile2Insert =
    "INSERT INTO File2 (File2Id, File1Id, GrpId, ActId, ActEffect, Amt, ChqNo, ChqDate, DrawnBank, DocRmk, "
    "File2Ext, ACostId) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
inline constexpr const char* kLinkInsert =
    "INSERT INTO MdlsDefM (MdlDefMId, MdlId, MdlEntType, MdlFrDate, MdlToDate, MdlFrTrnId, MdlToTrnId, EngnId, "
    "EngnDat, EngnEntType, EngnFrTrnId, EngnToTrnId) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// The statement giving the next free `column` of `table`.
inline sqlite3_stmt* prepareNextId(RawYear& raw, const char* column, const char* table)
{
    return raw.prepare(QStringLiteral("SELECT coalesce(max(%1), 0) + 1 FROM %2")
                           .arg(QLatin1String(column), QLatin1String(table))
                           .toUtf8()
                           .constData());
}

// The next free ids of a document's rows, read inside the floor's transaction.
struct FloorIds {
    qint64 sp = 0, det = 0, sf1 = 0, sf2 = 0, batch = 0, row = 0, file1 = 0, file2 = 0, link = 0;
};

// A floor's statements on `raw`: the next ids and the inserts of an item
// document's rows, the stock line's and the batch row's as the kind writes
// them.
class FloorStatements {
public:
    explicit FloorStatements(RawYear& raw, const char* batchRowInsert = kBatchRowInsert,
                             const char* sf2Insert = kSf2Insert)
        : m_raw(raw)
    {
        nextSp = prepareNextId(raw, "SPId", "SP");
        nextDet = prepareNextId(raw, "SpDetId", "SPDet");
        nextSf1 = prepareNextId(raw, "SF1Id", "SF1");
        nextSf2 = prepareNextId(raw, "SF2Id", "SF2");
        nextBatch = prepareNextId(raw, "PrdEntId", "PrdEnt");
        nextRow = prepareNextId(raw, "PrdEntDetId", "PrdEntDet");
        nextFile1 = prepareNextId(raw, "File1Id", "File1");
        nextFile2 = prepareNextId(raw, "File2Id", "File2");
        nextLink = prepareNextId(raw, "MdlDefMId", "MdlsDefM");
        sp = raw.prepare(kSpInsert);
        det = raw.prepare(kSpDetInsert);
        sf1 = raw.prepare(kSf1Insert);
        sf2 = raw.prepare(sf2Insert);
        batch = raw.prepare(kBatchInsert);
        row = raw.prepare(batchRowInsert);
        file1 = raw.prepare(kFile1Insert);
        file2 = raw.prepare(kFile2Insert);
        link = raw.prepare(kLinkInsert);
    }
    // BEGIN IMMEDIATE, then the next ids in turn: the header's, its lines',
    // the stock entry's and its lines', the new batches' (when `batches`),
    // the batch rows', the voucher's and its lines' (when `voucher`) and the
    // links'; those not read are 0. `stepAll`: each read by RawYear::runAll.
    FloorIds begin(bool batches, bool voucher, bool stepAll = false)
    {
        const auto next = [&](sqlite3_stmt* s) { return stepAll ? m_raw.runAll(s, {}) : m_raw.run(s, {}); };
        FloorIds id;
        m_raw.exec("BEGIN IMMEDIATE");
        id.sp = next(nextSp);
        id.det = next(nextDet);
        id.sf1 = next(nextSf1);
        id.sf2 = next(nextSf2);
        if (batches)
            id.batch = next(nextBatch);
        id.row = next(nextRow);
        if (voucher) {
            id.file1 = next(nextFile1);
            id.file2 = next(nextFile2);
        }
        id.link = next(nextLink);
        return id;
    }
    // The document's rows taken out again in one transaction: its lines,
    // its batch rows of kind `docId`, its stock entry, its voucher (when
    // `voucher`), its `links` links from id.link on and its header; `last`
    // (when given) runs before the commit.
    void remove(const FloorIds& id, int docId, bool voucher, int links, const QString& last = {})
    {
        m_raw.exec("BEGIN IMMEDIATE");
        m_raw.exec(QStringLiteral("DELETE FROM SPDet WHERE SpId = %1").arg(id.sp));
        m_raw.exec(QStringLiteral("DELETE FROM PrdEntDet WHERE SpId = %1 AND DocId = %2").arg(id.sp).arg(docId));
        m_raw.exec(QStringLiteral("DELETE FROM SF2 WHERE SF1Id = %1").arg(id.sf1));
        m_raw.exec(QStringLiteral("DELETE FROM SF1 WHERE SF1Id = %1").arg(id.sf1));
        if (voucher) {
            m_raw.exec(QStringLiteral("DELETE FROM File2 WHERE File1Id = %1").arg(id.file1));
            m_raw.exec(QStringLiteral("DELETE FROM File1 WHERE File1Id = %1").arg(id.file1));
        }
        if (links == 1)
            m_raw.exec(QStringLiteral("DELETE FROM MdlsDefM WHERE MdlDefMId = %1").arg(id.link));
        else
            m_raw.exec(QStringLiteral("DELETE FROM MdlsDefM WHERE MdlDefMId IN (%1, %2)").arg(id.link).arg(id.link + 1));
        m_raw.exec(QStringLiteral("DELETE FROM SP WHERE SPId = %1").arg(id.sp));
        if (!last.isEmpty())
            m_raw.exec(last);
        m_raw.exec("COMMIT");
    }

    sqlite3_stmt *sp, *det, *sf1, *sf2, *batch, *row, *file1, *file2, *link;

private:
    RawYear& m_raw;
    sqlite3_stmt *nextSp, *nextDet, *nextSf1, *nextSf2, *nextBatch, *nextRow, *nextFile1, *nextFile2, *nextLink;
};

// The header's values for kSpInsert: the document's own fields, dated on
// its date throughout, under party group 100 and the kind's account
// (`grp2`, `act2`), with its voucher `file1Id` (0 without one).
inline db::Params spRow(const itemdocs::ItemDoc& d, qint64 spId, qint64 grp2, qint64 act2, qint64 file1Id)
{
    const QString date = d.DocDate.toString(Qt::ISODate);
    return {spId, d.DocPref, d.DocNo, d.NewId, d.OldId, d.SttsId, d.LocId, d.GdnId, 0, d.DocId, date, 100,
            d.Act1Id, grp2, act2, d.CNTId, d.DueDays, d.DcNo, date, QString(), date, QString(), QString(), date,
            QString(), QString(), d.BillNo, date, d.DiscRate, d.DiscVal, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
            0.0, 0.0, d.STaxType, 0.0, 0, 0.0, date, d.IssTime, date, d.RemvTime, QString(), file1Id, QString(),
            QString(), date, d.FreightType, 0.0, QString(), d.UpStk, 0, d.UserId, d.CostId, QString()};
}

// The stock entry's values for kSf1Insert, for `party` (0 for none).
inline db::Params sf1Row(const itemdocs::ItemDoc& d, qint64 sf1Id, qint64 party)
{
    return {sf1Id, d.DocPref, d.DocNo, d.NewId, d.OldId, 0, d.LocId, d.UserId, d.GdnId, d.CostId, d.DocId,
            d.DocDate.toString(Qt::ISODate), party, 0, 1, QString()};
}

// The voucher's values for kFile1Insert: the party's side (`effect` "1"
// debit, "2" credit) of the document's net amount.
inline db::Params file1Row(const itemdocs::ItemDoc& d, qint64 file1Id, const QString& effect)
{
    const QString date = d.DocDate.toString(Qt::ISODate);
    return {file1Id, d.DocPref, d.DocNo, d.NewId, d.OldId, d.SttsId, d.LocId, d.UserId, 0, date,
            QStringLiteral("00:00"), QString::number(d.DocId), 100, d.Act1Id, effect, d.netAmount, QString(),
            QString(), date, 0, 0, 0, d.CostId, QString()};
}

// A voucher line's values for kFile2Insert.
inline db::Params file2Row(const itemdocs::ItemDoc& d, qint64 file2Id, qint64 file1Id, qint64 grp, qint64 act,
                           const QString& effect, double amount)
{
    return {file2Id, file1Id, grp, act, effect, amount, QString(), d.DocDate.toString(Qt::ISODate), 0, QString(),
            QString(), d.CostId};
}

// A link's values for kLinkInsert: module `module`'s document `spId` to
// engine `engine`'s entry `entry` (1 the voucher, 2 the stock entry).
inline db::Params linkRow(const itemdocs::ItemDoc& d, qint64 linkId, int module, qint64 spId, int engine, qint64 entry)
{
    const QString date = d.DocDate.toString(Qt::ISODate);
    return {linkId, module, QStringLiteral("1"), date, date, spId, spId, engine, QStringLiteral("FY042003.MDB"),
            QStringLiteral("1"), entry, entry};
}

// Timed saves of the document, each taken out again untimed (by `undo` when
// given, else by the writer's delete) so the year stays as generated.
inline void timeSaves(benchmark::State& state, itemdocs::ItemDocWriter& w, const itemdocs::ItemDoc& d,
                      const itemdocs::DocProfile& profile, const std::function<void(qint64)>& undo = {})
{
    for (auto _ : state) {
        const itemdocs::SaveResult r = w.save(d, profile);
        if (!r.ok()) {
            state.SkipWithError(r.message.toStdString().c_str());
            break;
        }
        state.PauseTiming();
        if (undo)
            undo(r.SPId);
        else
            w.remove(r.SPId, profile);
        state.ResumeTiming();
    }
}

// Timed writes of a floor (write(), undo()), each taken out again untimed.
template <class Floor>
void timeFloor(benchmark::State& state, Floor& floor)
{
    for (auto _ : state) {
        floor.write();
        state.PauseTiming();
        floor.undo();
        state.ResumeTiming();
    }
}

// The save and its floor in turn within one benchmark (gen/paired.h): the
// save's wall time, with the floor's and both CPU times as counters.
template <class Floor>
void timePaired(benchmark::State& state, itemdocs::ItemDocWriter& w, const itemdocs::ItemDoc& d,
                const itemdocs::DocProfile& profile, Floor& floor)
{
    // A few rounds untimed, so both sides start with their pages in memory.
    for (int i = 0; i < 3; ++i) {
        const itemdocs::SaveResult r = w.save(d, profile);
        if (r.ok())
            w.remove(r.SPId, profile);
        floor.write();
        floor.undo();
    }
    PairedTimes times;
    itemdocs::SaveResult r;
    for (auto _ : state) {
        const bool ok = times.round(
            state, [&] { r = w.save(d, profile); return r.ok(); }, [&] { return floor.write(); });
        if (!ok) {
            state.SkipWithError(r.message.toStdString().c_str());
            break;
        }
        // The year stays as generated.
        w.remove(r.SPId, profile);
        floor.undo();
    }
    times.report(state);
}

} // namespace vv::bench
