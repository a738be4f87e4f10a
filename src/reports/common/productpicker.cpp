/*
 * Keeps a code box, a name combo and a product id in step, so that a report window can ask for one
 * chosen product. fill must run first: it hands over the connection and company that lookUp needs,
 * and until then no look-up finds anything. Leaving either box runs its validator, which goes
 * through lookUp and writes the other box; search fills both from the id left in the shared
 * context. The id is held in the Tag of txtPrdId, where id() reads it.
 */
#include "reports/common/productpicker.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/validate.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace vv::reports {

ProductPicker::ProductPicker(QWidget* window)
    : QObject(window), txtPrdId(new QLineEdit(window)), cboProduct(new QComboBox(window)),
      cmdAdvSrchPrd(new QPushButton(QStringLiteral("&Advance Search"), window))
{
    txtPrdId->setObjectName(QStringLiteral("txtPrdId"));
    cboProduct->setObjectName(QStringLiteral("cboProduct"));
    cmdAdvSrchPrd->setObjectName(QStringLiteral("cmdAdvSrchPrd"));
    cboProduct->setEditable(true);
    cboProduct->setInsertPolicy(QComboBox::NoInsert);
    ui::keepTypedTextOnEnter(cboProduct);
    ui::setDropDownOnFocus(cboProduct);
    ui::setTag(txtPrdId, QString());
    ui::onFocus(txtPrdId, [this] { txtPrdId->selectAll(); });
    ui::onValidate(txtPrdId, [this] { return validateCode(); });
    ui::onValidate(cboProduct, [this] { return validateName(); });
    connect(cmdAdvSrchPrd, &QPushButton::clicked, this, &ProductPicker::search);
}

// The connection is kept by address, so it must outlive the picker's look-ups.
void ProductPicker::fill(db::Connection& mst, int companyId)
{
    m_mst = &mst;
    m_companyId = companyId;
    QStringList names;
    mst.forEach(QStringLiteral("SELECT PrdName FROM PrdMst WHERE NewId = ? ORDER BY PrdName"), {companyId},
                [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                    names << r[0].toString();
                    return true;
                });
    cboProduct->clear();
    cboProduct->addItems(names);
    // addItems on an empty combo makes the first name current; -1 undoes that, so no product looks
    // chosen.
    cboProduct->setCurrentIndex(-1);
}

// An empty Tag and "0" both give 0: the validators leave the Tag empty for no product, while a
// cancelled search writes "0".
long ProductPicker::id() const { return static_cast<long>(ui::tag(txtPrdId).toLongLong()); }

QString ProductPicker::nameText() const { return cboProduct->currentText(); }

// column goes into the SQL as it stands, so it must be fixed text with one placeholder; value is
// bound to that placeholder, after the company id. When several rows match, the lowest PrdId wins.
// f is written only on a match.
bool ProductPicker::lookUp(const QString& column, const db::Value& value, Found& f) const
{
    if (!m_mst)
        return false;
    const db::Recordset rs = m_mst->query(QStringLiteral("SELECT PrdId, PrdCode, PrdName FROM PrdMst WHERE NewId = ? AND ")
                                              + column + QStringLiteral(" ORDER BY PrdId LIMIT 1"),
                                          {m_companyId, value});
    if (rs.empty())
        return false;
    f = {static_cast<long>(rs[0].toInt()), rs[1].toString(), rs[2].toString()};
    return true;
}

// Typing " ab1 " looks for AB1, and the SQL trims and upper-cases the stored code too, so a stored
// "Ab1" matches. True lets the focus go on, false holds it.
bool ProductPicker::validateCode()
{
    const QString typed = txtPrdId->text().trimmed();
    if (typed.isEmpty())
        return true;
    Found f;
    bool found = false;
    try {
        found = lookUp(QStringLiteral("upper(trim(PrdCode)) = ?"), typed.toUpper(), f);
    } catch (...) {
        // A failed read is told and the clerk goes on, no product chosen.
        showNamedError(QStringLiteral("(PrdId Validate)"), currentErrInfo());
        ui::setTag(txtPrdId, QString());
        return true;
    }
    if (!found) {
        ui::MsgBox(kNoProductCode, ui::vbInformation, QStringLiteral("Validation Message"));
        cboProduct->setEditText(QString());
        ui::setTag(txtPrdId, QString());
        return false;
    }
    // The typed code stays as typed; the name and the id follow it.
    ui::setTag(txtPrdId, QString::number(f.id));
    cboProduct->setEditText(f.name);
    return true;
}

bool ProductPicker::validateName()
{
    const QString typed = cboProduct->currentText().trimmed();
    if (typed.isEmpty()) {
        txtPrdId->clear();
        ui::setTag(txtPrdId, QString());
        return true;
    }
    Found f;
    bool found = false;
    try {
        found = lookUp(QStringLiteral("upper(trim(PrdName)) = ?"), typed.toUpper(), f);
    } catch (...) {
        showNamedError(QStringLiteral("(Product Validate)"), currentErrInfo());
        ui::setTag(txtPrdId, QString());
        return true;
    }
    if (!found) {
        ui::MsgBox(kNoProductName, ui::vbInformation, QStringLiteral("Validation Message"));
        txtPrdId->clear();
        ui::setTag(txtPrdId, QString());
        return false;
    }
    // The typed name stays as typed; the code and the id follow it.
    ui::setTag(txtPrdId, QString::number(f.id));
    txtPrdId->setText(f.code);
    return true;
}

void ProductPicker::search()
{
    Context& c = ctx();
    // Cleared first, so that a product left from an earlier search is not taken for the answer of
    // a cancelled one.
    c.gPrdId = 0;
    if (QWidget* w = app::WindowRegistry::instance().create(QStringLiteral("frmSrchPrd"), nullptr)) {
        if (auto* d = qobject_cast<QDialog*>(w))
            d->exec();
        // The answer is in the context and not in the dialog, so it can still be read once the
        // window is deleted.
        delete w;
    }
    Found f;
    f.id = static_cast<long>(c.gPrdId);
    bool found = false;
    try {
        found = f.id > 0 && lookUp(QStringLiteral("PrdId = ?"), static_cast<qint64>(f.id), f);
    } catch (...) {
        showNamedError(QStringLiteral("(AdvSrchPrd)"), currentErrInfo());
        f.id = 0;
    }
    if (!found) {
        f.code.clear();
        f.name.clear();
    }
    ui::setTag(txtPrdId, QString::number(f.id));
    txtPrdId->setText(f.code);
    cboProduct->setEditText(f.name);
}

} // namespace vv::reports
