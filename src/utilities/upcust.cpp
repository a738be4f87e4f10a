/*
 * Writes the built-in rows of FormDef1 and FormDef2 through gCnSet, one row at a time, trying an
 * update by key first and an insert when that changed nothing. UpCustVevare writes the three form
 * rows, then has the control rows of each form written in a transaction of their own, and last
 * fills the empty Required flags. UpCustPur and UpCustOpStk are two of those steps and can also be
 * called alone. Every statement runs through a StepErrors guard, so a failure becomes a message
 * for the user and the following rows are still tried. With no settings connection the three entry
 * points return without a message.
 */
#include "utilities/upcust.h"

#include "common/context.h"
#include "common/liberrors.h"
#include "platform/db/transaction.h"

#include <optional>
#include <utility>
#include <vector>

namespace vv::utilities {

namespace {

const QString kStepCust = QStringLiteral("Updating customisation");
const QString kStepPur = QStringLiteral("Updateing pur customisation");

// One FormDef1 row. The id is both the key the update looks for and the value that
// CtrlDefault::formDef1Id refers to, so changing it here means changing it in kCtrls and in the
// writeCtrlsOf calls too.
struct FormDefault {
    int id;
    const char* formName;
    int docId;
};

const FormDefault kForms[] = {
    {4, "FrmSalesPhrmI", 93},
    {5, "FrmPurPhrmI", 92},
    {6, "FrmOpStkPhrm", 99},
};

// One control row: a field (its controls and caption) or a grid column
// ("FG", the column number in name2). One space stands for "no control".
struct CtrlDefault {
    // Key of the FormDef2 row and the only column the update matches on. An id used twice would
    // make the later entry overwrite the earlier one, and a changed id leaves the old row behind
    // in the file.
    int id;
    int formDef1Id;
    const char* type;
    const char* name;
    // Also the second box of a value and rate pair. The order differs by form: row 165 of form 5
    // has TxtDiscVal first and TxtDiscRate here, row 232 of form 4 has them the other way round.
    const char* name2;
    // Usually the label beside the control, but the tax rows 166 and 233 name the combo box CboTax
    // here.
    const char* lblName;
    const char* caption;
};

// The ids of one form are not one unbroken range: 242 and 249 belong to form 5 although their
// neighbours belong to form 4. Rows are therefore picked by formDef1Id, never by a span of ids.
// Ids left out, such as 173 and 174, are not written from this table.
const CtrlDefault kCtrls[] = {
    {156, 5, "TB", "TxtDueDays", " ", "LblDueDay", "DueDays"},
    {157, 5, "DT", "DTPDueDate", " ", "LblDueDt", "Due Date"},
    {158, 5, "TB", "txtGRNNo", "CmdGRN", "LblGrnNo", "Grn No"},
    {159, 5, "DT", "DTPGRNDate", " ", "LblGrnDt", "GRN Date"},
    {160, 5, "TB", "TxtOrderNo", " ", "LblOrdNo", "OrdNo"},
    {161, 5, "DT", "DTPOrderDate", " ", "LblOrdDt", "Order Date"},
    {162, 5, "CB", "CboGdn", " ", "LblGdn", "Godown"},
    {163, 5, "TB", "TxtBillNo", " ", "LblBillNo", "Party Bill No"},
    {164, 5, "CB", "CboCost", " ", "LblCost", "Cost"},
    {165, 5, "TB", "TxtDiscVal", "TxtDiscRate", "LblDisc", "Discount"},
    {166, 5, "TB", "TxtSTaxVal", "TxtSTaxRate", "CboTax", "Tax"},
    {167, 5, "TB", "TxtAOVal", "TxtAORate", "LblAO", "Add Other"},
    {168, 5, "TB", "TxtLOVal", "TxtLORate", "LblLO", "Less Other"},
    {169, 5, "TB", "TxtFGVal", "TxtFGRate", "Label1", "Add on Free Goods"},
    {170, 5, "CH", "ChkUpStk", " ", " ", "Don't Update Stock"},
    {171, 5, "TB", "txtRmk", " ", "LblRmk", "Narration"},
    {172, 5, "FG", "FG", "1", " ", "Prod.Code"},
    {175, 5, "FG", "FG", "5", " ", "Bal. Stk."},
    {176, 5, "FG", "FG", "7", " ", "Free Qty"},
    {179, 5, "FG", "FG", "10", " ", "Actual Rate"},
    {180, 5, "FG", "FG", "11", " ", "MRP"},
    {181, 5, "FG", "FG", "12", " ", "Amount"},
    {182, 5, "FG", "FG", "13", " ", "Disc Rate"},
    {183, 5, "FG", "FG", "14", " ", "Disc Val"},
    {184, 5, "FG", "FG", "15", " ", "Disc Rate2"},
    {185, 5, "FG", "FG", "16", " ", "Disc Val2"},
    {186, 5, "FG", "FG", "17", " ", "Tax Type"},
    {187, 5, "FG", "FG", "18", " ", "Tax %"},
    {188, 5, "FG", "FG", "19", " ", "Tax Val"},
    {189, 5, "FG", "FG", "20", " ", "Total Amount"},
    {190, 5, "FG", "FG", "21", " ", "Stockist Rate"},
    {191, 5, "FG", "FG", "22", " ", "Retail Rate"},
    {192, 5, "DT", "DTPBillDate", " ", "LblBillDt", "Bill Date"},
    {193, 4, "TB", "TxtDueDays", " ", "LblDueDay", "Due Days"},
    {194, 4, "DT", "DTPDueDate", " ", "LblDueDt", "DueDate"},
    {195, 4, "TB", "TxtDcNo", "CmdDC", "LblDcNo", "DC No."},
    {196, 4, "CB", "CboSalName", "TxtSalCode", "LblSalMan", "Sales Man"},
    {197, 4, "TB", "TxtOrderNo", " ", "LblOrdNo", "Order No"},
    {198, 4, "DT", "DTPOrderDate", " ", "LblOrdDt", "Order date"},
    {199, 4, "TB", "TxtDispDocNo", " ", "LblDispNo", "Dispatch Doc No."},
    {200, 4, "CB", "CboCost", " ", "LblCost", "Cost"},
    {201, 4, "CB", "CboGdn", " ", "LblGdn", "Godown"},
    {202, 4, "DT", "DTPDCDate", " ", "LblDCDt", "DC Date"},
    {203, 4, "TB", "TxtDestination", " ", "LblDest", "Destination"},
    {204, 4, "CB", "CboArea", " ", "lblArea", "Sales Area"},
    {205, 4, "DT", "DTPDispDocDate", " ", "LblDispDt", "Dispatch Date"},
    {206, 4, "TB", "TxtDispTrue", " ", "LblDispThru", "Dispatch through"},
    {207, 4, "CB", "CboDrName", " ", "Label6", "Doctor's Name"},
    {208, 4, "CB", "CboPatName", " ", "Label7", "Patient Name"},
    {209, 4, "TB", "TxtAdd1", " ", "Label4", "Address"},
    {210, 4, "TB", "TxtCity", " ", "Label2", "City"},
    {211, 4, "FG", "FG", "1", " ", "Prod code"},
    {216, 4, "FG", "FG", "7", " ", "Free Qty"},
    {218, 4, "FG", "FG", "9", " ", "Actual Rate"},
    {219, 4, "FG", "FG", "10", " ", "Amount"},
    {220, 4, "FG", "FG", "11", " ", "Disc Rate"},
    {221, 4, "FG", "FG", "12", " ", "Disc value"},
    {222, 4, "FG", "FG", "13", " ", "Disc Rate 2"},
    {223, 4, "FG", "FG", "14", " ", "Disc value"},
    {224, 4, "FG", "FG", "15", " ", "TaxType"},
    {225, 4, "FG", "FG", "16", " ", "STax Rate"},
    {226, 4, "FG", "FG", "17", " ", "STax value"},
    {227, 4, "FG", "FG", "18", " ", "Add On FG"},
    {228, 4, "FG", "FG", "19", " ", "Add Other"},
    {229, 4, "FG", "FG", "20", " ", "Less Other"},
    {230, 4, "FG", "FG", "21", " ", "Tot Amount"},
    {231, 4, "FG", "FG", "28", " ", "MRP"},
    {232, 4, "TB", "TxtDiscRate", "TxtDiscVal", "LblDisc", "Discount"},
    {233, 4, "TB", "TxtSTaxRate", "TxtSTaxVal", "CboTax", "Tax"},
    {234, 4, "TB", "TxtAORate", "TxtAOVal", "LblAO", "Add other"},
    {235, 4, "TB", "TxtLORate", "TxtLOVal", "LblLO", "Less other"},
    {236, 4, "TB", "TxtFGRate", "TxtFGVal", "Label1", "Add on Free Goods"},
    {237, 4, "CB", "TxtTermDelevary", " ", "LblTerm", "Terms Of Delivery"},
    {238, 4, "CH", "ChkUpStk", " ", " ", "Don't Update Stock"},
    {239, 4, "CB", "CmbFrieghtType", " ", "LblFrType", "Frieght Type"},
    {240, 4, "TB", "TxtFrieghtValue", " ", "LblFrVal", "Frieght Value"},
    {241, 4, "TB", "txtRmk", " ", "LblRmk", "Narration"},
    {242, 5, "FG", "FG", "29", " ", "GRNNo"},
    {243, 4, "FG", "FG", "31", " ", "Profit"},
    {244, 4, "FG", "FG", "33", " ", "DC No"},
    {245, 4, "LB", "lblDoctor", " ", "LblDrName", "Doctor"},
    {246, 4, "LB", "lblPatient", " ", "LblPatName", "Patient"},
    {247, 4, "LB", "LblNetPrft", " ", "Label3", "Total Profit"},
    {248, 4, "LB", "LblTotFG", " ", "LblFGT", "Free Goods Total"},
    {249, 5, "LB", "LblTotFG", " ", "LblFGT", "Free Goods Total"},
    {250, 6, "FG", "FG", "1", " ", "Prod.Code"},
    {251, 6, "FG", "FG", "8", " ", "Rate"},
    {252, 6, "FG", "FG", "9", " ", "Stockist Rate"},
    {253, 6, "FG", "FG", "11", " ", "MRP"},
};

// Errors of one step. Inside a transaction they are shown once it has ended,
// so no message waits for the user while the settings file is locked.
class StepErrors {
public:
    explicit StepErrors(QString step) : m_step(std::move(step)) {}

