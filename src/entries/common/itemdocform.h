#pragma once
// The document layer every item window shares, on the shell's states,
// buttons and number boxes (ItemDocWindow). A kind's window derives from it
// and writes only what its kind does differently: which controls it shows
// and where, its rules (DocRules), its grid's columns and line arithmetic,
// its totals, its checks and what it gathers and shows beyond the header.
//
//  - Header masters (docheader.cpp): the party by code and by name, godown,
//    cost centre with the computer's defaults, salesman, area, the document
//    date with its due days and due date; their checks and messages.
//  - The document flow (docflow.cpp): leaving the prefix and number boxes,
//    taking a stored document by its number, walking the series, Search,
//    Edit, Delete, Save and the handling of the writer's result (messages,
//    ids, the bill-wise dialog after the commit, the state after), Print and
//    Save&Print through the print launch, Cancel, New and the close question.
//  - Grid plumbing (itemdocform.cpp): the grid and its unit and tax-type
//    lists, their Enter, and what is being typed in a cell committed before a
//    command acts.
//  - Source documents (sourcedocs.cpp): lines taken over from challans or
//    goods-received notes, from the list of the party's open ones or by a
//    typed number.
//
// Every routine traps its own errors: a failure shows the step's label, the
// error number, a blank and the description (title DocRules::errorTitle),
// and the window goes on.

#include "entries/common/chargefooter.h"
#include "entries/common/itemdocwindow.h"
#include "entries/common/opendialog.h"
#include "services/itemdocs/itemdoc.h"
#include "services/itemdocs/reader.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QRadioButton;

namespace vv::itemdocs {
struct DocProfile;
}

namespace vv::ui {
class DatePicker;
}

namespace vv::services::units {
class UnitConverter;
}
namespace vv::services::stock {
struct IssueCheckOutcome;
}

