// A sales return copied from the party's wholesale bill: leaving "Old Bill
// No :" with a bill's prefix and number joined finds the bill of the open
// year, asks, and fills the header and every line that may come back.

#include "entries/returns/FrmSalRetPhrm.h"

#include "common/context.h"
#include "entries/common/chargefooter.h"
#include "entries/common/itemgrid.h"
#include "entries/returns/srline.h"
#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/messages.h"
#include "services/batches/batches.h"
#include "services/itemdocs/reader.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

namespace vv::entries::returns {

namespace {

constexpr int kWholesaleBill = 93;

db::Connection& mst() { return *ctx().gCnMst; }
db::Connection& year() { return *ctx().gCnYear; }

// The wholesale bill whose prefix and number joined give the text (trimmed,
// any case): every way of cutting the text into a prefix and a number is
// looked up by its prefix and number, and the lowest SPId of the matches is
// taken (A1 + 2 and A + 12 both give "A12").
qint64 billOfText(const QString& typed)
{
    const QString text = typed.trimmed().toUpper();
    const Context& c = ctx();
    QStringList parts;
    db::Params params;
    for (int cut = 0; cut < text.size(); ++cut) {
        const QString number = text.mid(cut);
        bool allDigits = !number.isEmpty() && number.size() <= 18;
        for (const QChar ch : number)
            allDigits = allDigits && ch.isDigit() && ch.unicode() < 128;
        // A stored number reads without leading zeros.
        if (!allDigits || (number.size() > 1 && number.front() == QLatin1Char('0')))
            continue;
        parts << QStringLiteral("Select SPId from SP where upper(trim(DocPref)) = ? and DocNo = ? and NewId = ? and "
                                "OldId = ? and DocId = ?");
        params.insert(params.end(),
                      {text.left(cut), number.toLongLong(), c.gNewId, c.gYearId, kWholesaleBill});
    }
    if (parts.isEmpty())
        return 0;
    const db::Recordset rs = year().query(QStringLiteral("Select min(SPId) from (") + parts.join(QStringLiteral(" union all "))
                                              + QStringLiteral(")"),
                                          params);
    return rs.empty() || rs[0].isNull() ? 0 : rs[0].toInt();
}

struct ProductRow {
    QString code, name, batchCtrl;
};

} // namespace

// Each step traps its own failure under "Validating " and the copy goes on
// with the next: a look-up that fails leaves only its own cells empty.
void FrmSalRetPhrm::TxtBillNo_Validate()
{
    const QString label = QStringLiteral("Validating ");
    if (TxtBillNo->text().trimmed().isEmpty())
        return;
    qint64 billId = 0;
    step(label, [&] { billId = billOfText(TxtBillNo->text()); });
    if (billId <= 0)
        return;
    if (ui::MsgBox(QStringLiteral("Do you want to copy the contents of the bill?"), ui::vbYesNo + ui::vbQuestion,
                   QApplication::applicationName())
        != ui::vbYes)
        return;
    std::optional<itemdocs::ItemDoc> found;
    step(label, [&] { found = itemdocs::readDocument(year(), mst(), billId); });
    if (!found || found->lines.empty())
        return;
    const itemdocs::ItemDoc& bill = *found;
    const qint64 party = tagId(TxtParty);
    if (party > 0 && party != bill.CNTId
        && ui::MsgBox(QStringLiteral("This Bill no. is not of selected party. Do you want to copy and change the "
                                     "party name."),
                      ui::vbYesNo + ui::vbQuestion, QApplication::applicationName())
               != ui::vbYes)
        return;

    step(label, [&] { showParty(bill.CNTId); });
    step(label, [&] { showGodown(bill.GdnId); });
    step(label, [&] {
        setTagId(CboCost, bill.CostId);
        selectById(CboCost, bill.CostId);
    });
    dtpBillDt->setValue(bill.DocDate);
    footer->setPair(0, bill.DiscRate, bill.DiscVal);
    footer->setPair(1, bill.STaxRate, bill.STaxVal);
    footer->setPair(2, bill.AddOthRate, bill.AddOthVal);
    footer->setPair(3, bill.LessOthRate, bill.LessOthVal);

    // The products and units of the bill, and the stock per godown, each in one look-up.
    std::map<long, ProductRow> products;
    std::map<int, QString> units;
    std::map<qint64, std::vector<long>> byGodown;
    for (const itemdocs::ItemLine& x : bill.lines) {
        products[long(x.PrdId)];
        units[x.UnitId];
        byGodown[x.PGdnId].push_back(long(x.PrdId));
    }
    QStringList ids, unitIds;
    for (const auto& [id, p] : products)
        ids << QString::number(id);
    for (const auto& [id, n] : units)
        unitIds << QString::number(id);
    step(label, [&] {
        mst().forEach(QStringLiteral("Select PrdId, PrdCode, PrdName, PrdNoCtrl from PrdMst where PrdId in "
                                     "(Select value from json_each(?))"),
                      {QStringLiteral("[") + ids.join(QLatin1Char(',')) + QStringLiteral("]")},
                      [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                          products[long(r[0].toInt())] = {r[1].toString(), r[2].toString(), r[3].toString().trimmed()};
                          return true;
                      });
    });
    step(label, [&] {
        mst().forEach(QStringLiteral("Select UnitId, UnitSName from UnitMst where UnitId in (Select value from json_each(?))"),
                      {QStringLiteral("[") + unitIds.join(QLatin1Char(',')) + QStringLiteral("]")},
                      [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                          units[int(r[0].toInt())] = r[1].toString();
                          return true;
                      });
    });
    std::map<qint64, std::unordered_map<long, QString>> stock;
    for (const auto& [godown, list] : byGodown)
        step(label, [&] { stock[godown] = stockTexts(list, godown, tagId(CboCost)); });

    const QDate returnDate = DTPDate->value();
    FG->setRows(1);
    footer->setFigure(QStringLiteral("LblGross"), 0);
    double gross = 0;
    for (const itemdocs::ItemLine& x : bill.lines) {
        const ProductRow& p = products[long(x.PrdId)];
        if (!copyExpiryAllowed(x, returnDate)) {
            ui::MsgBox(QStringLiteral("Can't return. Following Medicine is expired before 3 months.")
                           + QStringLiteral("\n'") + p.name + QStringLiteral("'"),
                       ui::vbInformation, QStringLiteral("Message"));
            continue;
        }
        SRCopiedFrom from;
        from.code = p.code;
        from.name = p.name;
        from.batchCtrl = p.batchCtrl;
        from.unitName = units[x.UnitId];
        from.stockText = stock[x.PGdnId][long(x.PrdId)];
        if (x.PrdEntId > 0) {
            from.batchId = x.PrdEntId;
            from.stockistRate = x.Rate1;
            from.retailRate = x.Rate2;
        } else if (!x.RgEntNo.trimmed().isEmpty()) {
            step(label, [&] {
                from.batchId = services::batches::findBatch(year(), long(x.PrdId), ctx().gNewId, x.RgEntNo,
                                                            services::batches::parseExpiry(x.RgPgNo));
            });
        }
        const int row = FG->rows();
        FG->setRows(row + 1);
        SRLine l;
        fillCopiedLine(l, x, from, returnDate, settings);
        putLine(row, l);
        gross += l.num(colTotAmt);
        footer->setFigure(QStringLiteral("LblGross"), gross);
    }
    const int last = FG->rows();
    FG->setRows(last + 1);
    FG->setTextMatrix(last, colSrNo, QString::number(last));
    footer->intEditSrc = ChargeFooter::kEditSrcNone;
    CalSalRetTotals();
}

} // namespace vv::entries::returns
