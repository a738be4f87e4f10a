#pragma once
// "Unit Master": the units of measure, with New, Edit, Delete and Print, and
// the unit dialog "Add/Edit Unit Entry" it opens.

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <array>

namespace vv::ui {
class ReportList;
}

namespace vv::masters::products {

class frmUnitEntry;

class frmUnitMaster : public QWidget {
    Q_OBJECT
public:
    explicit frmUnitMaster(QWidget* parent = nullptr);

    void FillUnitList();
    // Opens the entry dialog, modally, for a unit (0 for a new one).
    frmUnitEntry* openEntry(int unitId);
    int selectedUnitId() const;  // 0 when none is selected
    void DeleteUnit();
    QLabel* lblUnitId;  // the hand-over to the entry dialog

protected:
    void showEvent(QShowEvent* event) override;

private:
    ui::ReportList* lvwUnitMst;
    std::array<QPushButton*, 5> Command1{};
    QPointer<QWidget> m_report;
    bool m_loaded = false;
};

class frmUnitEntry : public QWidget {
    Q_OBJECT
public:
    explicit frmUnitEntry(QWidget* parent = nullptr);

    // The unit to edit; 0 (or never set) for a new unit. Read at the load.
    void setUnitId(int id) { m_unitId = id; }
    int unitId() const { return m_unitId; }
    bool SaveUnit();

signals:
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void load();
    // The duplicate test of a box; true when it passes (a refusal empties the box and keeps the focus).
    bool unitValidating(int box);

    std::array<QLineEdit*, 2> txtUnit{};
    std::array<QPushButton*, 2> Command1{};
    QLabel* lblUnit1Id;
    int m_unitId = 0;
    bool m_loaded = false;
};

} // namespace vv::masters::products
