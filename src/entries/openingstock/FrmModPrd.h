#pragma once
// "Modify Product": a batch's number and expiry corrected in the open year.
// The list holds every batch with a movement; a click or an arrow key puts
// the row's number and stored expiry (shown MMM/yyyy) into the boxes;
// Modify checks that the product has no other batch of that number in that
// month and corrects the batch, its document lines and opening rows in one
// transaction (services/batches/correction).

#include <QWidget>

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace vv::ui {
class ReportList;
}

namespace vv::entries {

class FrmModPrd : public QWidget {
    Q_OBJECT
public:
    explicit FrmModPrd(QWidget* parent = nullptr);

    ui::ReportList* LVWPrd;
    QLineEdit* TxtBtchNo;
    QDateEdit* DTPExpDt;  // shows MMM/yyyy; holds the full date; blank (at its minimum) for none
    QPushButton* CmdModify;
    QPushButton* CmdClose;

    // Column of the list holding the stored expiry as ISO text (hidden).
    static constexpr int kColExpiry = 6;

    void PopBatchList();
    bool ChkDupBatch();
    void modify();
    // The picker's date; invalid while it stands blank (a batch without expiry).
    QDate expiryChosen() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeSelectedRow();
};

} // namespace vv::entries
