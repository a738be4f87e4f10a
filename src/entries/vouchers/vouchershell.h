#pragma once
// The frame every voucher window shares: the receipt, payment, journal and
// note window (frmVchrWP) and the cash deposit and withdrawal window
// (frmCashDep) derive from it and write only what their kinds do otherwise.
//
// Shared: the number boxes with their checks, the default prefix and the next
// number; the date check; the cost centre; the bank look-ups by code and by
// name; the walk over the series; the nine command buttons and what each
// does around the kind's own work; Search and Print through the shared
// launcher; the save's result; Close by its button and by the title bar,
// asking the same.
//
// States: Idle (number boxes, up, down, New, Search, Cancel, Close), Viewing
// (plus Edit, Delete, Print), New and Editing (every entry control, none of
// the number and navigation buttons).
//
// A command acts on what the clerk sees: an open cell editor is committed
// first through its own Enter, then the control being left runs its check; a
// refusal, with its message, stops the command. Cancel and Close take
// nothing: Cancel drops what is typed; Close drops it with the window, or,
// answered No, leaves it where it was.

#include "services/vouchers/voucherposting.h"

#include <QDate>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QBoxLayout;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vv::db {
class Recordset;
}

namespace vv::ui {
class DatePicker;
class FlexGrid;
}

namespace vv::vouchers {

// The boxes' titles of the checks' messages.
inline const QString kValidation = QStringLiteral("Validation message");
inline const QString kValidationCap = QStringLiteral("Validation Message");
inline const QString kInformative = QStringLiteral("Informative message");

class VoucherShell : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qint64 lngFile1Id READ file1Id WRITE setFile1Id)

public:
    ~VoucherShell() override;

    int docId() const { return m_docId; }
    qint64 file1Id() const { return m_file1Id; }
    void setFile1Id(qint64 id) { m_file1Id = id; }
    bool isNew() const { return m_state == State::New; }
    bool isEditing() const { return m_state == State::Editing; }
    bool saved() const { return m_saved; }

    // The nine buttons 0 New … 8 Close; up and down.
    Q_INVOKABLE void cmdVchr_Click(int index);
    Q_INVOKABLE void cmdUp_Click() { walk(true); }
    Q_INVOKABLE void cmdDown_Click() { walk(false); }

    // The document opener hands a stored voucher over in gMdlTrnId at every
    // opening, also to a window already open: the window shows it, asking
    // first when the voucher on screen is new or being edited (No keeps that one).
    Q_INVOKABLE void takeHandOver();

    // The checks run when the focus leaves a control (false keeps it there).
    bool txtDocNo0_Validate();
    bool txtDocNo1_Validate();
    bool dtpDate_Validate();
    bool CboCost_Validate();
    bool txtBnkCode_Validate();
    bool cmbBnkName_Validate();

    // Controls every kind has (object names as the captions list them); the
    // walking buttons, the grid and the bank boxes only where the kind has them.
    QLineEdit* txtDocNo[2];
    ui::DatePicker* dtpDate;
    QPushButton* cmdVchr[9];
    QPushButton* cmdUp = nullptr;
    QPushButton* cmdDown = nullptr;
    QLabel* lblBalance;
    QLabel* lblTotal = nullptr;
    QComboBox* CboCost;
    QLineEdit* txtRmk;
    QComboBox* cmbRmk = nullptr;
    QLineEdit* txtAmt = nullptr;
    QLineEdit* txtBnkCode = nullptr;
    QComboBox* cmbBnkName = nullptr;
    ui::FlexGrid* Fg = nullptr;
    QLineEdit* txtGrid = nullptr;

