#pragma once
// What the three "Search for Voucher" dialogs share: the list lvwDoc, the
// buttons cmdDoc_0 "&Ok" and cmdDoc_1 "&Cancel", the list rebuilt every time
// the dialog is shown ("There is no Voucher." and a disabled list and OK when
// it is empty), and the heading sort (the shown date by its hidden key).

#include "entries/common/docsearch.h"

#include <QDialog>
#include <QStringList>
#include <vector>

class QPushButton;

namespace vv::ui {
class ReportList;
}

namespace vv::entries {

class DocSearchDialog : public QDialog {
    Q_OBJECT
public:
    ui::ReportList* list() const { return lvwDoc; }
    QPushButton* okButton() const { return cmdOk; }
    QPushButton* cancelButton() const { return cmdCancel; }

    // Rebuilds the list (done every time the dialog is shown).
    void fill();

protected:
    struct Geometry {
        int leftTwips, topTwips, widthTwips, heightTwips;
    };
    DocSearchDialog(QWidget* parent, const char* name, Geometry geometry);

    void showEvent(QShowEvent* e) override;

    // The rows of the list, in query order; may throw.
    virtual std::vector<DocSearchRow> query() = 0;
    // The texts of one row, a text per column.
    virtual QStringList texts(const DocSearchRow& row) const = 0;
    // Runs before the list is rebuilt, and after the rows are in (not for an empty list).
    virtual void emptied() {}
    virtual void filled() {}
    // The step name of a failure to list ("Activating ").
    virtual void reportFailure();

    // The columns of the shown date, of its sort key and of the id.
    void setColumns(int dateCol, int sortDateCol, int idCol);
    qint64 rowId(int row) const;
    bool hasRows() const;

    ui::ReportList* lvwDoc;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    // What an empty list says (under "Search for Voucher").
    QString emptyText = QStringLiteral("There is no Voucher.");

private:
    void sortOn(int col);

    Geometry m_geometry;
    int m_dateCol = 1, m_sortDateCol = 4, m_idCol = 2;
};

// A picker of one document: the current choice starts at the first listed
// row and follows the row the user highlights (a click, a key in the list);
// OK hands it back in gSrchDocId, Cancel (or Esc) hands back 0.
class SingleDocSearchDialog : public DocSearchDialog {
    Q_OBJECT
public:
    // The id OK would hand back; 0 while the list is empty.
    qint64 choice() const { return m_choice; }
    void accept() override;
    void reject() override;

protected:
    SingleDocSearchDialog(QWidget* parent, const char* name, Geometry geometry);
    void emptied() override { m_choice = 0; }
    void filled() override;

private:
    void takeSelected();
    qint64 m_choice = 0;
};

} // namespace vv::entries
