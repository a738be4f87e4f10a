// Lines taken over from source documents: from the list of the party's open
// ones, or by the number typed into the source box of a new document. Every
// line keeps its source's number and id, so the save links the source to the
// document and the source is offered neither by the list nor by its number
// again. "Don't Update Stock" is then ticked and locked: the source has
// already moved the stock. The lines are priced as of this document and the
// totals worked out again.

#include "entries/common/itemdocform.h"

#include "common/context.h"
#include "entries/common/FrmMultiDocSrch.h"
#include "entries/common/chargefooter.h"
#include "entries/common/itemgrid.h"
#include "platform/db/connection.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/messages.h"
#include "services/itemdocs/reader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace vv::entries {

namespace {

db::Connection& mst() { return *ctx().gCnMst; }
db::Connection& year() { return *ctx().gCnYear; }

} // namespace

void ItemDocForm::importSourceList(const SourceLink& link, const QString& label)
{
    Context& c = ctx();
    if (tagId(TxtParty) == 0) {
        ui::MsgBox(QStringLiteral("Please select party."), ui::vbInformation, QStringLiteral("Message"));
        focusIfShown(CmbParty);
        return;
    }
    const int keptDocId = c.gDocId;
    step(label, [&] {
        c.gSrchDocIds.clear();
        c.gDocId = link.docId;
        FrmMultiDocSrch list(this);
        list.lngPrtyId = tagId(TxtParty);
        list.SalDate = DTPDate->value();
        list.exec();
    });
    modalShown();
    c.gDocId = keptDocId;
    const std::vector<long> picked = c.gSrchDocIds;
    if (picked.empty())
        return;

    FG->hideEditors();
    setTagId(TxtOrderNo, 0);
    setTagId(link.numberBox, 0);
    // The stored lines no longer on the grid go at the save.
    FG->setRows(1);
    footer->label(QStringLiteral("LblGross"))->clear();
    sourceLinesTaken();
    int counter = 1;
    for (long id : picked) {
        std::optional<itemdocs::ItemDoc> source;
        step(label, [&] { source = itemdocs::readDocument(year(), mst(), id); });
        if (!source)
            continue;
        for (const itemdocs::ItemLine& x : source->lines) {
            const int row = FG->rows();
            FG->setRows(row + 1);
            step(label, [&] { fillSourceLine(row, *source, x, true); });
            FG->setTextMatrix(row, 0, QString::number(counter++));
        }
    }
    sourceLinesDone();
}

void ItemDocForm::sourceLinesDone()
{
    const int last = FG->rows();
    FG->setRows(last + 1);
    FG->setTextMatrix(last, 0, QString::number(last));
    if (!rules.copyKeepsFooterAsTyped)
        footer->intEditSrc = ChargeFooter::kEditSrcNone;
    if (footer->recalc)
        footer->recalc();
    ChkUpStk->setChecked(true);
    ChkUpStk->setEnabled(false);
}

bool ItemDocForm::sourceNumberLeft(const SourceLink& link)
{
    Context& c = ctx();
    const QString label = QStringLiteral("Validating ");
    // Typed lines that no source bound leave "Don't Update Stock" free.
    auto upStkFree = [this] { ChkUpStk->setEnabled(!hasSourceLines()); };
    if (!rules.sourceByNumber)
        return true;
    const QString typed = link.numberBox->text().trimmed().toUpper();
    if ((!blnNewBill && !rules.sourceByNumberOnEdit) || typed.isEmpty()) {
        if (typed.isEmpty())
            setTagId(link.numberBox, 0);
        upStkFree();
        return true;
    }

    qint64 sourceId = 0;
    step(label, [&] {
        const db::Recordset r = year().query(
            QStringLiteral("Select SPId from SP where NewId = ? and OldId = ? and DocId = ? "
                           "and upper(trim(DocPref)) || DocNo = ? and DocDate < ? order by SPId limit 1"),
            {c.gNewId, c.gYearId, link.docId, typed, DTPDate->value().addDays(1)});
        if (!r.empty())
            sourceId = r[0].toInt();
    });
    setTagId(link.numberBox, sourceId);
    if (sourceId == 0) {
        upStkFree();
        return true;
    }

    if (ui::MsgBox(link.copyQuestion, ui::vbQuestion + ui::vbYesNo, QStringLiteral("Message")) == ui::vbNo) {
        // No source taken: the grid starts again from one empty row.
        FG->hideEditors();
        FG->resetLines();
        upStkFree();
        setTagId(link.numberBox, 0);
        if (footer->recalc && !rules.copyKeepsFooterAsTyped)
            footer->recalc();
        return true;
    }

    // Held by another document: by its number (DCGRN) or by its lines (LinkId).
    QString refusal;
    step(label, [&] {
        const db::Recordset other = year().query(
            QStringLiteral("Select SPId from SP where NewId = ? and OldId = ? and DocId = ? and DCGRN = ? "
                           "and SPId <> ? limit 1"),
            {c.gNewId, c.gYearId, docId(), sourceId, lngTrnId});
        const db::Recordset linked = year().query(QStringLiteral("Select LinkId from SP where SPId = ?"), {sourceId});
        if (!other.empty())
            refusal = link.heldByNumber;
        else if (!linked.empty() && linked[0].toInt() > 0 && linked[0].toInt() != lngTrnId)
            refusal = link.heldByLink;
    });
    if (!refusal.isEmpty()) {
        ui::MsgBox(refusal, ui::vbInformation, kValidationCaption);
        return false;
    }

    std::optional<itemdocs::ItemDoc> source;
    step(label, [&] { source = itemdocs::readDocument(year(), mst(), sourceId); });
    if (!source || source->lines.empty()) {
        ChkUpStk->setChecked(true);
        ChkUpStk->setEnabled(false);
        return true;
    }
    if (tagId(TxtParty) > 0 && source->Act1Id != tagId(TxtParty)
        && ui::MsgBox(link.otherPartyQuestion, ui::vbQuestion + ui::vbYesNo) == ui::vbNo) {
        setTagId(link.numberBox, 0);
        return true;
    }

    FG->hideEditors();
    step(label, [&] {
        link.dateBox->setValue(source->DocDate);
        copySourceHeader(*source);
    });
    FG->setRows(1);
    sourceLinesTaken();
    for (const itemdocs::ItemLine& x : source->lines) {
        const int row = FG->rows();
        FG->setRows(row + 1);
        step(label, [&] { fillSourceLine(row, *source, x, false); });
        FG->setTextMatrix(row, 0, QString::number(x.SrNo));
    }
    sourceLinesDone();
    return true;
}

} // namespace vv::entries
