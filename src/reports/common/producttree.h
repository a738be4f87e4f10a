#pragma once
// The product-tree criteria of the stock report windows: the check tree
// TvwPrd of product main groups ("M" + PrdGrpMnId) each followed by its sub
// groups ("S" + PrdGrpId), the box chSel "Select All", and by the window's
// spec the godown choice (OptGdn_0 "All" / OptGdn_1 "Selected" with CboGdn),
// the unit CboUnit, the product source cmbSource and the closing-stock filter
// (optStk_0.. with CboComp and TxtQty).
//
//   - Ticking a main group ticks or clears its sub groups; ticking a sub group
//     changes nothing else. "Select All" ticks or clears every node; it is not
//     updated by single nodes.
//   - A report takes whole sub groups: the ticked sub groups in node order.
//   - "All" disables the godown combo and sets its Tag to the window's "all"
//     tag ("0" or ""); the combo keeps its text. Leaving the combo looks the
//     typed name up (trimmed, upper-cased, a bound value); an unknown name
//     shows "Godown name not found in the master." and keeps the focus.
//   - Leaving the source looks the supplier up the same way; a name that is no
//     account, or an account that is the source of no product, shows "Product
//     Source not found." and keeps the focus; a found one shows its stored name.
//   - The apostrophe cannot be typed into the godown and source combos;
//     TxtQty takes digits, Backspace and Enter only and selects its whole
//     text on taking the focus.
//   - The source list holds each supplier account named as a source once.
//   - The handlers a window traps show "<label> <number> <description>" under
//     "Information Message" and go on; the labels come from the window's spec
//     (an empty label: that handler traps nothing).
//
// The window reads the choice as a plain TreeCriteria for its build.

#include "platform/db/connection.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace vv::ui {
class CheckTree;
}

namespace vv::reports {

class MasterChoice;

// The closing-stock filter: the chosen option (-1 for none), the compare
// choice's item data (0 equal, 1 less, 2 greater) and the quantity.
struct ClosingStockFilter {
    int option = 2;  // 0 zero or less, 1 above zero, 2 every product, 3 compare
    int compare = 0;
    double quantity = 0;
};

// AddRecord: whether a product of closing quantity q passes the filter.
bool passesClosingStock(const ClosingStockFilter& f, double q);

// What a build takes of the criteria.
struct TreeCriteria {
    std::vector<int> subGroups;  // ticked sub groups in node order
    int godownId = 0;            // 0: every godown
    int unitIndex = 0;           // 0 base, 1 second, 2 third unit
    long sourceId = 0;           // 0: every source
    ClosingStockFilter filter;
};

// The step labels of the handlers that trap their errors ("(Populating)").
struct TreeErrorLabels {
    QString fill, nodeCheck, selectAll, godownOption, godownValidate, sourceValidate, stockOption, addRecord;
};

struct ProductTreeSpec {
    bool godown = true;
    int locationId = 0;  // the godowns listed are the location's
    QString godownAllTag = QStringLiteral("0");  // "" in the stock position
    QString godownTitle = QStringLiteral("Message");  // of "Please select Godown"
    bool unit = true;
    bool source = false;
    // The closing-stock options' captions (none: no filter); a fourth option
    // "Filter Quantity" brings CboComp and TxtQty.
    QStringList stockOptions;
    bool allAtLoad = false;  // "Select All" ticked when the window opens
    bool compDropsDown = false;  // CboComp drops its list down on taking the focus
    TreeErrorLabels labels;
};

inline const QString kGodownNotFound = QStringLiteral("Godown name not found in the master.");
inline const QString kSourceNotFound = QStringLiteral("Product Source not found.");
inline const QString kPleaseSelectGodown = QStringLiteral("Please select Godown");

// The godown choice of the stock windows: the frame fraGdn "Godown" with
// OptGdn_0 "All" / OptGdn_1 "Selected" and CboGdn (the location's godowns;
// Tag: the found GdnId). "All" disables the combo and sets its Tag to
// `allTag`; the combo keeps its text.
// A look-up that fails shows `failedLabel` ("(Validating)") with its error.
MasterChoice* makeGodownChoice(QWidget* window, int locationId, const QString& allTag,
                               const QString& failedLabel = QStringLiteral("(Validating)"));

class ProductTreeCriteria : public QObject {
    Q_OBJECT
public:
    // Makes the controls as children of `window`; the window places them.
    ProductTreeCriteria(QWidget* window, ProductTreeSpec spec);

    ui::CheckTree* TvwPrd;
    QCheckBox* chSel;
    MasterChoice* godowns = nullptr;  // frame fraGdn, OptGdn_0, OptGdn_1, CboGdn
    QComboBox* CboUnit = nullptr;
    QComboBox* cmbSource = nullptr;
    QGroupBox* fraStk = nullptr;
    std::vector<QRadioButton*> optStk;
    QComboBox* CboComp = nullptr;
    QLineEdit* TxtQty = nullptr;

    // FillCriteriaLists, then FillPrdTree; the window's load state after it.
    void fill(db::Connection& mst, int companyId);
    void FillPrdTree();

    TreeCriteria criteria() const;
    // The ticked sub groups in node order.
    std::vector<int> checkedSubGroups() const;
    // At Ok: a closing-stock quantity that is no number that fits is
    // refused with its message; "Selected" without a godown shows "Please
    // select Godown" and puts the focus in the combo.
    bool checkGodown() const;
    // The godown's name when one is chosen, else empty.
    QString godownName() const;
    // AddRecord with the window's trap.
    bool AddRecord(double closingQty) const;

private:
    void FillCriteriaLists();
    void nodeCheck(int node);
    void selectAll(bool on);
    void godownOption();
    bool validateSource();
    void stockOption();
    // Runs `step`, showing `label` with the error when it fails (nothing
    // trapped when the label is empty).
    template <class F>
    void trapped(const QString& label, F step) const;

    ProductTreeSpec m_spec;
    db::Connection* m_mst = nullptr;
    int m_companyId = 0;
};

} // namespace vv::reports