namespace vv::entries {

class DispatchFields;
class ItemGrid;

// What a kind does differently in the shared routines.
struct DocRules {
    // Numbering and walking.
    QString newQuestion;  // asked before a free number starts a new document; "" starts it at once
    QString errorTitle = QStringLiteral("Information Message");
    // The labels a trapped error of the loading steps and of Print shows, and
    // the title of a failed read of the entry-form options ("" for errorTitle).
    QString setPropLabel = QStringLiteral("Set Prop ");
    QString populatingLabel = QStringLiteral("Populating ");
    QString loadingLabel = QStringLiteral("Loading ");
    QString printLabel = QStringLiteral("Printing ");
    QString settingsTitle;
    QString upLabel = QStringLiteral("Up Click ");
    // The labels a trapped error of Cancel and of the grid's Delete key shows.
    QString cancelLabel = QStringLiteral("Canceling ");
    QString deleteKeyLabel = QStringLiteral("FG Keydown ");
    // The label a trapped error of the header boxes' checks shows (party,
    // godown, cost centre, prefix, number), the title of the party-name,
    // godown and cost-centre checks' ("" for errorTitle), and the label of
    // a failed fill of the unit list.
    QString headerCheckLabel = QStringLiteral("Validating ");
    QString headerListCheckTitle;
    QString unitsLabel = QStringLiteral("Populating ");
    // What the walk says at either end of the series and when it has none.
    QString lastOfSeries = QStringLiteral("Last Bill of the series");
    QString firstOfSeries = QStringLiteral("First Bill of the series");
    QString noRecordsTitle = QStringLiteral("Search Bill");
    QString downLabel = QStringLiteral("Down Key ");
    bool walkFromLastWraps = false;    // the first Up on the series' last document shows its first
    bool noRecordsResetsOnUp = false;  // an empty series resets the window for Up as it does for Down
    bool showNeedsLines = false;       // a stored header without lines is not shown
    bool clearKeepsNumber = false;     // clearing the window leaves the prefix and number boxes
    bool deleteRestartsSeries = false; // after a delete the open series starts again at its first document
    bool goneDeleteSilent = false;     // deleting a document another workstation deleted shows no message
    bool deleteFocusesUp = false;      // after a delete the focus is on the up button (else the prefix box)
    bool searchFocusesNumber = false;  // Search puts the focus into the number box first
    int searchDocList = 0;  // above 0: Search lists through frmSearchDoc with this intInd
    // The party boxes: the account group types they take (on a credit
    // document, when it differs), the accounts the name list leaves out, and
    // the account group a new party is added under.
    QStringList partyTypes{QStringLiteral("ASST"), QStringLiteral("LIAB"), QStringLiteral("EMPY"),
                           QStringLiteral("PRTY"), QStringLiteral("CASH")};
    QStringList creditPartyTypes;
    // The types the name list offers where they differ from those the checks
    // take (on a credit document: creditPartyListTypes, when set).
    QStringList partyListTypes;
    QStringList creditPartyListTypes;
    // A source document typed by its number: a declined copy leaves the
    // totals as they stand, and a copy is worked out with the footer box last
    // typed in (and the amounts its boxes hold) rather than from the rates.
    bool copyKeepsFooterAsTyped = false;
    // Delete puts the stored number back before the password is asked (so
    // a refusal leaves the number shown), not after.
    bool deleteNumberBackFirst = false;
    QString partyListExcluded = QStringLiteral("13");
    std::optional<QString> creditPartyListExcluded;  // unset: as the cash list
    int addPartyGroup = 5;
    // The group offered when an account of the typed name exists outside
    // the party's group types (0: addPartyGroup).
    int addPartyGroupWhenNamed = 0;
    bool addPartyUpper = true;
    bool headerGodown = true;          // the document has one godown, in CboGdn
    // The narration, order and dispatch boxes take the apostrophe as typed
    // (else the header drops it there as in the party and master boxes).
    bool quotesInNotes = false;
    bool godownRequired = true;        // and may not be saved without it
    // The cost centres listed are those of the working location only; and
    // a typed cost-centre name of another location is refused.
    bool costsOfLocation = false;
    bool costCheckOfLocation = false;
    // The notice when this computer has no default godown and cost centre,
    // and the title of a failure while taking them ("" for errorTitle).
    int costGdnNoticeIcon = 0;
    QString costGdnErrorTitle;
    // Messages of the checks before a save and of the grid's lists.
    int checkIcon = 0;
    int listIcon = 0;
    // A name the product or unit list does not hold: the typed text leads
    // the message (else the message leads and the text follows it).
    bool typedTextFirst = false;
    // A document number of 0 is no number.
    bool zeroNumberRefused = false;
    bool setsLastDocDate = true;
    // The bill-wise adjustment after the commit: the document's own effect
    // and the party's, as the adjustment window takes them ("" for none).
    QString billwiseOwnEffect, billwisePartyEffect;
    // The print dialog's caption, by Print and by Save&Print ("" for the same).
    QString printCaption;
    QString savePrintCaption;
    // The question Delete asks.
    QString deleteQuestion = QStringLiteral("Are you sure to delete the bill?");
    // A product typed by its code or picked from the list onto a line: the
    // labels a trapped error of either shows; whether a taken code leaves the
    // product's own code in the cell (not the text typed), and whether the
    // cursor stays on the code cell.
    QString productCodeLabel = QStringLiteral("Validating ");
    QString productListLabel = QStringLiteral("Show Product ");
    bool productCodeAsStored = false;
    bool productCodeStays = false;
    // The unit and tax-type lists open on the line's own unit and tax type.
    bool listsOpenOnLine = false;
    // A source document's number typed into its box is looked up and copied
    // (off: the box is plain text), while a stored document is edited too.
    bool sourceByNumber = true;
    bool sourceByNumberOnEdit = false;
};

// A party name list of the group types ASST, LIAB, EMPLY, PRTY and CASH:
// an account of group type EMPY is not listed (though the checks take it).
inline const QStringList kEmplyPartyList{QStringLiteral("ASST"), QStringLiteral("LIAB"), QStringLiteral("EMPLY"),
                                         QStringLiteral("PRTY"), QStringLiteral("CASH")};

// Titles of the item windows' checks.
inline const QString kValidationTitle = QStringLiteral("Validation message");
inline const QString kValidationCaption = QStringLiteral("Validation Message");

// A product chosen on a line, by its code or from the product list.
struct ProductPick {
    long prdId = 0;
    QString name, code, batchCtrl, unitName;
    int unitId = 0;  // the product's first unit
};

// The documents a kind takes lines over from (challans into a bill, notes
// into a purchase): their kind, the box their number is typed into, and the
// kind's questions and refusals.
struct SourceLink {
    int docId = 0;
    QLineEdit* numberBox = nullptr;
    ui::DatePicker* dateBox = nullptr;
    QString copyQuestion;        // "Do you want to copy contents of DC."
    QString otherPartyQuestion;  // the typed document is another party's
    QString heldByNumber;        // another document of this kind was made from it
    QString heldByLink;          // a document already took its lines
};

// A party account as the header boxes read it.
struct PartyAccount {
    qint64 id = 0;
    QString name, code, grpType;
};

class ItemDocForm : public ItemDocWindow {
    Q_OBJECT
    Q_PROPERTY(qint64 lngTrnId MEMBER lngTrnId)

public:
    explicit ItemDocForm(QWidget* parent = nullptr);
    ~ItemDocForm() override;

