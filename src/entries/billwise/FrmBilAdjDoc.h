#pragma once
// "Bill Wise Adjustment": settles one document's amount on one party account
// against the account's open items of the other direction. Every window that
// posts to a party account drives it, shown or without showing it:
//
//   PopGrid(…, "1")  new document: open items oldest first, amount pre-allocated
//   PopGrid(…, "2")  edited document: its stored adjustments first
//   PopGrid(…, "3")  deleted document: its rows removed (nothing is shown)
//   CmdAdjust_Click, ChZero->setChecked(true), CmdSaveClose_Click, SaveNegative
//
// The window reads while it is shown and writes only on "&Save && Close" (or
// SaveNegative, or mode "3"). Every write is all or nothing: outside any
// transaction it commits its own; inside a caller's transaction on the year
// connection it works under a savepoint and, on failure, undoes only its own
// rows and throws the error on to the caller, whose transaction stays open —
// no message is shown while that transaction is open. A caller that wants
// the user's allocation before its own commit sets collectOnly: "&Save &&
// Close" then checks and keeps the allocation, which the caller saves with
// billwise::save inside its transaction under the document's final identity.
//
// Closing by the close box stores too: a new document its whole amount on
// account, an edited one its stored adjustments as loaded (when those no
// longer fit, the window stays with "Amount is not adjusted properly").

#include "services/billwise/billwise.h"

#include <QDate>
#include <QDialog>
#include <QPointer>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vv::db {
class Connection;
}
namespace vv::ui {
class FlexGrid;
}

namespace vv::entries {

class FrmBilAdjDoc : public QDialog {
    Q_OBJECT
public:
    // Grid columns.
    enum Col {
        ColSrNo = 0,
        ColDate = 1,
        ColDocNo = 2,
        ColType = 3,
        ColAmount = 4,
        ColDrCr = 5,
        ColAdjusted = 6,
        ColItemId = 7,
        ColAdjId = 8,
        ColStoredAdj = 9,
    };
    static const QString FormatString;

    explicit FrmBilAdjDoc(QWidget* parent = nullptr);
    ~FrmBilAdjDoc() override;

    // The one shared window, loaded on first use; Unload() lets it go
    // without storing anything.
    static FrmBilAdjDoc* instance();
    static void Unload();

    // Connections are the working context's year and masters connections;
    // the two passed are accepted and not used.
    void PopGrid(db::Connection* VXMst, db::Connection* VXcon, int VXNewId, int VXOldId, qint64 VXActId,
                 const QString& SvActEff, int LocId, int VXDocId, const QString& VXDocPref, qint64 VXDocNo,
                 const QDate& VXDocDate, const QDate& VXDueDate, const QString& VXActEff, qint64 VXFile1Id,
                 double VXAmt, const QString& Stts);
    void PopGrid(const billwise::DocIdentity& doc, int stts);

    void CmdAdjust_Click();
    // True when the allocation was checked and stored (or kept, collectOnly).
    // Inside a caller's transaction a refused check or a failed save throws.
    bool CmdSaveClose_Click();
    // The shrink of a document whose new amount fell below what others adjusted.
    void SaveNegative();

    // The figures, as the labels show them.
    double total() const;
    double adjusted() const;
    double adjustedBy() const;
    double unadjusted() const;
    double previousAmount() const;

    // For the next document only: ends when its allocation is kept.
    void setCollectOnly(bool on) { m_collectOnly = on; }
    bool collectOnly() const { return m_collectOnly; }
    // The allocation as it stands (after a collectOnly "&Save && Close": as kept).
    const billwise::Allocation& allocation() const { return m_alloc; }
    bool saved() const { return m_state == State::Done; }

    ui::FlexGrid* grid() const { return FG; }
    QLineEdit* editor() const { return txtGrid; }
    QCheckBox* chZero() const { return ChZero; }

protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape closes as the close box does.
    void reject() override;

private:
    enum class State { Empty, Loaded, Done };

    void clearFigures();
    void fillGrid();
    void CalUnAdjusted();
    void showFigures();
    void onGridKey(int keyAscii);
    void onEditorEnter();
    bool ValidateDocAdj();
    // Stores the allocation; false after a failure shown to the user.
    bool store();
    void finish();

    ui::FlexGrid* FG;
    QLineEdit* txtGrid;
    QCheckBox* ChZero;
    QPushButton *CmdAdjust, *CmdSaveClose;
    QLabel *lblTotal, *lblAdjust, *lblAdjBy, *lblUnAdjust, *lblPreAmt, *lblAccount;

    billwise::Allocation m_alloc;
    State m_state = State::Empty;
    bool m_collectOnly = false;
    bool m_checking = false;

    static QPointer<FrmBilAdjDoc> s_instance;
};

} // namespace vv::entries
