/*
 * Supplies the product, batch number, expiry date and zero-stock controls that batch reports have
 * in common, and turns them into one BatchChoice. The constructor creates the controls without
 * placing them; a derived window calls placeBatchChoice to put them in its grid and to get their
 * tab order. Before a run it calls checkBatch, then batchChoice to read the values. The zero-stock
 * box is not part of BatchChoice and is read by the window itself.
 */
#include "reports/stock/batchcriteria.h"

#include "common/context.h"
#include "common/libform.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace vv::reports {

namespace {

MasterChoiceSpec productSpec()
{
    MasterChoiceSpec s;
    s.frameCaption = QStringLiteral("Product");
    s.listSql = QStringLiteral("SELECT PrdId, PrdName FROM PrdMst WHERE NewId = ? ORDER BY PrdName");
    // The stored name is trimmed and put in upper case before it is compared, so the bound name
    // must be in the same form: "Tablet A" in the table is found by "TABLET A".
    s.lookupSql = QStringLiteral("SELECT PrdId FROM PrdMst WHERE NewId = ? AND upper(trim(PrdName)) = ?");
    s.idFrom = MasterChoiceSpec::IdFrom::Tag;
    s.notFound = QStringLiteral("Product Name does not found");
    s.notFoundTitle = QStringLiteral("validation Message");
    s.pleaseSelect = QStringLiteral("Please select the product name.");
    return s;
}

} // namespace

BatchCriteriaWindow::BatchCriteriaWindow(CriteriaLayout layout, QWidget* parent, const QString& fillStep)
    : ReportCriteriaWindow(std::move(layout), parent)
{
    const Context& c = ctx();
    products = new MasterChoice(this, productSpec());
    products->frame->setObjectName(QStringLiteral("fraProduct"));
    // Without a masters connection the list stays unfilled and the window still opens.
    if (c.gCnMst)
        products->fill(*c.gCnMst, c.gNewId, fillStep);
    txtSrNo = new QLineEdit(this);
    txtSrNo->setObjectName(QStringLiteral("txtSrNo"));
    // Setting the key to 0 drops the keystroke, so an apostrophe cannot be typed into the batch
    // number.
    ui::onKeyPress(txtSrNo, [](int& k) {
        if (k == '\'')
            k = 0;
    });
    ui::onFocus(txtSrNo, [this] { SelAllTxt(txtSrNo); });
    DTPDate = new ui::DatePicker(this);
    DTPDate->setObjectName(QStringLiteral("DTPDate"));
    DTPDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // An empty date is allowed first, so that the one set next can stand.
    DTPDate->setNullable(true);
    DTPDate->setValue(QDate());
    ChZeroStk = new QCheckBox(QStringLiteral("Show Product with &zero stock"), this);
    ChZeroStk->setObjectName(QStringLiteral("ChZeroStk"));
}

std::vector<QWidget*> BatchCriteriaWindow::placeBatchChoice(bool contextCaptions)
{
    QGridLayout* g = criteria();
    g->addWidget(products->frame, g->rowCount(), 0, 1, 2);
    addCriterion(contextCaptions ? ctx().gBatchCap.trimmed() : QStringLiteral("Bacth No"), txtSrNo);
    addCriterion(contextCaptions ? ctx().gExpiryCap.trimmed() : QStringLiteral("Expiry Date"), DTPDate);
    g->addWidget(ChZeroStk, g->rowCount(), 0, 1, 2);
    return {products->OptAll, products->OptSelected, products->CmbSelected, txtSrNo, DTPDate, ChZeroStk};
}

BatchChoice BatchCriteriaWindow::batchChoice() const
{
    BatchChoice b;
    b.companyId = ctx().gNewId;
    // An id counts under "Selected" alone; "All" sends 0 even if a product is still showing in the
    // box.
    b.productId = products->selected() ? static_cast<long>(products->id()) : 0;
    b.batchNo = txtSrNo->text();
    b.expiry = DTPDate->isNull() ? QDate() : DTPDate->value();
    return b;
}

bool BatchCriteriaWindow::checkBatch()
{
    if (products->selected() && !products->check())
        return false;
    // A number without an expiry passes, and so do both left empty; an expiry on its own does not.
    if (txtSrNo->text().isEmpty() && !DTPDate->isNull()) {
        ui::MsgBox(QStringLiteral("Enter ") + ctx().gBatchCap + QStringLiteral(" of the Product."), ui::vbInformation,
                   QStringLiteral("Validation Message"));
        txtSrNo->setFocus();
        return false;
    }
    return true;
}

// Searches the labels at every depth for the one whose buddy is the control. The result is null
// when there is none, so callers have to test it.
QLabel* BatchCriteriaWindow::labelOf(QWidget* control) const
{
    for (QLabel* l : findChildren<QLabel*>())
        if (l->buddy() == control)
            return l;
    return nullptr;
}

} // namespace vv::reports