    // The window loads once, when it is first shown or Load() is called.
    Q_INVOKABLE void Load();
    bool loaded() const { return m_loaded; }
    // The document opener hands a stored document over in gMdlTrnId at every
    // opening, also to a window already open: the window shows it, asking
    // first while a document is new or being edited (No keeps it as typed).
    // Loading takes it too.
    Q_INVOKABLE void takeHandOver();

    // ---- State every kind keeps.
    qint64 lngTrnId = 0;  // the stored document on the window (SPId), 0 for none
    qint64 lngTemp = 0;   // the same, set at the end of every show and save
    qint64 lngActId = 0;  // the party of the last look-up or save
    bool blnNewBill = false;
    bool blnSeriesOpen = false;
    bool blnSaved = false;
    bool blnAddParty = false;  // a party is being added from the name box
    qint64 intGdnId = 0;       // the header godown the document started or was loaded with
    QDate dtBillDate;          // the stored date (a new document: the date of its last check)

    // ---- Header controls; nullptr where the kind shows none.
    ui::DatePicker* DTPDate = nullptr;
    QRadioButton* optCredit = nullptr;
    QRadioButton* optCash = nullptr;
    QLineEdit* TxtParty = nullptr;
    QComboBox* CmbParty = nullptr;
    QLineEdit* TxtDueDays = nullptr;
    ui::DatePicker* DTPDueDate = nullptr;
    QComboBox* CboGdn = nullptr;
    QComboBox* CboCost = nullptr;
    QComboBox* CboArea = nullptr;
    QLineEdit* TxtSalCode = nullptr;
    QComboBox* CboSalName = nullptr;
    QLineEdit* TxtOrderNo = nullptr;
    ui::DatePicker* DTPOrderDate = nullptr;
    QCheckBox* ChkUpStk = nullptr;
    QLineEdit* txtRmk = nullptr;
    // The order and dispatch particulars, where the kind keeps them (its
    // order boxes are then TxtOrderNo and DTPOrderDate).
    DispatchFields* dispatch = nullptr;
    QComboBox* CboTax = nullptr;
    // ---- The grid, its lists and the footer.
    ItemGrid* FG = nullptr;
    QComboBox* CboUnit1 = nullptr;
    QComboBox* cboTaxType = nullptr;
    ChargeFooter* footer = nullptr;

    // ---- Header checks (false keeps the focus in the box).
    bool TxtParty_Validate();
    bool CmbParty_Validate();
    bool CboGdn_Validate();
    bool CboCost_Validate();
    bool CboArea_Validate();
    bool TxtSalCode_Validate();
    bool CboSalName_Validate();
    bool DTPDate_Validate();
    // The computer's default godown and cost centre, or the first ones with
    // the notice: at every clearing, but once while the window loads (a kind
    // that starts a new document at once clears it twice on the way).
    void SetCostGdn();
    // The party list of the document (cash or credit where the kind has the choice).
    void fillPartyList();
    // The product's units by short name, item data the unit id.
    void FillUnitCombo(long prdId);

    // ---- The document flow.
    // Shows the stored document; readLabel is the asking command's error label.
    bool showStored(qint64 spId, const QString& readLabel = QStringLiteral("Displaying "));
    enum class StoredShown { Shown, Missing, Failed };
    StoredShown showStoredDoc(qint64 spId, const QString& readLabel);
    const std::optional<itemdocs::ItemDoc>& shown() const { return m_shown; }
    // Saves the document on the window; true when committed (the window is then reset).
    bool saveDocument();

    static PartyAccount accountWhere(const QString& column, const QString& text,
                                     const QString& extraCondition = QString());
    static PartyAccount accountById(qint64 id);

protected:
    DocRules rules;

