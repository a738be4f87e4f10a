// The document flow of the item windows: the prefix and number boxes, the
// series walk, Search, New, Edit, Delete, Save and Save&Print, Print, Cancel
// and the close question.

#include "entries/common/itemdocform.h"

#include "common/context.h"
#include "common/editguard.h"
#include "common/handover.h"
#include "common/liberrors.h"
#include "common/libnum.h"
#include "common/libprint.h"
#include "entries/billwise/docbillwise.h"
#include "entries/common/chargefooter.h"
#include "entries/common/frmSearchDoc.h"
#include "entries/common/frmSrchPhrmDoc.h"
#include "entries/common/itemgrid.h"
#include "platform/db/connection.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/messages.h"
#include "platform/ui/validate.h"
#include "services/itemdocs/numbering.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/reader.h"
#include "services/itemdocs/writer.h"

#include <QApplication>
#include <QLineEdit>
#include <algorithm>
#include <cmath>

namespace vv::entries {

namespace {

// Both connections are reached through pointers in the context, which must be set before the
// reading, numbering and writing methods run.
db::Connection& mst() { return *ctx().gCnMst; }
db::Connection& year() { return *ctx().gCnYear; }

} // namespace

void ItemDocForm::trapped(const QString& label) const { trapped(label, rules.errorTitle); }

// No exception is passed in; the number and text come from currentErrInfo(). The callers here are
// all catch blocks, and a new call belongs in one too.
void ItemDocForm::trapped(const QString& label, const QString& title) const
{
    const ErrInfo e = currentErrInfo();
    ui::MsgBox(label + QString::number(e.number) + QLatin1Char(' ') + e.description, ui::vbInformation, title);
}

// A null, disabled or hidden widget is passed over, so callers can name a box that this kind of
// window may not show.
void ItemDocForm::focusIfShown(QWidget* w)
{
    if (w && w->isEnabled() && w->isVisible())
        w->setFocus();
}

// Undoes typing in the two boxes so that they name the document on the window again. With no
// document shown, what was typed stays.
void ItemDocForm::putBackStoredNumber()
{
    if (!m_shown)
        return;
    TxtDocNo->setText(QString::number(m_shown->DocNo));
    TxtDocPrefix->setText(m_shown->DocPref);
}

// The three fields change together. The next walk then reads the series afresh and finds its start
// from the number box.
void ItemDocForm::closeSeries()
{
    blnSeriesOpen = false;
    m_series.clear();
    m_seriesPos = 0;
}

void ItemDocForm::closing() { closeSeries(); }

// Ends the shown document, so m_shown must not be read after this call. The series and blnNewBill
// are left alone; callers that need them reset do it themselves.
void ItemDocForm::resetWindow()
{
    clearInputs();
    m_shown.reset();
    lngTrnId = 0;
    clearDocument();
}

// ---------------------------------------------------------------- commands

void ItemDocForm::onCommand(Command c)
{
    switch (c) {
    case CmdNew: cmdNew(); break;
    case CmdEdit: cmdEdit(); break;
    case CmdDelete: cmdDelete(); break;
    case CmdPrint: cmdPrint(); break;
    case CmdSave: cmdSave(false); break;
    case CmdSavePrint: cmdSave(true); break;
    case CmdCancel: cmdCancel(); break;
    case CmdSearch: cmdSearch(); break;
    case CmdClose: closeWindow(); break;
    }
}

// New proposes the next free number of the prefix on the window and asks,
// as leaving both boxes does.
void ItemDocForm::cmdNew()
{
    try {
        // prefixLeft writes the number that numberLeft then looks up, so the order is fixed. The
        // result of numberLeft is not used: newCommandDone runs even after a No to its question.
        prefixLeft();
        numberLeft();
        newCommandDone();
    } catch (...) {
        trapped(QStringLiteral("(New Click) "));
    }
}

void ItemDocForm::cmdCancel()
{
    try {
        closeSeries();
        resetWindow();
        focusIfShown(TxtDocPrefix);
        blnNewBill = false;
        cancelled();
    } catch (...) {
        trapped(rules.cancelLabel);
    }
}

// Needs a shown document, as both checks read m_shown. The lines are checked before the user and
// date, so a document with unshown line data is refused whoever asks.
bool ItemDocForm::editAllowed()
{
    if (const QString held = linesNotHeld(*m_shown); !held.isEmpty()) {
        ui::MsgBox(QStringLiteral("Can't Edit/Update. The lines of this document hold ") + held
                       + QStringLiteral(", which this window does not show."),
                   ui::vbInformation, QStringLiteral("Validation Message"));
        return false;
    }
    return ChkEditDelPass(ctx().gUserId, m_shown->DocDate);
}

// Lines holding data the window does not show do not prevent a deletion; just the user and date
// check applies.
bool ItemDocForm::deleteAllowed() { return ChkEditDelPass(ctx().gUserId, m_shown->DocDate); }

void ItemDocForm::cmdEdit()
{
    try {
        if (!m_shown || !editAllowed())
            return;
        modalShown();
        closeSeries();
        setDocState(DocState::Edit);
        FG->hideEditors();
        blnNewBill = false;
        // Keeps the stored date from before the user can change it in the date box.
        dtBillDate = m_shown->DocDate;
        putBackStoredNumber();
        editStarted();
        focusIfShown(DTPDate);
    } catch (...) {
        trapped(QStringLiteral("Editing "));
    }
}

void ItemDocForm::cmdDelete()
{
    try {
        if (!m_shown)
            return;
        // The rule decides what a refused deletion leaves behind: with it set, the stored number
        // is back even if the permission check fails; otherwise the typed number stays. Either way
        // it is back before the question is asked.
        if (rules.deleteNumberBackFirst)
            putBackStoredNumber();
        if (!deleteAllowed())
            return;
        modalShown();
        if (!rules.deleteNumberBackFirst)
            putBackStoredNumber();
        if (ui::MsgBox(rules.deleteQuestion, ui::vbYesNo + ui::vbQuestion,
                       QApplication::applicationName())
            != ui::vbYes)
            return;
        const itemdocs::SaveResult r = removeDocument(lngTrnId);
        if (!r.ok()) {
            // A document already gone counts as deleted: after its message, unless the rule
            // silences it, the window is cleared and the series updated as usual. Other failures
            // leave the document on the window.
            const bool gone = r.status == itemdocs::SaveResult::Status::Deleted;
            if (!gone || !rules.goneDeleteSilent)
                ui::MsgBox(r.message, ui::vbInformation, r.title.isEmpty() ? QStringLiteral("Information Message") : r.title);
            // A bill another workstation deleted leaves the window as a deleted one does.
            if (!gone)
                return;
        }
        // Copied now because resetWindow drops m_shown, and the series entry is removed after
        // that.
        const qint64 gone = m_shown->SPId;
        resetWindow();
        focusIfShown(rules.deleteFocusesUp ? static_cast<QWidget*>(cmdUp) : TxtDocPrefix);
        dropFromSeries(gone);
    } catch (...) {
        trapped(QStringLiteral("Deleting "));
    }
}

// Keeps an open walk usable without reading it again. With entries A, B, C, D and the position on
// C (2), deleting C moves it to B (1), so the next step up reaches D. Deleting A instead also
// gives 1, which is still C. Deleting D changes nothing.
void ItemDocForm::dropFromSeries(qint64 spId)
{
    if (!blnSeriesOpen)
        return;
    const auto it = std::find_if(m_series.begin(), m_series.end(), [spId](const auto& e) { return e.spId == spId; });
    if (it != m_series.end()) {
        const size_t at = size_t(it - m_series.begin());
        m_series.erase(it);
        // The position is unsigned, so it must not go below 0.
        if (m_seriesPos >= at && m_seriesPos > 0)
            --m_seriesPos;
    }
    if (rules.deleteRestartsSeries)
        m_seriesPos = 0;
    // An empty series is closed, which also keeps size() - 1 from wrapping round in the other
    // branch.
    if (m_series.empty())
        closeSeries();
    else
        m_seriesPos = std::min(m_seriesPos, m_series.size() - 1);
}

void ItemDocForm::cmdSearch()
{
    try {
        Context& c = ctx();
        if (rules.searchFocusesNumber)
            focusIfShown(TxtDocNo);
        // If the search ends without a pick, the document on the window is shown again, so its own
        // number goes back first.
        if (lngTrnId > 0)
            putBackStoredNumber();
        blnNewBill = false;
        // The dialog sees this window's kind in gDocId; the former kind is put back once it has
        // closed.
        const int formerDocId = c.gDocId;
        c.gDocId = docId();
        const qint64 picked = searchPick();
        modalShown();
        c.gDocId = formerDocId;
        // No pick falls back to the document on the window, which is then read afresh. With
        // neither, the number box is cleared and the focus goes to the prefix.
        const qint64 id = picked > 0 ? picked : lngTrnId;
        const bool shownNow = id > 0 && showStored(id, QStringLiteral("Searching "));
        if (shownNow) {
            // Closing the series makes the next walk start from the document just found.
            closeSeries();
        } else {
            TxtDocNo->clear();
            focusIfShown(TxtDocPrefix);
        }
        searchDone(shownNow);
    } catch (...) {
        trapped(QStringLiteral("Searching "));
    }
}

qint64 ItemDocForm::searchPick()
{
    Context& c = ctx();
    // Zeroed first, so a dialog closed without a choice does not return the pick of an earlier
    // search.
    c.gSrchDocId = 0;
    if (rules.searchDocList > 0) {
        frmSearchDoc dlg(this);
        dlg.intInd = rules.searchDocList;
        dlg.exec();
    } else {
        frmSrchPhrmDoc dlg(this);
        dlg.exec();
    }
    return c.gSrchDocId;
}

// The next number, the holder of a number and the walk all use this same key. Changing it for one
// of them would let a proposed number be checked against another series.
itemdocs::Series ItemDocForm::docSeries() const
{
    return {ctx().gNewId, ctx().gYearId, docId(), profile().stockOnly};
}

std::vector<itemdocs::SeriesEntry> ItemDocForm::seriesEntries(const QString& prefix)
{
    return itemdocs::seriesOf(year(), docSeries(), prefix);
}

std::optional<itemdocs::ItemDoc> ItemDocForm::readStored(qint64 id)
{
    // The stock entry is found through the kind's own link (the trading kinds' is 2).
    const int mdlId = profile().MdlId > 0 ? profile().MdlId : 20;
    return itemdocs::readDocument(year(), mst(), id, mdlId);
}

// ---------------------------------------------------------------- save

void ItemDocForm::focusLine(int row)
{
    FG->setFocus();
    FG->setCurrentCell(row, FG->colOf(QStringLiteral("colPrdName")));
}

QDate ItemDocForm::savingDay() const { return DTPDate->value(); }

// More than a check: it may change the date and the due days before testing anything. It stops at
// the first failure with one message and, where it can, puts the focus on the input concerned.
bool ItemDocForm::checkHeaderBeforeSave()
{
    const Context& c = ctx();
    const QString title = QStringLiteral("Validation message");
    DTPDate->setValue(FitDtInFinYr(c.gFinYrFrom, c.gFinYrTo, DTPDate->value()));
    // Counted after the date is fitted, or the days would belong to the old date. 1 April to 15
    // April gives 14; a due date before the document date gives a negative count.
    TxtDueDays->setText(QString::number(DTPDate->value().daysTo(DTPDueDate->value())));
    if (tagId(TxtParty) == 0) {
        ui::MsgBox(QStringLiteral("Please select the party."), rules.checkIcon, title);
        focusIfShown(TxtParty);
        return false;
    }
    // Text that is not a number converts to 0, so with zeroNumberRefused letters are refused just
    // like 0. Without the rule, only an empty box is.
    if (TxtDocNo->text().trimmed().isEmpty() || (rules.zeroNumberRefused && TxtDocNo->text().trimmed().toLongLong() == 0)) {
        ui::MsgBox(QStringLiteral("Please enter the document number."), rules.checkIcon, title);
        focusIfShown(TxtDocNo);
        return false;
    }
    if (rules.headerGodown && rules.godownRequired && tagId(CboGdn) == 0) {
        ui::MsgBox(QStringLiteral("Please select Godown."), rules.checkIcon, QStringLiteral("Message"));
        focusIfShown(CboGdn);
        return false;
    }
    // Row 1 is the first line, as enterNewBill numbers it, so two rows mean the heading and one
    // line still to be filled. A finished product line is expected to have a further row below it.
    if (FG->rows() <= 2) {
        ui::MsgBox(QStringLiteral("Please select at least one product."), rules.checkIcon, title);
        FG->setFocus();
        return false;
    }
    return true;
}

bool ItemDocForm::checkTotalsBeforeSave(bool gross)
{
    const QString title = QStringLiteral("Validation message");
    if (gross && footer->figure(QStringLiteral("LblGross")) <= 0) {
        ui::MsgBox(QStringLiteral("The gross value of voucher is zero."), rules.checkIcon, title);
        FG->setFocus();
        return false;
    }
    // Comes before the zero test so that a negative net gets its own message.
    if (refuseNegativeNet())
        return false;
    if (footer->figure(QStringLiteral("LblNet")) <= 0) {
        ui::MsgBox(QStringLiteral("The net value is zero."), rules.checkIcon, title);
        FG->setFocus();
        return false;
    }
    // A due date the kind does not show is not checked.
    if (!DTPDueDate->isHidden() && DTPDueDate->value() < DTPDate->value()) {
        ui::MsgBox(QStringLiteral("The due date should be greather than or equal to document date"), rules.checkIcon,
                   title);
        focusIfShown(DTPDueDate);
        return false;
    }
    return true;
}

// A net below nothing is named so, not as zero (compared in whole paise).
bool ItemDocForm::refuseNegativeNet()
{
    // A net of -0.004 rounds to 0 paise and is left to the zero check; -0.01 gives -1 and is
    // refused here.
    if (std::llround(footer->figure(QStringLiteral("LblNet")) * 100) >= 0)
        return false;
    ui::MsgBox(QStringLiteral("The net value is negative."), rules.checkIcon, QStringLiteral("Validation message"));
    FG->setFocus();
    return true;
}

// Returns false with the window still filled, so the user can correct and try again; returns true
// with the document stored and the window cleared. What later steps need is therefore kept in
// lngTemp and the context.
bool ItemDocForm::saveDocument()
{
    Context& c = ctx();
    blnSaved = false;
    FG->hideEditors();
    if (!validateDocument())
        return false;
    itemdocs::ItemDoc doc;
    itemdocs::SaveResult r;
    // Guards gathering and writing alone; an exception from a later step goes on to the handler in
    // cmdSave.
    try {
        doc = gatherDocument();
        r = writeDocument(doc);
    } catch (...) {
        trapped(QStringLiteral("(Saving): "));
        return false;
    }
    if (!r.ok()) {
        if (r.status == itemdocs::SaveResult::Status::Deleted && rules.setsLastDocDate)
            c.gLastDocDate = doc.DocDate;
        ui::MsgBox(r.message, r.icon == itemdocs::SaveResult::Icon::Information ? ui::vbInformation : ui::vbExclamation,
                   r.title);
        return false;
    }
    // The number comes from the writer's result, so the box shows what was stored even if it
    // differs from what was typed.
    TxtDocNo->setText(QString::number(r.DocNo));
    lngTrnId = r.SPId;
    // Outlives resetWindow, which sets lngTrnId to 0; cmdSave reads the id from here when it
    // prints.
    lngTemp = r.SPId;
    lngActId = doc.Act1Id;
    runBillwise(doc, r);
    documentSaved(doc, r);
    blnSaved = true;
    c.gSpId = long(lastWrittenId(r));
    // The amount in words is that of the rounded net, as the voucher
    // carries, unless the kind words another figure.
    c.gAmtInWords = VxToWords(savedWordsAmount(doc), 0);
    if (rules.setsLastDocDate)
        c.gLastDocDate = doc.DocDate;
    resetWindow();
    focusIfShown(TxtDocPrefix);
    return true;
}

itemdocs::SaveResult ItemDocForm::writeDocument(const itemdocs::ItemDoc& doc)
{
    itemdocs::ItemDocWriter writer(year(), mst());
    writer.onKeyClash = [] { ui::MsgBox(itemdocs::kKeyClashText); };
    return writer.save(doc, profile());
}

itemdocs::SaveResult ItemDocForm::removeDocument(qint64 spId)
{
    itemdocs::ItemDocWriter writer(year(), mst());
    return writer.remove(spId, profile());
}

void ItemDocForm::runBillwise(const itemdocs::ItemDoc& doc, const itemdocs::SaveResult& r)
{
    // An empty effect marks a kind whose bills are not adjusted after a save.
    if (rules.billwiseOwnEffect.isEmpty())
        return;
    if (adjustSavedDocument(doc, r, rules.billwiseOwnEffect, rules.billwisePartyEffect, rules.errorTitle))
        modalShown();
}

// Save&Print takes what the print dialog is told of the document before the
// save clears the window, and prints only what was saved.
void ItemDocForm::cmdSave(bool thenPrint)
{
    bool saved = false;
    try {
        if (!thenPrint) {
            saved = saveDocument();
        } else {
            // Built before the save, since a successful save clears the window it may read from.
            // If the save fails it is simply dropped.
            PrintRequest request = printRequest();
            if (!rules.savePrintCaption.isEmpty())
                request.caption = rules.savePrintCaption;
            saved = saveDocument();
            if (saved) {
                Context& c = ctx();
                const int formerDocId = c.gDocId;
                c.gDocId = docId();
                // Set again from lngTemp, because saveDocument put lastWrittenId there, which may
                // be another id. The amount in words is still the one saveDocument left.
                c.gSpId = long(lngTemp);
                openPrintDialog(this, request);
                modalShown();
                c.gDocId = formerDocId;
            }
        }
    } catch (...) {
        trapped(thenPrint ? QStringLiteral("Save & Print ") : QStringLiteral("(Saving): "));
    }
    // Runs after failed saves as well, with saved false.
    saveCommandDone(saved, thenPrint);
}

// ---------------------------------------------------------------- print

PrintRequest ItemDocForm::printRequest() const
{
    PrintRequest r;
    r.caption = rules.printCaption;
    return r;
}

double ItemDocForm::printAmount() const { return footer->figure(QStringLiteral("LblRndNet")); }

// Print hands the dialog the stored document on the window; the window's
// kind stays the hand-over kind afterwards.
void ItemDocForm::cmdPrint()
{
    try {
        // A number typed but not looked up must not stand in the boxes while the stored document
        // is printed.
        putBackStoredNumber();
        Context& c = ctx();
        c.gSpId = long(lngTrnId);
        c.gAmtInWords = VxToWords(printAmount(), 0);
        c.gDocId = docId();
        openPrintDialog(this, printRequest());
        modalShown();
    } catch (...) {
        trapped(rules.printLabel);
    }
}

// ---------------------------------------------------------------- numbering

bool ItemDocForm::prefixLeft()
{
    // Also skipped while numberLeft is at work, since that clears boxes and opens messages that
    // can move the focus back here. The result is true on all paths, so the prefix box does not
    // hold the focus.
    if (!TxtDocPrefix->isEnabled() || m_inNumber)
        return true;
    try {
        // The open series was read for the former prefix, so a walk must not go on with it.
        closeSeries();
        TxtDocNo->setText(
            QString::number(itemdocs::nextNumber(year(), docSeries(), TxtDocPrefix->text())));
    } catch (const itemdocs::SeriesFull&) {
        // With no number left to propose the box stays empty, which the check before saving
        // refuses.
        TxtDocNo->clear();
        ui::MsgBox(itemdocs::kSeriesFullText, rules.checkIcon, QStringLiteral("Validation message"));
    } catch (...) {
        trapped(rules.headerCheckLabel);
    }
    return true;
}

// Decides what a typed number means: empty clears the window, a stored number shows its document,
// and a free one starts a new document, after a question if the kind has one. False comes back
// just when that question is answered No.
bool ItemDocForm::numberLeft()
{
    if (!TxtDocNo->isEnabled() || m_inNumber)
        return true;
    m_inNumber = true;
    // Clears the flag on all ways out, early returns and exceptions included. If it stayed set,
    // both number checks would be skipped from then on.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_inNumber};
    try {
        const QString typed = TxtDocNo->text().trimmed();
        if (typed.isEmpty()) {
            TxtDocPrefix->clear();
            resetWindow();
            return true;
        }
        // A failed read or display also ends the check below, so an error does not lead to a new
        // document being offered under a number already in use.
        const qint64 holder = itemdocs::numberHolder(year(), docSeries(), TxtDocPrefix->text(), typed.toLongLong());
        // A stored header the kind does not show (no lines) counts as no document.
        if (holder > 0 && showStoredDoc(holder, rules.headerCheckLabel) != StoredShown::Missing)
            return true;
        // A kind without a question text starts the new document at once.
        if (rules.newQuestion.isEmpty()
            || ui::MsgBox(rules.newQuestion, ui::vbYesNo + ui::vbQuestion, QStringLiteral("Question")) == ui::vbYes) {
            enterNewBill();
            return true;
        }
        // After a No the boxes go back to the shown document, or are emptied if there is none.
        if (m_shown) {
            putBackStoredNumber();
        } else {
            TxtDocNo->clear();
            TxtDocPrefix->clear();
        }
        blnNewBill = false;
        return false;
    } catch (...) {
        trapped(rules.headerCheckLabel);
        return true;
    }
}

// A new document with the prefix and number typed.
void ItemDocForm::enterNewBill()
{
    closeSeries();
    // Copied because resetWindow clears the window; both are put back below.
    const QString pref = TxtDocPrefix->text(), no = TxtDocNo->text();
    resetWindow();
    FG->setTextMatrix(1, 0, QStringLiteral("1"));
    TxtDocPrefix->setText(pref);
    TxtDocNo->setText(no);
    setDocState(DocState::New);
    focusIfShown(DTPDate);
    blnNewBill = true;
    dtBillDate = DTPDate->value();
}

void ItemDocForm::takeHandOver()
{
    // A window not loaded yet takes it while it loads.
    if (m_loaded)
        showHanded(docState() == DocState::New || docState() == DocState::Edit);
}

// Whether typing is unsaved is passed on to takeHandedDocument; an id of 0 or less means there is
// nothing to show and the window stays as it is.
void ItemDocForm::showHanded(bool unsaved)
{
    const qint64 id = takeHandedDocument(unsaved, QStringLiteral("document"));
    if (id <= 0)
        return;
    if (unsaved) {
        // The typing is dropped as Cancel drops it, checking nothing.
        const ui::QuietChecks quiet(this);
        // Drops the unsaved document before the handed one is read, so the window is left empty if
        // that read fails.
        cmdCancel();
    }
    if (showStored(id, rules.loadingLabel))
        closeSeries();
}

// The command that asks for the document reads it: a failed read shows
// that command's label; a failure while it is put on the window shows
// "Displaying ".
bool ItemDocForm::showStored(qint64 spId, const QString& readLabel)
{
    // Missing and Failed both become false; numberLeft calls showStoredDoc itself because it must
    // tell them apart.
    return showStoredDoc(spId, readLabel) == StoredShown::Shown;
}

ItemDocForm::StoredShown ItemDocForm::showStoredDoc(qint64 spId, const QString& readLabel)
{
    std::optional<itemdocs::ItemDoc> doc;
    try {
        // Read before anything is cleared, so a failed read or a missing document leaves the
        // window untouched.
        doc = readStored(spId);
    } catch (...) {
        trapped(readLabel);
        return StoredShown::Failed;
    }
    if (!doc || (rules.showNeedsLines && doc->lines.empty()))
        return StoredShown::Missing;
    try {
        clearInputs();
        // The document and its id are in place before showDocument runs; lngTemp and the Shown
        // state follow once it has finished.
        m_shown = doc;
        lngTrnId = doc->SPId;
        showDocument(*doc);
        lngTemp = lngTrnId;
        setDocState(DocState::Shown);
        return StoredShown::Shown;
    } catch (...) {
        trapped(QStringLiteral("Displaying "));
        return StoredShown::Failed;
    }
}

// The up and down buttons walk the stored documents of the kind (of the
// prefix when one is typed) in their stored order. The first press starts
// after the document whose number the box holds; later presses move one
// document, saying so at either end.
void ItemDocForm::walk(bool up)
{
    try {
        if (blnSeriesOpen && !m_series.empty()) {
            if (up) {
                // At either end the position stays put, and after the message the same document is
                // read and shown again.
                if (m_seriesPos + 1 >= m_series.size())
                    ui::MsgBox(rules.lastOfSeries, ui::vbInformation);
                else
                    ++m_seriesPos;
            } else if (m_seriesPos == 0) {
                ui::MsgBox(rules.firstOfSeries, ui::vbInformation);
            } else {
                --m_seriesPos;
            }
        } else {
            m_series = seriesEntries(TxtDocPrefix->text());
            if (m_series.empty()) {
                ui::MsgBox(QStringLiteral("No records"), ui::vbInformation, rules.noRecordsTitle);
                closeSeries();
                if (!up || rules.noRecordsResetsOnUp)
                    resetWindow();
                else
                    clearInputs();
                return;
            }
            blnSeriesOpen = true;
            m_seriesPos = 0;
            const QString typed = TxtDocNo->text().trimmed();
            const size_t last = m_series.size() - 1;
            // An empty number box, or a number not in the series, leaves the start at the first
            // document in both directions.
            for (size_t i = 0; !typed.isEmpty() && i <= last; ++i)
                if (m_series[i].docNo == typed.toLongLong()) {
                    // With documents 5, 6 and 7 and 6 in the box, up opens 7 and down opens 5.
                    // From 7, up stays on 7, or goes to 5 when walkFromLastWraps is set; from 5,
                    // down stays on 5.
                    if (up)
                        m_seriesPos = i < last ? i + 1 : (rules.walkFromLastWraps ? 0 : last);
                    else
                        m_seriesPos = i > 0 ? i - 1 : 0;
                    break;
                }
        }
        // The series is left open here, unlike after a search, so the next press moves on from
        // this position.
        showStored(m_series[m_seriesPos].spId, up ? rules.upLabel : rules.downLabel);
    } catch (...) {
        trapped(up ? rules.upLabel : rules.downLabel);
    }
}

} // namespace vv::entries
