#pragma once
// "Update Database": brings the open company's files to the current layout in
// place, then runs the data repairs and engine checks, in a fixed order. A run
// may be repeated at any time and gives the same result.

#include <QStringList>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace vv::utilities {

class frmUpDatPhrm : public QWidget {
    Q_OBJECT
public:
    explicit frmUpDatPhrm(QWidget* parent = nullptr);

    // Every step of the update, in order. Returns what failed for another
    // reason than work already done: layout statements as "file: statement
    // (error)", other steps as "(step) error".
    QStringList runUpdate();

    // Repairs of the run, in the order it calls them.
    void UpdBatchNos();
    void UpdatePrdEntEntry(QProgressBar* pg);
    void DelEmptyDocs();
    void UpdKindNumbers();
    void DelDupOpStkBatch();
    void UpdDefaultAccounts();
    void ChkBWAdj(QProgressBar* pg, QLabel* lblinfo);
    void UpdBWAdjLastYear(QProgressBar* pg);
    void UpdCostGdnIds();
    void UpdPrdExt5();

private:
    void cmdUpdate_Click();

    QProgressBar* pg = nullptr;
    QLabel* lblinfo = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdClose = nullptr;
    QStringList m_failures;  // what the repairs reported during the run
};

} // namespace vv::utilities