    // ---- What a kind answers.
    virtual int docId() const = 0;
    virtual const itemdocs::DocProfile& profile() const = 0;
    // Back to the kind's idle defaults (prefix, godown, cost centre, state).
    virtual void clearDocument() = 0;
    // The stored document onto the window (header, footer and lines).
    virtual void showDocument(const itemdocs::ItemDoc& doc) = 0;
    // The checks before a save, in the kind's order; false stops the save.
    virtual bool validateDocument() = 0;
    virtual itemdocs::ItemDoc gatherDocument() const = 0;
    // The writer's save and delete of the document on the window; a kind
    // that stores more than one document at once writes them here.
    virtual itemdocs::SaveResult writeDocument(const itemdocs::ItemDoc& doc);
    virtual itemdocs::SaveResult removeDocument(qint64 spId);
    // Follow-up writes after the commit (each its own transaction).
    virtual void documentSaved(const itemdocs::ItemDoc&, const itemdocs::SaveResult&) {}
    // The document a save leaves in gSpId (a pair: the one written last);
    // Save&Print hands the print dialog the saved document itself.
    virtual qint64 lastWrittenId(const itemdocs::SaveResult& r) const { return r.SPId; }
    // The Save and Save&Print commands are done (saved or not).
    virtual void saveCommandDone(bool /*saved*/, bool /*printed*/) {}
    // The kind's guards of Edit and Delete besides the locked period and the
    // edit/delete password, which the default checks.
    virtual bool editAllowed();
    // A document is saved under its date.
    QDate savingDay() const override;
    // What the stored document's lines hold that this window can neither show
    // nor work out (a variant's figures), named for the clerk; "" when it
    // holds them all. Editing is refused while it names something.
    virtual QString linesNotHeld(const itemdocs::ItemDoc& /*stored*/) const { return {}; }
    virtual bool deleteAllowed();
    virtual void editStarted() {}
    virtual void cancelled() {}
    virtual void newCommandDone() {}
    virtual void searchDone(bool /*shown*/) {}
    // A dialog or popup of ours was shown: the next activation of the window
    // is the return from it.
    virtual void modalShown() {}
    // A party code no account carries: the kind may still take it (true).
    virtual bool takeUnknownPartyCode(const QString&) { return false; }
    // A godown other than the document's was chosen; false keeps the focus.
    virtual bool godownChanged(qint64 /*gdnId*/) { return true; }
    // Another godown for a document with lines takes every line off, after a
    // question; the lines' godown follows the choice.
    bool askGodownChange(qint64 gdnId);
    // The print dialog and what it reads; the amount that goes into words.
    virtual PrintRequest printRequest() const;
    virtual double printAmount() const;
    // The amount in words after a save, read before the window is cleared.
    virtual double savedWordsAmount(const itemdocs::ItemDoc& doc) const { return doc.netAmount; }
    // Something cleared the inputs (clearInputs): the kind's own extras.
    virtual void inputsCleared() {}

    // ---- Where the kind's documents are kept: a stored document by its id,
    // the walked series of a prefix, the number series, and the pick of the
    // kind's search dialog (0 for none). The defaults read item documents.
    virtual std::optional<itemdocs::ItemDoc> readStored(qint64 id);
    virtual std::vector<itemdocs::SeriesEntry> seriesEntries(const QString& prefix);
    virtual qint64 searchPick();
    itemdocs::Series docSeries() const;

    // ---- Loading steps (Load runs them once, in this order, then shows the
    // document the opener handed over).
    virtual void loadSettings() {}
    virtual void SetProp() {}
    virtual void FillLists() {}
    virtual void applyCustomisation() {}
    void loadForm();
    void showEvent(QShowEvent* event) override;

    // ---- Source documents (sourcedocs.cpp).
    // The party's open source documents up to the document date, listed for
    // ticking; the ticked ones' lines become the document's.
    void importSourceList(const SourceLink& link, const QString& errorLabel);
    // Leaving the source number box of a new document: the typed document,
    // after the copy question, with its header and lines. False keeps the
    // focus in the box (the document was already taken over).
    bool sourceNumberLeft(const SourceLink& link);
    // One source line onto a grid row, priced as of this document.
    virtual void fillSourceLine(int /*row*/, const itemdocs::ItemDoc& /*source*/, const itemdocs::ItemLine& /*x*/,
                                bool /*fromList*/) {}
    // The typed source document's header onto this one.
    virtual void copySourceHeader(const itemdocs::ItemDoc& /*source*/) {}
    // The lines are being replaced by source lines; whether any stands now.
    virtual void sourceLinesTaken() {}
    virtual bool hasSourceLines() const { return false; }
    // After the source lines: the entry row, the totals, "Don't Update Stock" locked.
    void sourceLinesDone();