protected:
    enum class State { Idle, Viewing, New, Editing };
    struct Acct {
        qint64 id = 0;
        QString code, name, grpType;  // grpType trimmed, upper-cased
        qint64 grpId = 0;
    };
    // Where the window opens and how large it is, in twips.
    struct Placement {
        int width, height, left, top;
    };

    VoucherShell(int docId, const QString& windowName, const QString& title, Placement at,
                 QWidget* parent = nullptr);

    // ---- building: each kind lays its own controls out with these.
    QLabel* caption(const QString& text);
    QLineEdit* lineBox(const char* name);
    QComboBox* listBox(const char* name, bool editable = true);
    // The prefix and number boxes, with their captions where asked.
    QHBoxLayout* buildNumberBoxes(bool captions);
    // The buttons that walk the series (the kinds that walk it).
    void buildWalk(QHBoxLayout* row);
    void buildDate();
    void buildBalance();
    // "Total :" and lblTotal, right-aligned below what is built so far.
    void buildTotal(QBoxLayout* into);
    void buildCommandButtons(QBoxLayout* into);
    // The narration's pick list, shown over txtRmk on F5 (the kind places it).
    QComboBox* buildNarrationList();
    // A grid cell editor and its Enter. Left for another control it closes
    // (a text editor not after a refused Enter, which keeps its text); left
    // for a command it stays, for the command to take or drop.
    void addCellEditor(QWidget* editor, std::function<void()> enter, bool list = false);
    bool intoCellEditor(const QWidget* to) const;
    // Once every control is built: keys, focus habits and the shared checks.
    void finishBuild();
    // A check on leaving a control; it runs alone (see m_checking).
    void onLeaving(QWidget* control, std::function<bool()> check);
    void selectAllOnFocus(std::initializer_list<QLineEdit*> boxes);
    void dropApostropheIn(std::initializer_list<QWidget*> controls);

    // ---- lists and look-ups
    void fillCosts();
    void fillNames(QComboBox* list, const QString& typeCond);
    Acct lookup(const QString& by, const QString& text, const QString& typeCond) const;
    Acct account(qint64 id) const;
    static void sayNoAccount(bool byCode);
    static void showListName(QComboBox* list, const QString& name);
    qint64 selectedCostId() const;
    QString balanceText(qint64 actId) const;
    static qint64 typedNumber(const QString& text);

    // ---- states
    void setState(State s) { m_state = s; }
    void clearControls();
    // The idle state, every kind's part of it; the kind's reset adds its own.
    void resetShell();
    // Into the New state: the number held and the kind's newEntry() run.
    void enterNewState();
    // Into the Editing state, once the kind has let the edit start.
    void beginEdit();
    void refillNumber();
    void closeSeries();

    // A stored voucher read through `load`; nothing when it failed (said)
    // or is gone (said, and the window idle).
    template <class Load>
    auto loadShown(Load&& load) -> decltype(load());
    // The stored voucher's number, date and cost centre into the header.
    void showHeader(const QString& pref, qint64 no, const QDate& date, qint64 costId);

    // ---- save
    // Stored: whatever the dialogs after the commit do.
    void saveDone(qint64 file1Id, double amount);
    // The saved message (and a warning after it), then idle again.
    void saveFinished(const QString& message, const QString& warning = QString());
    // A save the posting service refused or failed.
    void saveFailed(const PostingError& e);

    // ---- the kind's hooks
    virtual void showStored() = 0;
    virtual void resetIdle() = 0;
    virtual bool save() = 0;
    virtual void setEntryEnabled(bool on) = 0;
    virtual void doEdit() = 0;
    // Before "Are you sure to delete this Voucher?": guard and questions.
    virtual bool deleteMayStart() = 0;
    virtual void removeStored() = 0;
    // The kind's part of a new voucher.
    virtual void newEntry() {}
    // After the shell cleared every box and list.
    virtual void controlsCleared() {}
    // The number box emptied: nothing is on screen any more.
    virtual void numberEmptied() {}
    virtual void takeBank(const Acct& a) { m_bankActId = a.id; }
    virtual void dropBank() { m_bankActId = 0; }
    // A bank by code that the kind refuses (it says why).
    virtual bool bankRefused(const Acct&) { return false; }
    virtual QString bankCond(bool byName) const = 0;
    // A refused save's message with its box and the control it points at.
    virtual void showRefusal(const QString& message);
    // The amount Print puts in words.
    virtual double printedAmount() const = 0;
    // Cancel and a delete give the prefix box the focus.
    virtual bool resetTakesFocus() const { return true; }
    virtual QString noRecordsTitle() const { return QString(); }
    // F5 is showing the narration list: the kind may give it a text first.
    virtual void narrationListShown() {}

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    qint64 m_file1Id = 0;
    bool m_saved = false;
    bool m_gridEdit = false;  // a cell editor's Enter ran since it opened
    // A check or a state change moves the focus: no other check runs meanwhile.
    bool m_checking = false;
    struct QuietFocus {
        bool& flag;
        bool was;
        explicit QuietFocus(bool& f) : flag(f), was(f) { flag = true; }
        ~QuietFocus() { flag = was; }
    };
    QString m_newDocPref;
    qint64 m_newDocNo = 0;
    QDate m_docDate;
    qint64 m_costId = 0;     // the tag of the cost centre
    qint64 m_bankActId = 0;  // the tag of the bank code

private:
    struct CellEditor {
        QWidget* editor;
        std::function<void()> enter;
    };
    bool commandMayAct();
    // The voucher's date lies outside the locked period, or the super user
    // saves it; otherwise the period's message.
    bool dateUnlocked();
    bool commitOpenEditor();
    QWidget* openEditor() const;
    bool isCommand(const QWidget* w) const;
    static Acct readAcct(const db::Recordset& rs);
    void firstCost();
    void selectCost(qint64 costId);
    // The shown voucher's buttons (Edit, Delete, Print) and id gone.
    void clearShown();
    // New and Editing: of the commands only the saves, Cancel and Close.
    void lockNumbers();
    void walk(bool up);
    bool readSeries();
    void doDelete();
    void doSearch();
    void doPrint();
    void printVoucher();
    void cancel();
    void quit();
    bool mayClose();
    void voucherGone();
    static void loadFailed(const QString& message);

    const int m_docId;
    State m_state = State::Idle;
    bool m_shownOnce = false;
    bool m_quitting = false;  // Close has asked already
    std::vector<CellEditor> m_editors;
    std::vector<QWidget*> m_noApostrophe;
    bool m_seriesOpen = false;
    std::vector<qint64> m_series;
    std::vector<qint64> m_seriesNos;
    size_t m_seriesPos = 0;
};

template <class Load>
auto VoucherShell::loadShown(Load&& load) -> decltype(load())
{
    try {
        auto s = load();
        if (!s)
            voucherGone();
        return s;
    } catch (const PostingError& e) {
        loadFailed(e.message());
        return decltype(load())();
    }
}

} // namespace vv::vouchers
