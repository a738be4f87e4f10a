#pragma once
// The windows of the four small masters: a list window with New, Edit,
// Delete, Print and Close over a modal entry dialog. The list keeps the id of
// the row to edit in a hidden label (empty for a new row), which the dialog
// reads while it loads; the list is filled again when the dialog closes.
//
// FrmGdnMst / FrmGdnEntry     godowns        "Godown Master"
// FrmCostMst / FrmCostEntry   cost centres   "Cost Master"
// FrmAreaMst / FrmAreaEntry   sales areas    "Area Master"
// frmTermMaster / frmTermEntry terms         "Term Master"

#include "services/masters/general/smallmasters.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace vv::ui {
class ReportList;
}

namespace vv::masters {

class SmallMasterList : public QWidget {
    Q_OBJECT
public:
    SmallMasterList(SmallMaster kind, QWidget* parent);

    SmallMaster kind() const { return m_kind; }
    ui::ReportList* list() const { return m_list; }
    QPushButton* button(int index) const { return Command1[index]; }

    // Fills the list from the master.
    Q_INVOKABLE void ShowList();
    // Whether the selected row may be deleted (says why not).
    bool DelValid();
    // Checks, asks, deletes the selected row.
    void DeleteEntry();
    // New (id 0) or Edit (the selected row): the entry dialog, shown modally.
    QWidget* openEntry(bool edit);
    void print();
    // The report window Print opened, while it is open.
    QWidget* reportWindow() const { return m_report; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    int selectedId() const;
    QWidget* makeEntry();

    SmallMaster m_kind;
    ui::ReportList* m_list;
    QLabel* m_idLabel;
    QPushButton* Command1[5];
    QPointer<QWidget> m_report;
    bool m_loaded = false;
};

class SmallMasterEntry : public QWidget {
    Q_OBJECT
public:
    SmallMasterEntry(SmallMaster kind, QWidget* parent);

    SmallMaster kind() const { return m_kind; }
    int entryId() const { return m_idLabel->text().toInt(); }
    // Save as the button does: true when the row was stored and the dialog closed.
    bool SaveEntry();

signals:
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void load();
    void FillLoc();
    void ShowEntry();
    bool ValidEntry();
    void termLeft();
    QLineEdit* nameBox() const { return m_name; }

    SmallMaster m_kind;
    QLineEdit* m_code = nullptr;  // none for terms
    QLineEdit* m_name;
    QComboBox* m_loc = nullptr;   // godowns and cost centres
    QLabel* m_idLabel;
    QPushButton* Command1[2];
    bool m_loaded = false;
};

// The registered windows, one class per name.
class FrmGdnMst : public SmallMasterList {
    Q_OBJECT
public:
    explicit FrmGdnMst(QWidget* parent = nullptr) : SmallMasterList(SmallMaster::Godown, parent) {}
};
class FrmCostMst : public SmallMasterList {
    Q_OBJECT
public:
    explicit FrmCostMst(QWidget* parent = nullptr) : SmallMasterList(SmallMaster::CostCentre, parent) {}
};
class FrmAreaMst : public SmallMasterList {
    Q_OBJECT
public:
    explicit FrmAreaMst(QWidget* parent = nullptr) : SmallMasterList(SmallMaster::Area, parent) {}
};
class frmTermMaster : public SmallMasterList {
    Q_OBJECT
public:
    explicit frmTermMaster(QWidget* parent = nullptr) : SmallMasterList(SmallMaster::Term, parent) {}
};
class FrmGdnEntry : public SmallMasterEntry {
    Q_OBJECT
public:
    explicit FrmGdnEntry(QWidget* parent = nullptr) : SmallMasterEntry(SmallMaster::Godown, parent) {}
};
class FrmCostEntry : public SmallMasterEntry {
    Q_OBJECT
public:
    explicit FrmCostEntry(QWidget* parent = nullptr) : SmallMasterEntry(SmallMaster::CostCentre, parent) {}
};
class FrmAreaEntry : public SmallMasterEntry {
    Q_OBJECT
public:
    explicit FrmAreaEntry(QWidget* parent = nullptr) : SmallMasterEntry(SmallMaster::Area, parent) {}
};
class frmTermEntry : public SmallMasterEntry {
    Q_OBJECT
public:
    explicit frmTermEntry(QWidget* parent = nullptr) : SmallMasterEntry(SmallMaster::Term, parent) {}
};

} // namespace vv::masters