    // ---- Grid hooks.
    virtual void gridEnter(int /*row*/, int /*col*/) {}
    virtual bool gridKeyGuard(int /*row*/, int /*col*/, int& /*key*/) { return true; }
    virtual void gridOpenList(int /*row*/, int /*col*/, int /*key*/) {}
    virtual bool gridCommitText(int /*row*/, int /*col*/, const QString& /*text*/) { return true; }
    // Delete pressed on the code or name of a line with a product.
    virtual void gridDeleteKey(int /*row*/, int /*col*/) {}
    // The line check when the cursor leaves a row; false keeps it there.
    virtual bool lineCheck(int /*row*/) { return true; }
    // A unit or tax type chosen from the lists; false refuses it (the kind
    // showed why) and the list stays open.
    virtual bool unitTaken(int /*row*/, int /*unitId*/, const QString& /*name*/) { return true; }
    virtual bool taxTypeTaken(int /*row*/, int /*code*/, const QString& /*name*/) { return true; }
    // A line taken off the grid (its code or name cleared, or Delete).
    virtual void removeGridLine(int /*row*/) {}

    // ---- Cell guards a kind's gridKeyGuard runs in its own order; each is
    // false when the cell takes no key.
    // Not on a locked or hidden column, nor on the batch or expiry of a
    // batch-controlled line.
    bool cellOpen(int row, int col) const;
    // A refusal: the message, the focus back on the grid; false.
    bool refuseCell(const QString& text, int icon, const QString& title);
    // No cell while the godown is not chosen ("Please select Godown.", the
    // focus on the godown list).
    bool godownGuard(qint64 godown);
    // A cell at or after `qtyFrom` needs the line's quantity, one at or after
    // `amountFrom` its amount, one at or after `netFrom` an amount its
    // discount leaves (-1: no such check).
    bool figuresGuard(int row, int col, int qtyFrom, int amountFrom, int netFrom = -1);

    // ---- Building (in the kind's constructor).
    QLineEdit* lineBox(const char* name, int maxLength = 0);
    QComboBox* comboBox(const char* name, bool editable = true);
    ui::DatePicker* datePicker(const char* name);
    // The "..." button beside a header box that lists source documents:
    // Tab and Space reach and press it, Enter passes over it.
    QPushButton* searchButton(const char* name);
    QLabel* labelled(QWidget* control, const QString& caption);
    void hideWith(QWidget* control, bool hidden);
    // The date (and the cash and credit choice) beside the number boxes.
    void addDateRow(bool cashCredit);
    // The party code and name, due days and due date on row 0 of the header;
    // returns the party's label.
    QLabel* addPartyRow(QGridLayout* head, const QString& dueDaysCaption, const QString& dueDateCaption);
    // The header of a document with order and dispatch particulars: the
    // date row, the party row, the godown (none with a godown per line), the
    // cost centre and the dispatch boxes (not yet placed); returns the
    // header's grid.
    QGridLayout* addDispatchHeader(bool godownPerLine);
    // The header's grid with the party row, the godown (none with a godown
    // per line) and the cost centre.
    QGridLayout* addPartyHeader(bool godownPerLine);
    // The order and dispatch boxes (not yet placed).
    void addDispatchBoxes();
    // The footer row of a document with dispatch particulars, its left
    // column holding the narration and the freight; the footer's tax list is
    // made when the tax may go in the footer.
    struct FooterRow {
        QHBoxLayout* row;
        QGridLayout* left;
    };
    FooterRow addNarrationFreight(bool footerTaxList);
    // The footer row with its (empty) left column.
    FooterRow addFooterRow();
    // A box and its caption for placeBoxes; a box with a button or a second
    // box beside it is placed as the layout that holds them (`holder`).
    struct PlacedBox {
        QWidget* box;
        QString caption;
        QLayout* holder = nullptr;
    };
    // Caption and box pairs placed `perRow` to a row from `firstRow` on.
    void placeBoxes(QGridLayout* grid, const std::vector<PlacedBox>& boxes, int firstRow, int perRow);
    // "Don't Update Stock" (made where the kind's Enter order takes it).
    QCheckBox* upStockBox();
    // The grid with its unit list (and the tax-type list).
    void buildGrid(bool taxTypeList);
    // The five charges of the sales and purchase footers.
    static std::array<ChargeFooter::PairNames, ChargeFooter::kPairs> standardCharges();
    // The key filters, selections, drop-downs and checks of the header boxes
    // the kind built (call once they are all made).
    void wireHeader();