    // Runs f and turns whatever it throws into a stored error, so the caller carries on after a
    // failure. A result that f assigns to a captured variable keeps its earlier value when f
    // throws, which writeForm and writeCtrl rely on.
    template <class F>
    void guard(F&& f)
    {
        try {
            f();
        } catch (...) {
            // currentErrInfo takes no argument and so has to be called inside the handler, while
            // the exception is still the current one.
            m_pending.push_back(currentErrInfo());
            if (!m_deferred)
                show();
        }
    }
    // Switching deferral off also shows everything collected so far, in the order it happened.
    void setDeferred(bool deferred)
    {
        m_deferred = deferred;
        if (!deferred)
            show();
    }

private:
    void show()
    {
        for (const ErrInfo& e : m_pending)
            showStepError(m_step, e);
        // Emptied so that the next call does not show the same errors again.
        m_pending.clear();
    }

    QString m_step;
    std::vector<ErrInfo> m_pending;
    bool m_deferred = false;
};

QString txt(const char* s) { return QString::fromUtf8(s); }

// Existing rows are updated in place so that columns the defaults do not
// cover keep their values; a key that is not there yet gets a new row. A
// failed update is taken as a missing row.
void writeForm(db::Connection& cn, const FormDefault& f, StepErrors& errors)
{
    // The values are bound by position, and one list serves both statements: the insert names its
    // columns in the order of the update's, with the key last to match the update's where clause.
    // A column added to one statement has to be added to the other and here at the same place.
    const db::Params values{ctx().gNewId, txt(f.formName), f.docId, QStringLiteral(" "), f.id};
    // Stays 0 when the update throws, which leads on to the insert. If that fails as well, the one
    // row yields two errors.
    int changed = 0;
    errors.guard([&] {
        changed = cn.execute(QStringLiteral("Update FormDef1 set NewId = ?, FormName = ?, DocId = ?, "
                                            "FormDef1Ext = ? where FormDef1Id = ?"),
                             values);
    });
    if (changed > 0)
        return;
    errors.guard([&] {
        cn.execute(QStringLiteral("Insert into FormDef1 (NewId, FormName, DocId, FormDef1Ext, FormDef1Id) "
                                  "values (?, ?, ?, ?, ?)"),
                   values);
    });
}

void writeCtrl(db::Connection& cn, const CtrlDefault& c, StepErrors& errors)
{
    const QString blank = QStringLiteral(" ");
    // Fourteen values in the order of both statements, the key last as in writeForm. The font name
    // and the default are one space, and the five zeros are alignment, top, left, width and tab
    // stop, so an existing row loses its own settings for these. Required, CtrlValidation and
    // CtrlCompulsory are not named in either statement, which is what preserves them on an update.
    const db::Params values{c.formDef1Id, txt(c.type), txt(c.name), txt(c.name2), txt(c.lblName), blank,
                            txt(c.caption), 0, 0, 0, 0, 0, blank, c.id};
    int changed = 0;
    errors.guard([&] {
        changed = cn.execute(
            QStringLiteral("Update FormDef2 set FormDef1Id = ?, CtrlType = ?, CtrlName = ?, CtrlName2 = ?, "
                           "CtrlLblName = ?, FontName = ?, CtrlCaption = ?, CtrlAlign = ?, CtrlTop = ?, "
                           "CtrlLeft = ?, CtrlWidth = ?, CtrlTabStop = ?, CtrlDefault = ? where FormDef2Id = ?"),
            values);
    });
    if (changed > 0)
        return;
    errors.guard([&] {
        cn.execute(QStringLiteral("Insert into FormDef2 (FormDef1Id, CtrlType, CtrlName, CtrlName2, CtrlLblName, "
                                  "FontName, CtrlCaption, CtrlAlign, CtrlTop, CtrlLeft, CtrlWidth, CtrlTabStop, "
                                  "CtrlDefault, FormDef2Id) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   values);
    });
}

// A transaction whose rows are kept even when some of them failed: a row that
// could not be written is reported and the others are committed.
template <class F>
void inTransaction(db::Connection& cn, const QString& step, F&& body)
{
    // The body must put its statements through errors.guard. An exception leaving it would skip
    // the commit and the final setDeferred, and the errors collected until then would never be
    // shown.
    StepErrors errors(step);
    std::optional<db::Transaction> tx;
    // Begun before deferral is switched on, so a failure to begin is shown at once, when no
    // transaction is open. tx then stays empty, the body still runs, its statements are not
    // grouped by this transaction, and the commit below is skipped.
    errors.guard([&] { tx.emplace(cn); });
    errors.setDeferred(true);
    body(errors);
    errors.guard([&] {
        if (tx)
            tx->commit();
    });
    // Ends the transaction object before any message appears, also when the commit threw. Showing
    // the errors first would keep it alive while the user reads them.
    tx.reset();
    errors.setDeferred(false);
}

// Goes through the whole table and writes the rows whose formDef1Id matches, all in one
// transaction. For form 6 these are the four rows 250 to 253.
void writeCtrlsOf(db::Connection& cn, int formDef1Id, const QString& step)
{
    inTransaction(cn, step, [&](StepErrors& errors) {
        for (const CtrlDefault& c : kCtrls)  // the table is in ascending id order
            if (c.formDef1Id == formDef1Id)
                writeCtrl(cn, c, errors);
    });
}

} // namespace

// Checks the connection itself because it can be called without UpCustVevare.
void UpCustPur()
{
    if (db::Connection* cn = ctx().gCnSet.get())
        writeCtrlsOf(*cn, 5, kStepPur);
}

void UpCustOpStk()
{
    if (db::Connection* cn = ctx().gCnSet.get())
        writeCtrlsOf(*cn, 6, kStepPur);
}

void UpCustVevare()
{
    db::Connection* cn = ctx().gCnSet.get();
    if (!cn)
        return;
    // Never deferred: the form rows are written outside inTransaction, so each failure is shown as
    // it happens, before the next form is tried.
    StepErrors formErrors(kStepCust);
    for (const FormDefault& f : kForms)
        writeForm(*cn, f, formErrors);
    // The control rows refer to forms 4 to 6, so they follow the form rows. Each form commits
    // separately, and a failed commit for one leaves the others' rows in place.
    UpCustPur();
    writeCtrlsOf(*cn, 4, kStepCust);
    UpCustOpStk();
    // Rows never switched on or off in the customisation window start hidden.
    inTransaction(*cn, kStepCust, [&](StepErrors& errors) {
        // Covers the whole of FormDef2, not just the ids in kCtrls. It has to come after the
        // control rows, because the insert in writeCtrl gives Required no value and a row added in
        // this run may still have Null there. Flags already set to 0 or 1 are not touched.
        errors.guard([&] { cn->execute(QStringLiteral("Update FormDef2 set Required = 0 where Required is Null")); });
    });
}

} // namespace vv::utilities
