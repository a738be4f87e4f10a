#pragma once
// The product choice of the stock report windows: the code box txtPrdId, the
// name combo cboProduct (every product of the company by name) and the button
// cmdAdvSrchPrd "&Advance Search".
//
// Leaving the code box looks the product up by its trimmed, upper-cased code,
// leaving the combo by its name (bound values: an apostrophe is an ordinary
// character); a match fills the other box and keeps the id in the code box's
// Tag; no match shows "Product Not found" / "Product not found." under
// "Validation Message", empties the other box and the Tag and keeps the focus.
// An empty code is accepted as it is; an empty name empties the code and Tag.
// The search dialog (frmSrchPrd) hands back gPrdId; a cancelled search (0)
// empties the choice.

#include "platform/db/connection.h"
#include "reports/common/accountpicker.h"  // kNoProductCode, kNoProductName

#include <QObject>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vv::reports {

class ProductPicker : public QObject {
    Q_OBJECT
public:
    ProductPicker(QWidget* window);

    QLineEdit* txtPrdId;
    QComboBox* cboProduct;
    QPushButton* cmdAdvSrchPrd;

    void fill(db::Connection& mst, int companyId);
    long id() const;  // 0 for none
    QString nameText() const;

    bool validateCode();
    bool validateName();
    // Takes the product of the search dialog's gPrdId.
    void search();

private:
    struct Found {
        long id = 0;
        QString code, name;
    };
    bool lookUp(const QString& column, const db::Value& value, Found& f) const;

    db::Connection* m_mst = nullptr;
    int m_companyId = 0;
};

} // namespace vv::reports