    // ---- Products and lines.
    // An empty product code typed on a line clears it and takes it off the
    // grid (not the entry row); true when the text was empty.
    bool productCodeCleared(int row, const QString& text);
    // The product of a typed code; nullopt after "There is no product with this code!".
    std::optional<ProductPick> productOfCode(const QString& code);
    // The product list over the line, seeded with the key typed; nullopt
    // when nothing was picked (an emptied name takes the line off).
    std::optional<ProductPick> productFromList(int row, int keyAscii);
    // The product of an id with its first unit; nullopt when it is gone.
    static std::optional<ProductPick> productById(long prdId);
    // "Are you sure to delete the product?" answered Yes (No the default).
    static bool deleteProductAsked();
    // The line taken off after that question answered Yes; the focus back on the grid.
    void removeLineAsked(int row);
    // A cell's commit refused: its message shown (when it has one).
    template <class CellResult>
    static bool accepted(const CellResult& r)
    {
        if (!r.accepted)
            showRefusal(r.message, r.icon, r.title);
        return r.accepted;
    }
    static void showRefusal(const QString& message, int icon, const QString& title);
    // A product put on the row, by its code or from the list; false when the
    // line was given up again (its batch not picked).
    virtual bool placePicked(int /*row*/, const ProductPick& /*pick*/, bool /*byCode*/) { return true; }
    // The code typed on the row: an empty one takes the line off; the
    // product of the code placed, the code written into its cell and the
    // cursor on the next cell (the editor emptied when the line was given
    // up). False after "There is no product with this code!".
    bool productByCode(int row, const QString& text);
    // The code typed on the row taken: an empty one takes the line off, the
    // product of the code goes to `place`; false after "There is no product
    // with this code!". A trapped error shows `errorLabel`.
    template <class Place>
    bool takeProductCode(int row, const QString& text, const QString& errorLabel, Place&& place)
    {
        return takeProductCodeSaying(row, text, [&] { trapped(errorLabel); }, std::forward<Place>(place));
    }
    // The same, a trapped error shown by `say` (inside the catch).
    template <class Say, class Place>
    bool takeProductCodeSaying(int row, const QString& text, Say&& say, Place&& place)
    {
        try {
            if (productCodeCleared(row, text))
                return true;
            const std::optional<ProductPick> p = productOfCode(text);
            if (!p)
                return false;
            place(*p);
            return true;
        } catch (...) {
            say();
            return true;
        }
    }
    // The product list over the current row; the pick placed, and the cursor
    // on the cell after the name.
    void productByList(int keyAscii);
    // The lists over a line's cells: the product list on the name, the
    // product's units on the unit, the tax types on the tax type.
    void openLineList(int row, int col, int key);
    // The batch and expiry cells take typing only on a line without batches.
    void setBatchKinds(bool batchControlled);
    // A product's unit conversions, read once while the window keeps them.
    const services::units::UnitConverter& unitsFor(long prdId);
    void forgetUnits();
    // The cells every item grid names alike, into a line to save (serial,
    // product, quantity, unit, rates, MRP, discount, tax, batch and expiry,
    // free quantity, batch id); the kind sets the rest.
    itemdocs::ItemLine gatherLine(int row) const;
    // A stored line's cells that every item grid names alike onto a row: the
    // serial, product code and name, batch, expiry and its control, unit,
    // quantities, MRP, the rates, the amount and the discount rate.
    void showStoredLine(int row, const itemdocs::ItemLine& x);
    // While a stored document is edited: the stored line a row shows, as long
    // as the row still holds its product; nullptr for a line typed since. A
    // kind whose grid shows only part of a stored line carries the rest from it.
    const itemdocs::ItemLine* storedLine(int row) const;
    // The entry form's option string of the window (FormDef Ext1) and one of
    // its digits (a blank or letter reads 0).
    QString formOptions(const QString& formName, const QString& errorLabel) const;
    static int optionDigit(const QString& options, int position);

