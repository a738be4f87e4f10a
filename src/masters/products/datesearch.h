#pragma once
// The small dialogs that list the dates for which a product has stored
// entries: frmSearchRate (its rate sets of one unit) and frmSearchTax (its
// tax sets). Ok puts the chosen date, the oldest when none was chosen, into
// the caller's date picker; Cancel leaves the caller as it was.

#include <QDate>
#include <QDialog>
#include <vector>

class QPushButton;

namespace vv::ui {
class DatePicker;
class ReportList;
}

namespace vv::masters::products {

class DateSearchDialog : public QDialog {
    Q_OBJECT
public:
    // The picker that Ok sets.
    void setTarget(ui::DatePicker* picker) { m_target = picker; }
    QDate chosenDate() const { return m_chosen; }

    ui::ReportList* lvwDoc = nullptr;
    QPushButton* cmdDoc_0 = nullptr;  // "&Ok"
    QPushButton* cmdDoc_1 = nullptr;  // "&Cancel"

protected:
    DateSearchDialog(const char* name, const QString& caption, const QString& heading, QWidget* parent);
    // Fills the list; none: the message, and only Cancel is left.
    void fill(const std::vector<QDate>& dates, const QString& noneMessage);

private:
    void cmdDoc_Click(int index);
    void takeSelected();

    ui::DatePicker* m_target = nullptr;
    QDate m_chosen;
};

class frmSearchRate : public DateSearchDialog {
    Q_OBJECT
public:
    explicit frmSearchRate(QWidget* parent = nullptr);
    Q_INVOKABLE void PopListView(int lngPrdId, int intUnitId);
};

class frmSearchTax : public DateSearchDialog {
    Q_OBJECT
public:
    explicit frmSearchTax(QWidget* parent = nullptr);
    Q_INVOKABLE void PopListView(int lngPrdId);
};

} // namespace vv::masters::products
