#pragma once
// "Extra Field Master" with its dialog "Add/Edit Field Entry", and the simpler
// pair "Product Extra Field Master" / "Add/Edit Product Extra Field Master
// Entry" (every company's fields, no menu of its own).

#include "platform/db/connection.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <memory>

namespace vv::ui {
class ReportList;
}

namespace vv::masters::products {

class frmFldEntry;
class PrdExtFldMstEntry;

class frmFldMaster : public QWidget {
    Q_OBJECT
public:
    explicit frmFldMaster(QWidget* parent = nullptr);

    void fill();
    frmFldEntry* openEntry(int fieldId);  // 0 for a new field
    void editSelected();                  // behind the edit/delete guard
    void deleteSelected();                // behind the edit/delete guard
    int selectedFieldId() const;
    QLabel* lblFldId;

protected:
    void showEvent(QShowEvent* event) override;

private:
    ui::ReportList* lvwFldMst;
    std::array<QPushButton*, 5> Command1{};
    bool m_loaded = false;
};

class frmFldEntry : public QWidget {
    Q_OBJECT
public:
    explicit frmFldEntry(QWidget* parent = nullptr);
    void setFieldId(int id) { m_fieldId = id; }
    bool save();

signals:
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void load();
    void nameLeft();

    QLineEdit* txtFld;
    QComboBox* cmbFldValid;
    QLabel* lblPrdFldId;
    std::array<QPushButton*, 2> Command1{};
    int m_fieldId = 0;
    bool m_loaded = false;
};

class frmPrdExtFldMst : public QWidget {
    Q_OBJECT
public:
    explicit frmPrdExtFldMst(QWidget* parent = nullptr);
    ~frmPrdExtFldMst() override;

    void fill();
    PrdExtFldMstEntry* openEntry(int fieldId);
    void deleteSelected();
    int selectedFieldId() const;
    // The window's own connection to the masters file, open while it lives.
    db::Connection* connection() const { return cnMst.get(); }
    QLabel* lblextmstid;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<db::Connection> cnMst;
    ui::ReportList* lvwPrdExtFldMst;
    QPushButton *cmdnew, *cmdedit, *cmddelete, *cmdrint, *cmdclose;
    bool m_loaded = false;
};

class PrdExtFldMstEntry : public QWidget {
    Q_OBJECT
public:
    PrdExtFldMstEntry(db::Connection* cn, QWidget* parent = nullptr);
    void setFieldId(int id) { m_fieldId = id; }
    bool save();

signals:
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool nameCheck();

    db::Connection* m_cn;
    QLineEdit* txtextname;
    QLabel* lblextmstid1;
    QPushButton *cmdsave, *cmdcancel;
    int m_fieldId = 0;
    bool m_loaded = false;
};

} // namespace vv::masters::products