    void addPartyInFront(const QString& name, int group);

    // The footer's figures from a kind's totals that round the net (gross,
    // free goods, MRP, profit, net, rounded net and round-off), then the
    // rounding notice when there is one.
    template <class Totals>
    void showRoundedTotals(const Totals& t)
    {
        footer->setFigure(QStringLiteral("LblGross"), t.gross);
        footer->setFigure(QStringLiteral("LblTotFG"), t.totFG);
        footer->setFigure(QStringLiteral("LblTotMRP"), t.totMRP);
        footer->setFigure(QStringLiteral("LblNetPrft"), t.netPrft);
        footer->setFigure(QStringLiteral("LblNet"), t.net);
        footer->setFigure(QStringLiteral("LblRndNet"), t.rndNet);
        footer->setFigure(QStringLiteral("LblRound"), t.round);
        if (!t.roundingMessage.isEmpty())
            roundingNotice(t.roundingMessage);
    }
    static void roundingNotice(const QString& message);

    // ---- Loading and reset steps the kinds share.
    // The notice when the entry form's options say nowhere where the tax
    // goes; `optionsPage` names the page of the entry form settings.
    static void taxPositionNotice(int taxPos, const QString& optionsPage);
    // The grid's column map, its first line numbered, its rows as high as
    // the product list.
    void nameGridColumns(std::vector<QString> names);
    // The tax types (code, name) into the footer's list, the first chosen,
    // and into the grid's, none chosen; then the header lists.
    template <class TaxTypes>
    void fillTaxTypeLists(const TaxTypes& types)
    {
        for (QComboBox* c : {CboTax, cboTaxType}) {
            clearList(c);
            for (const auto& t : types)
                addListItem(c, QString::fromLatin1(t.name), t.code);
        }
        chooseListItem(CboTax, 0);
        chooseListItem(cboTaxType, -1);
        fillHeaderLists();
    }
    // The grid's overlay editors and its unit and tax-type lists hidden.
    void hideGridEditors();
    // No party on the boxes.
    void clearParty();
    // The footer's tax type and its rate and value shown only when the tax
    // goes in the footer.
    void showFooterTax(bool shown);
    // The kind's default prefix into the prefix box; a failure shows `errorLabel`.
    void defaultPrefixInto(const QString& errorLabel);
    // The stored document's footer tax type chosen (the first when the list
    // has not its code).
    void showFooterTaxType(const itemdocs::ItemDoc& d);
    // The document's godown on the godown list with its id.
    void showGodown(qint64 gdnId);
    // The grid takes keys while a document is typed (New or Edit).
    void stateApplied(DocState state) override;

    // ---- Helpers of the kinds.
    void trapped(const QString& label) const;  // inside a catch block
    void trapped(const QString& label, const QString& title) const;
    QString headerListCheckTitle() const
    {
        return rules.headerListCheckTitle.isEmpty() ? rules.errorTitle : rules.headerListCheckTitle;
    }
    template <class F>
    void step(const QString& label, F&& f) const
    {
        try {
            f();
        } catch (...) {
            trapped(label);
        }
    }
    static void selectById(QComboBox* combo, qint64 id);
    // The party on the boxes: its name in the list, its code and the id in the tag.
    void showParty(qint64 id);
    // Empties every input (and the number boxes unless the kind keeps them).
    void clearInputs();
    // clearInputs and the kind's defaults.
    void resetWindow();
    // The first cost centre and godown, with their tags.
    void firstCostGdn();
    void fillHeaderLists();
    // A grid column by its documented name (-1 when the kind has none).
    int col(const char* name) const;
    bool holdsTypedWork() const override;
    // The stored document's number back into the boxes.
    void putBackStoredNumber();
    void closeSeries();
    void focusIfShown(QWidget* w);
    // Fills the header fields every kind shares from a stored document.
    void showHeader(const itemdocs::ItemDoc& d);
    // The header fields every kind shares into the document to save.
    void gatherHeader(itemdocs::ItemDoc& d) const;
    // The grid cut to its heading row, and after the shown lines the empty
    // entry row and the net figures from the footer as shown.
    void beginShownLines();
    void endShownLines(double gross);
    // What the footer's free-goods total values the shown lines' free
    // quantity at: nothing (the kind shows its own total or none), the rate
    // billed (colActRate) or the MRP.
    enum class FreeGoodsAt { None, Rate, MRP };
    using StoredLineStep = std::function<void(int row, const itemdocs::ItemLine&)>;
    // The stored lines onto the grid after beginShownLines, each on a row
    // added for it: the cells every grid names alike (showStoredLine), then
    // `fill` for the kind's own; a failing step shows `errorLabel` and the
    // next line follows. After each line the footer shows the totals of the
    // lines so far (the gross, the free goods valued as `freeGoods` says, the
    // MRP total and, on a grid with a profit column, the profit), and
    // `placed` sees the line on its row. Last the net figures from the footer
    // as stored (endShownLines).
    void showStoredLines(const itemdocs::ItemDoc& d, const StoredLineStep& fill, FreeGoodsAt freeGoods = FreeGoodsAt::None,
                         const QString& errorLabel = QStringLiteral("Displaying "), const StoredLineStep& placed = {});
    bool cashChosen() const;
    // The checks every kind runs first and last before a save: the date put
    // into the open year, a party, a number, the godown of a one-godown
    // document and at least one line; then the gross (when asked), the net
    // and the due date. False after the message, the focus on what is wrong.
    bool checkHeaderBeforeSave();
    bool checkTotalsBeforeSave(bool gross);
    // A net below nothing refused, named negative (a document that may be
    // worth nothing, a challan, still may not be worth less); true after the message.
    bool refuseNegativeNet();
    // The cursor on a line's product name.
    void focusLine(int row);
    // The batch picker registered for `kind` over the row, for the product
    // of its colPrdId, balances at the year's end in the godown; the hand-over
    // kind gDocId is set for it and put back. True when a batch came (the
    // row's colBatchBal above 0).
    bool pickRowBatch(int row, int kind, qint64 godown, qint64 party, qint64 spId, bool godownPerLine = false);
    // A stored batch line's balance for editing: the batch's closing balance
    // in the godown at the year's end with the document's own issue there
    // added back (0 for no batch).
    double storedBatchBalance(qint64 spId, qint64 batch, qint64 godown) const;
    // The first batch line issuing more than its batch holds in the line's
    // godown at the year's end (the document's own issue added back); none
    // when all pass. With `skipNoGodown` a line in no godown is left out.
    std::optional<services::stock::IssueCheckOutcome> batchIssueRefusal(const std::function<qint64(int row)>& lineGodown,
                                                                        bool skipNoGodown = false);
    // A batch line's checks before a save: no other batch line of the same
    // batch, and not the line the refusal stands at; false after the message
    // with the focus on the line.
    bool batchLineChecks(int row, const std::optional<services::stock::IssueCheckOutcome>& refusal);

    // ---- Commands (the kind's onCommand may run its own first).
    void onCommand(Command c) override;
    void cmdNew();
    void cmdEdit();
    void cmdDelete();
    void cmdSearch();
    void cmdPrint();
    void cmdSave(bool thenPrint);
    void cmdCancel();
    void enterNewBill();
    void walk(bool up) override;
    bool prefixLeft() override;
    bool numberLeft() override;
    bool commitPendingEdit() override;
    void closing() override;

    std::optional<itemdocs::ItemDoc> m_shown;  // the stored document on the window
    std::map<QWidget*, QLabel*> m_labels;

private:
    static void clearList(QComboBox* c);
    static void addListItem(QComboBox* c, const QString& name, int code);
    static void chooseListItem(QComboBox* c, int index);
    void runBillwise(const itemdocs::ItemDoc& doc, const itemdocs::SaveResult& r);
    void wireGrid();
    bool unitEnter();
    bool taxTypeEnter();
    void gridKeyDown(int key);
    void dropFromSeries(qint64 spId);
    // The handed document shown; `unsaved` asks first (takeHandedDocument).
    void showHanded(bool unsaved);

    std::vector<itemdocs::SeriesEntry> m_series;
    std::unordered_map<long, std::unique_ptr<services::units::UnitConverter>> m_units;
    size_t m_seriesPos = 0;
    bool m_inNumber = false;
    bool m_loaded = false;
    bool m_loading = false;         // the window's load is running
    bool m_costGdnNoticed = false;  // the computer-wise notice was said during the load
};

} // namespace vv::entries
