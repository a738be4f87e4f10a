/*
 * Supplies the extra criteria controls that a register window can add below its period. Each
 * factory at the end returns a group whose constructor puts its widgets into the window; after
 * that load fills the lists and sets the starting state, check can refuse Ok, and gather copies
 * the choices into RegisterCriteria. The groups hold plain pointers, since the widgets made here
 * belong to the window or to a box in it. Lists are read from the master connection of the shared
 * context, and patients from the year connection, so both must be open when load runs. Several
 * groups carry a found id in a list's tag between leaving the list and gather.
 */
#include "reports/sales/registergroups.h"

#include "common/context.h"
#include "common/liberrors.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/numbers.h"
#include "platform/ui/validate.h"
#include "masters/products/frmSrchPrdAll.h"
#include "reports/common/masterchoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vv::reports::sales {

namespace {

const QString kValidation = QStringLiteral("Validation Message");
const QString kInformative = QStringLiteral("Informative message...");

// ---- all or one area, salesman ----

class ChoiceGroup : public RegisterGroup {
public:
    // The target is a pointer to a member of RegisterCriteria, so one class serves the area, the
    // salesman and the party. With &RegisterCriteria::areaId, gather writes the chosen id to
    // c.areaId and touches no other field.
    ChoiceGroup(RptRegister& w, MasterChoiceSpec spec, qint64 RegisterCriteria::*target)
        : m_choice(new MasterChoice(&w, std::move(spec))), m_target(target)
    {
        w.addGroupWidget(m_choice->frame);
    }
    std::vector<QWidget*> tabOrder() const override
    {
        return {m_choice->OptAll, m_choice->OptSelected, m_choice->CmbSelected};
    }
    void load(RptRegister&) override { m_choice->fill(*ctx().gCnMst, ctx().gNewId); }
    bool check() override { return m_choice->check(); }
    void gather(RegisterCriteria& c) const override { c.*m_target = m_choice->id(); }

protected:
    MasterChoice* m_choice;

private:
    qint64 RegisterCriteria::*m_target;
};

// ---- party-wise ----

// The parties of the registers: a blank first entry, then the accounts of
// the party group types.
MasterChoiceSpec partySpec()
{
    // Returned by value, so each group can change its own copy: PartyGroup takes it as it is,
    // while ProductPartyGroup and ProductListGroup switch some settings first.
    MasterChoiceSpec s;
    s.frameCaption = QStringLiteral("Parties");
    s.listSql = QStringLiteral("SELECT a.ActId, a.ActName FROM ActMst a JOIN ActGrpMst g ON g.ActGrpId = a.ActGrpId "
                               "WHERE a.NewId = ? AND g.ActGrpType IN ('ASST', 'EMPLY', 'PRTY', 'CASH', 'LIAB') "
                               "ORDER BY a.ActName");
    // Takes the company first and the name second. The stored name is trimmed and upper-cased
    // before comparing, so the bound name has to be in that form too. When several accounts share
    // a name, the lowest ActId wins.
    s.lookupSql = QStringLiteral("SELECT ActId FROM ActMst WHERE NewId = ? AND upper(trim(ActName)) = ? "
                                 "ORDER BY ActId LIMIT 1");
    s.blankFirst = true;
    s.allClears = true;
    s.idFrom = MasterChoiceSpec::IdFrom::ItemData;
    s.notFound = QStringLiteral("Party Name does not found");
    s.pleaseSelect = QStringLiteral("Please Select the Party.");
    return s;
}


// Adds a Summary or Detail choice to the party choice, and for Detail two optional filters, by
// main and by sub product group. The filters count only in Detail: Summary hides and empties them,
// check skips them and gather leaves them out.
class PartyGroup : public ChoiceGroup {
public:
    // The base constructor runs first, so the Parties frame is added to the window before this
    // layout box.
    explicit PartyGroup(RptRegister& w) : ChoiceGroup(w, partySpec(), &RegisterCriteria::partyId)
    {
        auto* box = new QGroupBox(&w);
        box->setObjectName(QStringLiteral("fraLayout"));
        OptSummary = new QRadioButton(QStringLiteral("Summary"), box);
        OptSummary->setObjectName(QStringLiteral("OptSummary"));
        OpDetail = new QRadioButton(QStringLiteral("Detail"), box);
        OpDetail->setObjectName(QStringLiteral("OpDetail"));
        chkSelPrdMn = new QCheckBox(QStringLiteral("Select Main Group"), box);
        chkSelPrdMn->setObjectName(QStringLiteral("chkSelPrdMn"));
        cmbPrdMn = new QComboBox(box);
        cmbPrdMn->setObjectName(QStringLiteral("cmbPrdMn"));
        chkSelPrdSub = new QCheckBox(QStringLiteral("Select Sub Group"), box);
        chkSelPrdSub->setObjectName(QStringLiteral("chkSelPrdSub"));
        cmbPrdSubGrp = new QComboBox(box);
        cmbPrdSubGrp->setObjectName(QStringLiteral("cmbPrdSubGrp"));
        auto* g = new QGridLayout(box);
        g->addWidget(OptSummary, 0, 0);
        g->addWidget(OpDetail, 0, 1);
        g->addWidget(chkSelPrdMn, 1, 0);
        g->addWidget(cmbPrdMn, 1, 1);
        g->addWidget(chkSelPrdSub, 2, 0);
        g->addWidget(cmbPrdSubGrp, 2, 1);
        g->setColumnStretch(1, 1);
        w.addGroupWidget(box);
        for (QComboBox* c : {cmbPrdMn, cmbPrdSubGrp})
            ui::setDropDownOnFocus(c);

        // A switch between the two options fires toggled on both buttons, once with true and once
        // with false. Acting only on true makes each switch run one of the two methods, once.
        QObject::connect(OptSummary, &QRadioButton::toggled, box, [this](bool on) {
            if (on)
                summaryChosen();
        });
        QObject::connect(OpDetail, &QRadioButton::toggled, box, [this](bool on) {
            if (on)
                detailChosen();
        });
        QObject::connect(chkSelPrdMn, &QCheckBox::toggled, box, [this](bool on) {
            cmbPrdMn->setEnabled(on);
            if (on)
                return;
            // Unticking the main group also drops the sub group, because a sub group chosen from
            // the narrowed list belongs to the main group just given up. The list then goes back
            // to the sub groups of the whole company.
            cmbPrdMn->setCurrentIndex(-1);
            cmbPrdSubGrp->setCurrentIndex(-1);
            fillSubGroups(0);
        });
        QObject::connect(chkSelPrdSub, &QCheckBox::toggled, box, [this](bool on) {
            cmbPrdSubGrp->setEnabled(on);
            if (!on)
                cmbPrdSubGrp->setCurrentIndex(-1);
        });
        // Leaving the main group with one chosen narrows the sub groups to it.
        ui::onFocus(cmbPrdMn, {}, [this] {
            const qint64 id = chosen(cmbPrdMn);
            // The blank first entry carries 0, so leaving the list on it does not refill the sub
            // groups.
            if (id > 0)
                fillSubGroups(id);
        });
    }

    std::vector<QWidget*> tabOrder() const override
    {
        std::vector<QWidget*> order = ChoiceGroup::tabOrder();
        // The party controls come first, as they do on screen; the rest follows the grid row by
        // row.
        order.insert(order.end(), {OptSummary, OpDetail, chkSelPrdMn, cmbPrdMn, chkSelPrdSub, cmbPrdSubGrp});
        return order;
    }

    void load(RptRegister& w) override
    {
        ChoiceGroup::load(w);
        // The element type is spelled out because check boxes and combo boxes have different
        // pointer types, from which a bare braced list could not deduce one.
        for (QWidget* c : std::initializer_list<QWidget*>{chkSelPrdMn, cmbPrdMn, chkSelPrdSub, cmbPrdSubGrp})
            c->setVisible(false);
        cmbPrdMn->setEnabled(false);
        cmbPrdSubGrp->setEnabled(false);
        // setChecked emits nothing when the button is already checked. On a first load it fires
        // the handler, which runs summaryChosen; on a later load with Summary still chosen the
        // method has to be called directly to reset the controls.
        if (OptSummary->isChecked())
            summaryChosen();
        else
            OptSummary->setChecked(true);
    }

    bool check() override
    {
        if (!ChoiceGroup::check())
            return false;
        // In Summary the group filters are hidden and unticked, so there is nothing more to check.
        if (!OpDetail->isChecked())
            return true;
        // A ticked filter needs a real entry. No choice and the blank entry both come out of
        // chosen as 0, so one test refuses both. The main group is tested first, so one Ok shows
        // at most one of these two messages.
        if (chkSelPrdMn->isChecked() && chosen(cmbPrdMn) <= 0) {
            ui::MsgBox(QStringLiteral("Please Select the Main Group."), ui::vbInformation, kValidation);
            cmbPrdMn->setFocus();
            return false;
        }
        if (chkSelPrdSub->isChecked() && chosen(cmbPrdSubGrp) <= 0) {
            ui::MsgBox(QStringLiteral("Please Select the Sub Group."), ui::vbInformation, kValidation);
            cmbPrdSubGrp->setFocus();
            return false;
        }
        return true;
    }

    void gather(RegisterCriteria& c) const override
    {
        ChoiceGroup::gather(c);
        c.detail = OpDetail->isChecked();
        // Without the tick the field keeps the value it came with. Both the id and the shown name
        // are stored, so a reader of the criteria needs no second look-up for the name.
        if (c.detail && chkSelPrdMn->isChecked())
            c.mainGroup = GroupChoice{chosen(cmbPrdMn), cmbPrdMn->currentText()};
        if (c.detail && chkSelPrdSub->isChecked())
            c.subGroup = GroupChoice{chosen(cmbPrdSubGrp), cmbPrdSubGrp->currentText()};
    }

private:

    // Gives 0 for an empty choice as well as for the blank entry, so callers only have to test
    // whether the result is above 0.
    static qint64 chosen(const QComboBox* c) { return c->currentIndex() < 0 ? 0 : c->currentData().toLongLong(); }

    void summaryChosen()
    {
        for (QWidget* c : std::initializer_list<QWidget*>{cmbPrdMn, chkSelPrdMn, chkSelPrdSub, cmbPrdSubGrp})
            c->setVisible(false);
        cmbPrdMn->clear();
        cmbPrdSubGrp->clear();
        // Unticking a box that was ticked runs its toggled handler. For the main group that
        // handler disables the list and fills the sub groups again, which does no harm here: the
        // lists are hidden, and detailChosen fills them afresh before they are shown for use.
        chkSelPrdMn->setChecked(false);
        chkSelPrdSub->setChecked(false);
    }

    // Both lists are read again each time Detail is chosen, since summaryChosen empties them. They
    // become visible here but stay disabled until their own box is ticked.
    void detailChosen()
    {
        for (QWidget* c : std::initializer_list<QWidget*>{cmbPrdMn, chkSelPrdMn, chkSelPrdSub, cmbPrdSubGrp})
            c->setVisible(true);
        fillList(cmbPrdMn, QStringLiteral("SELECT PrdGrpMnId, PrdGrpMnName FROM PrdGrpMn WHERE NewId = ? "
                                          "ORDER BY PrdGrpMnName"),
                 {ctx().gNewId}, QStringLiteral("(PopComboPrdMn) "));
        fillSubGroups(0);
    }

    // An id of 0 or less stands for no main group and lists every sub group of the company. With
    // 7, only rows whose PrdGrpMnId is 7 are listed. The two statements bind their values in
    // different orders: the narrowed one takes the main group before the company.
    void fillSubGroups(qint64 mainId)
    {
        if (mainId <= 0)
            fillList(cmbPrdSubGrp, QStringLiteral("SELECT PrdGrpId, PrdGrpName FROM PrdGrpMst WHERE NewId = ? "
                                                  "ORDER BY PrdGrpName"),
                     {ctx().gNewId}, QStringLiteral("(PopComboPrdSub) "));
        else
            fillList(cmbPrdSubGrp, QStringLiteral("SELECT PrdGrpId, PrdGrpName FROM PrdGrpMst WHERE PrdGrpMnId = ? "
                                                  "AND NewId = ? ORDER BY PrdGrpName"),
                     {mainId, ctx().gNewId}, QStringLiteral("(PopComboPrdSub) "));
    }

    // A list that cannot be read keeps what was read, after the message.
    static void fillList(QComboBox* c, const QString& sql, const db::Params& p, const QString& step)
    {
        c->clear();
        // The blank entry with the value 0 goes in before the query runs, so it is there even when
        // the read fails at once.
        c->addItem(QString(), 0);
        // A failed read is reported here and goes no further, so the other list and the window
        // still come up. The step text at the front of the message tells which list failed. The
        // error is asked for inside the handler, while the exception is still the current one.
        try {
            ctx().gCnMst->forEach(sql, p, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                c->addItem(r[1].toString(), r[0].toInt());
                return true;
            });
        } catch (...) {
            ui::MsgBox(step + currentErrInfo().description, ui::vbInformation, QStringLiteral("Information"));
        }
        // Adding the first entry to an empty combo box makes it current, so the choice is taken
        // back to none at the end.
        c->setCurrentIndex(-1);
    }

    QRadioButton* OptSummary;
    QRadioButton* OpDetail;
    QCheckBox* chkSelPrdMn;
    QComboBox* cmbPrdMn;
    QCheckBox* chkSelPrdSub;
    QComboBox* cmbPrdSubGrp;
};

// ---- cash submission numbers ----

class NumbersGroup : public RegisterGroup {
public:
    // The box is built hidden, because whether the window needs it is known only in load, when the
    // flag can be read.
    explicit NumbersGroup(RptRegister& w)
    {
        m_box = new QWidget(&w);
        m_box->setObjectName(QStringLiteral("fraDocNo"));
        txtPrefix = new QLineEdit(m_box);
        txtPrefix->setObjectName(QStringLiteral("txtPrefix"));
        TxtFrom = new QLineEdit(m_box);
        TxtFrom->setObjectName(QStringLiteral("TxtFrom"));
        TxtTo = new QLineEdit(m_box);
        TxtTo->setObjectName(QStringLiteral("TxtTo"));
        auto* h = new QHBoxLayout(m_box);
        h->setContentsMargins(0, 0, 0, 0);
        // The first pair is written out to fix the element type; the two others can then be plain
        // braces. Each label gets its edit as buddy, and the order of the list is the order from
        // left to right.
        for (auto [label, edit] : {std::pair{"Doc no.  Prefix", txtPrefix}, {"From", TxtFrom}, {"To", TxtTo}}) {
            auto* l = new QLabel(QString::fromLatin1(label), m_box);
            l->setBuddy(edit);
            h->addWidget(l);
            h->addWidget(edit, 1);
        }
        for (QLineEdit* e : {TxtFrom, TxtTo}) {
            // Whole numbers of at most nine digits; a longer one is refused, not cut.
            ui::setNumberBox(e, ui::wholeNumber(QStringLiteral("Doc no.")));
            // Captures e by value, because the loop variable is gone when the check runs. The
            // digits are tested before the order, so the comparison of the two numbers is reached
            // only when the box being left holds an acceptable one.
            ui::onValidate(e, [this, e] { return ui::checkNumber(e) && orderOnLeave(); });
        }
        w.addGroupWidget(m_box);
        m_box->setVisible(false);
    }

    std::vector<QWidget*> tabOrder() const override { return {txtPrefix, TxtFrom, TxtTo}; }

    void load(RptRegister& w) override
    {
        // The group works only when the flag is exactly 1. Otherwise the box stays hidden, check
        // passes and gather leaves the criteria as they are.
        m_active = w.flag("intRetailSum") == 1;
        m_box->setVisible(m_active);
    }

    // Tests for empty boxes first, then for valid digits, then for the order, so each later step
    // can rely on the earlier ones. Equal numbers pass: 15 to 15 asks for one document, while 16
    // to 15 is refused and the cursor goes to From. The prefix is not tested and may be empty.
    bool check() override
    {
        if (!m_active)
            return true;
        if (TxtFrom->text().isEmpty() || TxtTo->text().isEmpty()) {
            ui::MsgBox(kNoDocRange, ui::vbInformation, kInformative);
            return false;
        }
        if (!ui::checkNumber(TxtFrom) || !ui::checkNumber(TxtTo))
            return false;
        if (number(TxtFrom) > number(TxtTo)) {
            ui::MsgBox(kFromAboveTo, ui::vbInformation, kInformative);
            TxtFrom->setFocus();
            return false;
        }
        return true;
    }

    void gather(RegisterCriteria& c) const override
    {
        if (!m_active)
            return;
        c.prefix = txtPrefix->text();
        // The values come as double; whole numbers of at most nine digits fit in one exactly, so
        // the conversion to qint64 loses nothing.
        c.fromNo = qint64(number(TxtFrom));
        c.toNo = qint64(number(TxtTo));
    }

private:
    static double number(const QLineEdit* e) { return ui::numberValue(e->text()); }

    bool orderOnLeave()
    {
        // An empty box on either side passes, otherwise the first box could not be left before the
        // second is filled. With From 20 and To empty the user may move on; once To holds 10,
        // leaving either box brings the message.
        if (TxtFrom->text().isEmpty() || TxtTo->text().isEmpty() || number(TxtTo) >= number(TxtFrom))
            return true;
        ui::MsgBox(kFromAboveTo, ui::vbInformation, kInformative);
        return false;
    }

    QWidget* m_box;
    QLineEdit* txtPrefix;
    QLineEdit* TxtFrom;
    QLineEdit* TxtTo;
    bool m_active = false;
};

// ---- product-wise: the party and the product, each all or one ----

class ProductPartyGroup : public RegisterGroup {
public:
    // The flag partyFirst sets only the order in which check asks the two choices. On screen and
    // in the tab order the party comes first either way.
    ProductPartyGroup(RptRegister& w, bool partyFirst) : m_partyFirst(partyFirst)
    {
        // A copy of the shared party settings, changed for this group; the list and look-up
        // statements stay the same.
        MasterChoiceSpec party = partySpec();
        party.frameCaption = QStringLiteral("Party");
        party.allClears = false;  // All only disables the list
        party.dropApostrophe = false;
        party.failedLookUpLabel = QStringLiteral("(cmbPrtySelected Validating)");
        party.idFrom = MasterChoiceSpec::IdFrom::Tag;  // the id found for the name, as the title names it
        m_party = new MasterChoice(&w, party);
        // Two MasterChoice objects sit in one window here. The party's controls get names of their
        // own, so that a look-up by object name can tell them from the product's.
        m_party->OptAll->setObjectName(QStringLiteral("OptPrtyAll"));
        m_party->OptSelected->setObjectName(QStringLiteral("OptPrtySelected"));
        m_party->CmbSelected->setObjectName(QStringLiteral("cmbPrtySelected"));
        m_party->frame->setObjectName(QStringLiteral("fraParty"));
        // The company's products by name, no blank entry; the id is the tag's.
        MasterChoiceSpec product;
        product.frameCaption = QStringLiteral("Products");
        product.listSql = QStringLiteral("SELECT PrdId, PrdName FROM PrdMst WHERE NewId = ? ORDER BY PrdName");
        product.lookupSql = QStringLiteral("SELECT PrdId FROM PrdMst WHERE NewId = ? AND upper(trim(PrdName)) = ? "
                                           "ORDER BY PrdId LIMIT 1");
        product.allClears = false;
        product.idFrom = MasterChoiceSpec::IdFrom::Tag;
        product.notFound = QStringLiteral("Product Name doesn't found");
        product.pleaseSelect = QStringLiteral("Please Select the product.");
        m_product = new MasterChoice(&w, product);
        m_product->frame->setObjectName(QStringLiteral("fraProducts"));
        w.addGroupWidget(m_party->frame);
        w.addGroupWidget(m_product->frame);
    }
    std::vector<QWidget*> tabOrder() const override
    {
        return {m_party->OptAll,   m_party->OptSelected,   m_party->CmbSelected,
                m_product->OptAll, m_product->OptSelected, m_product->CmbSelected};
    }
    void load(RptRegister&) override
    {
        m_party->fill(*ctx().gCnMst, ctx().gNewId);
        m_product->fill(*ctx().gCnMst, ctx().gNewId);
    }
    bool check() override
    {
        // The && stops at the first choice that fails, so the second is not checked until the
        // first is right.
        if (m_partyFirst)
            return m_party->check() && m_product->check();
        return m_product->check() && m_party->check();
    }
    void gather(RegisterCriteria& c) const override
    {
        // The names are taken as the lists show them, whichever option is chosen; only the ids go
        // through MasterChoice.
        c.partyId = m_party->id();
        c.partyName = m_party->CmbSelected->currentText();
        c.productId = m_product->id();
        c.productName = m_product->CmbSelected->currentText();
    }

private:
    MasterChoice* m_party;
    MasterChoice* m_product;
    bool m_partyFirst;
};

// ---- cash and credit sales: by patient, or by patient and party ----

class CashCreditGroup : public RegisterGroup {
public:
    explicit CashCreditGroup(RptRegister& w)
    {
        // Radio buttons exclude each other among the children of one parent. The mode pair gets a
        // widget of its own and the two frames hold their pairs, so the three choices are
        // independent.
        auto* mode = new QWidget(&w);
        auto* mh = new QHBoxLayout(mode);
        mh->setContentsMargins(0, 0, 0, 0);
        OptPatient = radio(mode, "OptPatient", "Patient");
        OptParty = radio(mode, "OptParty", "Patient And PArty");
        mh->addWidget(OptPatient);
        mh->addWidget(OptParty);
        mh->addStretch(1);
        w.addGroupWidget(mode);
        // frame assigns the two buttons and the list through its reference parameters, so it has
        // to run before the handlers below can use them.
        fraParty = frame(w, "fraParty", "Party", OptPrtAll, OptPrtSelected, CmbPrt, "OptPrtAll", "OptPrtSelected",
                         "CmbPrt");
        fraPatient = frame(w, "fraPatient", "Patient", OptPntAll, OptPntSelected, CmbPnt, "OptPntAll",
                           "OptPntSelected", "CmbPnt");
        QObject::connect(OptPatient, &QRadioButton::toggled, mode, [this](bool on) {
            if (!on)
                return;
            // The party frame is out of use: disabled, neither option chosen.
            fraParty->setEnabled(false);
            for (QRadioButton* b : {OptPrtAll, OptPrtSelected}) {
                // An auto-exclusive button that is checked ignores setChecked(false). The rule is
                // lifted while the button is cleared and then put back, which is the way to get a
                // pair with neither option chosen.
                b->setAutoExclusive(false);
                b->setChecked(false);
                b->setAutoExclusive(true);
            }
        });
        QObject::connect(OptParty, &QRadioButton::toggled, mode, [this](bool on) {
            if (!on)
                return;
            fraParty->setEnabled(true);
            OptPrtAll->setChecked(true);
            // The list is disabled directly: if OptPrtSelected was already off, checking OptPrtAll
            // makes it emit nothing, and the handler that would disable the list does not run.
            CmbPrt->setEnabled(false);
        });
    }
    std::vector<QWidget*> tabOrder() const override
    {
        return {OptPatient, OptParty, OptPrtAll, OptPrtSelected, CmbPrt, OptPntAll, OptPntSelected, CmbPnt};
    }
    void load(RptRegister&) override
    {
        // On a first load this fires the handler above, which puts the party frame out of use. On
        // a later load with Patient still chosen nothing fires, but the frame is then already in
        // that state.
        OptPatient->setChecked(true);
        OptPntAll->setChecked(true);
        CmbPnt->setEnabled(false);
        CmbPrt->setEnabled(false);
        CmbPrt->clear();
        CmbPnt->clear();
        const Context& x = ctx();
        // The parties of the group types, accounts 13 and 14 left out, no blank entry.
        x.gCnMst->forEach(QStringLiteral("SELECT a.ActId, a.ActName FROM ActMst a JOIN ActGrpMst g ON g.ActGrpId = "
                                         "a.ActGrpId WHERE a.NewId = ? AND g.ActGrpType IN ('ASST', 'LIAB', 'EMPLY', "
                                         "'PRTY', 'CASH') AND a.ActId NOT IN (13, 14) ORDER BY a.ActName"),
                          {x.gNewId}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                              CmbPrt->addItem(r[1].toString(), r[0].toInt());
                              return true;
                          });
        // The patients as stored, blank names left out.
        x.gCnYear->forEach(QStringLiteral("SELECT DISTINCT PatName FROM PatInfo WHERE trim(coalesce(PatName, '')) <> '' "
                                          "ORDER BY PatName"),
                           {}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                               // Patients carry no id as item data, because the criteria take the
                               // patient by name.
                               CmbPnt->addItem(r[0].toString());
                               return true;
                           });
        CmbPrt->setCurrentIndex(-1);
        CmbPnt->setCurrentIndex(-1);
    }
    // A Selected list may be empty: the report is then empty.
    bool check() override { return true; }
    void gather(RegisterCriteria& c) const override
    {
        // Parties and patients go into the criteria as the text shown in their lists, not as ids.
        // The party counts only in the patient-and-party mode with Selected on; otherwise
        // cashParty keeps the value it came with, and patientName likewise under All.
        c.byParty = OptParty->isChecked();
        if (c.byParty && OptPrtSelected->isChecked())
            c.cashParty = CmbPrt->currentText();
        if (OptPntSelected->isChecked())
            c.patientName = CmbPnt->currentText();
    }

private:
    static QRadioButton* radio(QWidget* parent, const char* name, const char* text)
    {
        auto* b = new QRadioButton(QString::fromLatin1(text), parent);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    }
    // Builds one frame with an All or Selected pair and its list, and hands the three controls
    // back through the references. It also adds the frame to the window, so the order of the calls
    // is the order on screen.
    static QGroupBox* frame(RptRegister& w, const char* name, const char* caption, QRadioButton*& all,
                            QRadioButton*& selected, QComboBox*& list, const char* allName, const char* selName,
                            const char* listName)
    {
        auto* box = new QGroupBox(QString::fromLatin1(caption), &w);
        box->setObjectName(QString::fromLatin1(name));
        all = radio(box, allName, "All");
        selected = radio(box, selName, "Selected");
        list = new QComboBox(box);  // a drop-down list: no free text
        list->setObjectName(QString::fromLatin1(listName));
        ui::setDropDownOnFocus(list);
        // A chosen name longer than 48 characters holds the list: keys typed are dropped.
        QComboBox* held = list;
        ui::onKeyPress(list, [held](int& key) {
            // A name of 48 characters still lets keys through; one of 49 does not.
            if (held->currentText().length() > 48)
                key = 0;
        });
        auto* v = new QVBoxLayout(box);
        auto* h = new QHBoxLayout;
        h->addWidget(all);
        h->addWidget(selected);
        h->addStretch(1);
        v->addLayout(h);
        v->addWidget(list);
        QComboBox* l = list;
        QRadioButton* s = selected;
        // toggled fires on checking and on unchecking, so this one connection both enables and
        // disables the list. It is also what disables the party list when the patient mode clears
        // a chosen Selected.
        QObject::connect(selected, &QRadioButton::toggled, box, [l, s] { l->setEnabled(s->isChecked()); });
        w.addGroupWidget(box);
        return box;
    }

    QRadioButton *OptPatient, *OptParty;
    QGroupBox *fraParty, *fraPatient;
    QRadioButton *OptPrtAll, *OptPrtSelected, *OptPntAll, *OptPntSelected;
    QComboBox *CmbPrt, *CmbPnt;
};

// ---- product list: all, one product, a group, or the gathered products ----

class ProductListGroup : public RegisterGroup {
public:
    // Keeps the window because gatherProducts needs it as parent of the search dialog. The window
    // owns its group, so the reference stays good for as long as the group lives.
    explicit ProductListGroup(RptRegister& w) : m_window(w)
    {
        auto* box = new QGroupBox(QStringLiteral("Products"), &w);
        box->setObjectName(QStringLiteral("fraProducts"));
        OptAll = option(box, "OptAll", "All");
        optOneProduct = option(box, "optOneProduct", "One product");
        optMnGrp = option(box, "optMnGrp", "Select product group");
        OptSelected = option(box, "OptSelected", "Selected Advance");
        CmbSelected = new QComboBox(box);
        CmbSelected->setObjectName(QStringLiteral("CmbSelected"));
        CmbSelected->setEditable(true);
        // Text typed by the user is not added to the list on Enter; it is only looked up by
        // validateProduct.
        CmbSelected->setInsertPolicy(QComboBox::NoInsert);
        cmbMnGrp = new QComboBox(box);
        cmbMnGrp->setObjectName(QStringLiteral("cmbMnGrp"));
        cmbGrp = new QComboBox(box);
        cmbGrp->setObjectName(QStringLiteral("cmbGrp"));
        CmdAdvance = new QPushButton(QStringLiteral("&Advance ..."), box);
        CmdAdvance->setObjectName(QStringLiteral("CmdAdvance"));
        auto* g = new QGridLayout(box);
        g->addWidget(OptAll, 0, 0);
        g->addWidget(optOneProduct, 1, 0);
        g->addWidget(CmbSelected, 1, 1);
        g->addWidget(optMnGrp, 2, 0);
        g->addWidget(cmbMnGrp, 2, 1);
        g->addWidget(cmbGrp, 3, 1);
        g->addWidget(OptSelected, 4, 0);
        g->addWidget(CmdAdvance, 4, 1);
        g->setColumnStretch(1, 1);
        w.addGroupWidget(box);
        for (QComboBox* c : {CmbSelected, cmbMnGrp, cmbGrp})
            ui::setDropDownOnFocus(c);
        ui::keepTypedTextOnEnter(CmbSelected);
        // The look-up leaves the product's id in the tag of the list, and gather reads it from
        // there. The current index plays no part in it.
        ui::onValidate(CmbSelected, [this] { return validateProduct(); });

        // The party is the one chosen in its list: nothing is looked up on
        // leaving it, and an apostrophe is an ordinary character.
        MasterChoiceSpec party = partySpec();
        party.blankFirst = false;
        party.lookUpOnLeave = false;
        party.dropApostrophe = false;
        m_party = new MasterChoice(&w, party);
        m_party->OptAll->setObjectName(QStringLiteral("optAllprty"));
        m_party->OptSelected->setObjectName(QStringLiteral("optSelectedPrty"));
        m_party->CmbSelected->setObjectName(QStringLiteral("cmbPrtySelected"));
        m_party->frame->setObjectName(QStringLiteral("fraParties"));
        w.addGroupWidget(m_party->frame);

        QObject::connect(OptAll, &QRadioButton::toggled, box, [this](bool on) {
            if (on)
                show(false, false, false);
        });
        QObject::connect(optOneProduct, &QRadioButton::toggled, box, [this](bool on) {
            if (on)
                CmbSelected->setEnabled(true);
        });
        QObject::connect(optMnGrp, &QRadioButton::toggled, box, [this](bool on) {
            if (on)
                show(false, true, false);
        });
        QObject::connect(OptSelected, &QRadioButton::toggled, box, [this](bool on) {
            if (on)
                show(false, false, true);
        });
        // Choosing a main group narrows the sub groups to it; "All main
        // groups" puts the list back to "All sub groups" alone, so no stale
        // sub group goes with the template without groups.
        QObject::connect(cmbMnGrp, &QComboBox::currentIndexChanged, box, [this](int) { fillSubGroups(); });
        // Leaving the main-group list with a main group chosen fills its sub
        // groups afresh, the first one chosen, also when the main group stayed.
        ui::onValidate(cmbMnGrp, [this] {
            if (cmbMnGrp->currentIndex() > 0)
                fillSubGroups();
            // This hook only refills the list and returns true in every case.
            return true;
        });
        QObject::connect(CmdAdvance, &QPushButton::clicked, box, [this] { gatherProducts(); });
    }
    std::vector<QWidget*> tabOrder() const override
    {
        return {OptAll,   optOneProduct, CmbSelected, optMnGrp, cmbMnGrp, cmbGrp, OptSelected, CmdAdvance,
                m_party->OptAll, m_party->OptSelected, m_party->CmbSelected};
    }
    void load(RptRegister&) override
    {
        const Context& x = ctx();
        CmbSelected->clear();
        x.gCnMst->forEach(QStringLiteral("SELECT PrdId, PrdName FROM PrdMst WHERE NewId = ? ORDER BY PrdName"),
                          {x.gNewId}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                              CmbSelected->addItem(r[1].toString(), r[0].toInt());
                              return true;
                          });
        // Adding to an empty combo box selects its first entry; -1 takes that back and leaves the
        // edit field empty until the user chooses a product.
        CmbSelected->setCurrentIndex(-1);
        m_party->fill(*x.gCnMst, x.gNewId);
        // Clearing the list and adding its first entry change the current index, and each change
        // would run fillSubGroups while the list is half built. The signals are held back, and the
        // sub groups are filled once afterwards by the direct call.
        cmbMnGrp->blockSignals(true);
        cmbMnGrp->clear();
        cmbMnGrp->addItem(QStringLiteral("All main groups"), 0);
        x.gCnMst->forEach(QStringLiteral("SELECT PrdGrpMnId, PrdGrpMnName FROM PrdGrpMn WHERE NewId = ? ORDER BY "
                                         "PrdGrpMnName"),
                          {x.gNewId}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                              cmbMnGrp->addItem(r[1].toString(), r[0].toInt());
                              return true;
                          });
        cmbMnGrp->setCurrentIndex(0);
        cmbMnGrp->blockSignals(false);
        fillSubGroups();
        // Ids gathered by earlier searches last until the next load; switching between the options
        // does not drop them.
        m_ids.clear();
        OptAll->setChecked(true);
        // Called directly as well, because OptAll emits nothing when it was already checked before
        // this load.
        show(false, false, false);
    }
    bool check() override
    {
        // Only the advance option insists on products having been gathered. The cursor goes to the
        // button that opens the search, the one place where ids can be added.
        if (OptSelected->isChecked() && m_ids.isEmpty()) {
            ui::MsgBox(QStringLiteral("Select the products."), ui::vbInformation, kValidation);
            CmdAdvance->setFocus();
            return false;
        }
        if (m_party->selected() && m_party->id() == 0) {
            ui::MsgBox(QStringLiteral("Select the Party."), ui::vbInformation, QStringLiteral("Validation message"));
            m_party->CmbSelected->setFocus();
            return false;
        }
        return true;
    }
    void gather(RegisterCriteria& c) const override
    {
        using P = RegisterCriteria::Products;
        // The options exclude each other, so the order of the tests does not matter; All is also
        // the result when none is checked.
        c.products = optOneProduct->isChecked() ? P::One
                     : optMnGrp->isChecked()    ? P::Group
                     : OptSelected->isChecked() ? P::Advance
                                                : P::All;
        // The single id and the gathered list are both copied whichever option is on, so a reader
        // must go by c.products to know which of them counts.
        c.productId = db::leadingNumber(ui::tag(CmbSelected));
        c.productIds = m_ids;
        // Index 0 is the entry for all groups and -1 means no entry, so only a position above 0
        // names a real group. Otherwise the field keeps the value it came with.
        if (cmbMnGrp->currentIndex() > 0)
            c.mainGroup = GroupChoice{cmbMnGrp->currentData().toLongLong(), cmbMnGrp->currentText()};
        if (cmbGrp->currentIndex() > 0)
            c.subGroup = GroupChoice{cmbGrp->currentData().toLongLong(), cmbGrp->currentText()};
        c.partyId = m_party->id();
    }

private:
    static QRadioButton* option(QWidget* parent, const char* name, const char* text)
    {
        auto* b = new QRadioButton(QString::fromLatin1(text), parent);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    }
    void show(bool product, bool groups, bool advance)
    {
        CmbSelected->setEnabled(product);
        cmbMnGrp->setVisible(groups);
        cmbGrp->setVisible(groups);
        // Lists about to be hidden go back to their first entry, so gather finds no group in them.
        // Moving the main list from another entry also runs fillSubGroups, which leaves only the
        // entry for all sub groups.
        if (!groups) {
            cmbMnGrp->setCurrentIndex(0);
            cmbGrp->setCurrentIndex(0);
        }
        CmdAdvance->setVisible(advance);
        CmdAdvance->setEnabled(advance);
    }
    void fillSubGroups()
    {
        // The entry for all main groups, and no entry at all, give 0 and skip the query, so the
        // sub list then holds just its first entry. With a main group whose item data is 7, the
        // sub groups under 7 follow that entry.
        const qint64 main = cmbMnGrp->currentIndex() > 0 ? cmbMnGrp->currentData().toLongLong() : 0;
        cmbGrp->clear();
        cmbGrp->addItem(QStringLiteral("All sub groups"), 0);
        if (main > 0)
            ctx().gCnMst->forEach(QStringLiteral("SELECT PrdGrpId, PrdGrpName FROM PrdGrpMst WHERE PrdGrpMnId = ? "
                                                 "ORDER BY PrdGrpName"),
                                  {main}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                                      cmbGrp->addItem(r[1].toString(), r[0].toInt());
                                      return true;
                                  });
        cmbGrp->setCurrentIndex(0);
    }
    // Turns the typed name into an id. An empty field is accepted and clears the tag. Otherwise
    // the text is trimmed and upper-cased to match the form used in the statement: " Rose oil " is
    // sought as "ROSE OIL". Of several products with one name, the lowest PrdId is taken.
    bool validateProduct()
    {
        const QString typed = CmbSelected->currentText();
        if (typed.isEmpty()) {
            ui::setTag(CmbSelected, QString());
            return true;
        }
        const db::Recordset rs = ctx().gCnMst->query(
            QStringLiteral("SELECT PrdId FROM PrdMst WHERE NewId = ? AND upper(trim(PrdName)) = ? ORDER BY PrdId LIMIT 1"),
            {ctx().gNewId, typed.trimmed().toUpper()});
        if (rs.empty()) {
            // The tag is cleared on a miss, so the id of an earlier product cannot be gathered for
            // a name that was not found.
            ui::setTag(CmbSelected, QString());
            ui::MsgBox(QStringLiteral("Product Name doesn't found"), ui::vbInformation, kValidation);
            return false;
        }
        ui::setTag(CmbSelected, QString::number(rs[0].toInt()));
        return true;
    }
    // The multi-product search; what it returns is appended to the gathered ids.
    void gatherProducts()
    {
        Context& x = ctx();
        x.gMultiPrdIds.clear();
        // The search hands its result back through the shared context. Both fields are emptied
        // first, so a search closed without a choice reads as empty and not as the result of the
        // one before.
        x.gPrdIdList.clear();
        masters::products::frmSrchMultiPrd search(&m_window);
        search.exec();
        const QString got = x.gPrdIdList;
        if (got.isEmpty())
            return;
        // The ids are joined as text: "3,8" gathered before and "12" found now become "3,8,12".
        // Nothing is sorted or removed, so an id found in two searches stands twice.
        m_ids = m_ids.isEmpty() ? got : m_ids + QStringLiteral(",") + got;
    }
    RptRegister& m_window;
    QRadioButton *OptAll, *optOneProduct, *optMnGrp, *OptSelected;
    QComboBox *CmbSelected, *cmbMnGrp, *cmbGrp;
    QPushButton* CmdAdvance;
    MasterChoice* m_party;
    QString m_ids;  // strSelPrdIds
};

// ---- the kind-served reports: all parties (products) or one, and the excise box ----

// The entry is the number in the list's tag (0 when none was found); Ok asks
// for nothing, and "All" only disables the list.
class KindChoiceGroup : public ChoiceGroup {
public:
    KindChoiceGroup(RptRegister& w, MasterChoiceSpec spec, qint64 RegisterCriteria::*target)
        : ChoiceGroup(w, std::move(spec), target)
    {
        // Works only if the frame is laid out by a QVBoxLayout; with another layout the cast gives
        // null and the frame stays as MasterChoice built it. removeWidget takes the list out of
        // the layout without deleting it, so it can go back in beside a label.
        if (auto* v = qobject_cast<QVBoxLayout*>(m_choice->frame->layout())) {
            auto* row = new QHBoxLayout;
            v->removeWidget(m_choice->CmbSelected);
            auto* label = new QLabel(QStringLiteral("Selected"), m_choice->frame);
            label->setObjectName(QStringLiteral("lblSelected"));
            row->addWidget(label);
            row->addWidget(m_choice->CmbSelected, 1);
            v->addLayout(row);
        }
    }
    bool check() override { return true; }
    void gather(RegisterCriteria& c) const override
    {
        ChoiceGroup::gather(c);
        // Stored apart from the id, because this group lets Ok through with Selected on and no
        // match. The id alone would not tell that case from All.
        c.selected = m_choice->selected();
    }
};

// The group types are placed in the statement as text, not bound, so the argument must be a list
// of quoted SQL literals with commas between, such as "'CASH', 'LIAB'". No text is set for a
// missing choice, because KindChoiceGroup does not ask for one.
MasterChoiceSpec kindPartySpec(const char* groupTypes)
{
    MasterChoiceSpec s;
    s.frameCaption = QStringLiteral("Parties");
    s.listSql = QStringLiteral("SELECT a.ActId, a.ActName FROM ActMst a JOIN ActGrpMst g ON g.ActGrpId = a.ActGrpId "
                               "WHERE a.NewId = ? AND g.ActGrpType IN (")
                + QString::fromLatin1(groupTypes) + QStringLiteral(") ORDER BY a.ActName");
    s.lookupSql = QStringLiteral("SELECT ActId FROM ActMst WHERE NewId = ? AND upper(trim(ActName)) = ? "
                                 "ORDER BY ActId LIMIT 1");
    s.blankFirst = false;
    s.allClears = false;
    s.idFrom = MasterChoiceSpec::IdFrom::Tag;
    s.notFound = QStringLiteral("Party Name does not found");
    s.dropApostrophe = false;
    return s;
}

// A single tick box with nothing to read or refuse. Since load does nothing, the tick stays as the
// user left it when the window loads again.
class ExciseGroup : public RegisterGroup {
public:
    explicit ExciseGroup(RptRegister& w) : ChkExcise(new QCheckBox(QStringLiteral("Excise Manifacturing"), &w))
    {
        ChkExcise->setObjectName(QStringLiteral("ChkExcise"));
        w.addGroupWidget(ChkExcise);
    }
    std::vector<QWidget*> tabOrder() const override { return {ChkExcise}; }
    void load(RptRegister&) override {}
    bool check() override { return true; }
    void gather(RegisterCriteria& c) const override { c.excise = ChkExcise->isChecked(); }

private:
    QCheckBox* ChkExcise;
};

// Builds the settings for a choice from one table by joining table and column names into the
// statements. The extra condition must be empty or begin with " AND", as it follows the company
// test. For salesmen the list reads: SELECT ActId, ActName FROM ActMst WHERE NewId = ? AND
// ActGrpId = 23 ORDER BY ActName.
MasterChoiceSpec choiceSpec(const QString& table, const QString& id, const QString& name, const QString& where,
                             const char* notFound, const char* pleaseSelect)
{
    MasterChoiceSpec s;
    s.frameCaption = QStringLiteral("Sales Man");
    s.listSql = QStringLiteral("SELECT ") + id + QStringLiteral(", ") + name + QStringLiteral(" FROM ") + table
                + QStringLiteral(" WHERE NewId = ?") + where + QStringLiteral(" ORDER BY ") + name;
    // The same extra condition goes into the look-up, so a typed name is found only among the rows
    // that the list offers.
    s.lookupSql = QStringLiteral("SELECT ") + id + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE NewId = ?")
                  + where + QStringLiteral(" AND upper(trim(") + name + QStringLiteral(")) = ? ORDER BY ") + id
                  + QStringLiteral(" LIMIT 1");
    s.blankFirst = false;
    s.allClears = false;
    s.idFrom = MasterChoiceSpec::IdFrom::Tag;
    s.notFound = QString::fromLatin1(notFound);
    s.pleaseSelect = QString::fromLatin1(pleaseSelect);
    return s;
}

} // namespace

std::unique_ptr<RegisterGroup> partyGroup(RptRegister& w) { return std::make_unique<PartyGroup>(w); }

std::unique_ptr<RegisterGroup> areaGroup(RptRegister& w)
{
    // The condition is left empty, so all areas of the company are listed.
    return std::make_unique<ChoiceGroup>(
        w,
        choiceSpec(QStringLiteral("AreaMst"), QStringLiteral("AreaId"), QStringLiteral("AreaName"), QString(),
                   "Area Name does not found", "Please Select the Area name."),
        &RegisterCriteria::areaId);
}

std::unique_ptr<RegisterGroup> salesmanGroup(RptRegister& w)
{
    // The salesmen are the accounts of group 23.
    return std::make_unique<ChoiceGroup>(
        w,
        choiceSpec(QStringLiteral("ActMst"), QStringLiteral("ActId"), QStringLiteral("ActName"),
                   QStringLiteral(" AND ActGrpId = 23"), "SalesMan Name does not found",
                   "Please Select the Sales Man name."),
        &RegisterCriteria::salesmanId);
}

std::unique_ptr<RegisterGroup> numbersGroup(RptRegister& w) { return std::make_unique<NumbersGroup>(w); }

// With false the product is checked before the party; patientProductGroup makes the same group
// with the party checked first.
std::unique_ptr<RegisterGroup> productGroup(RptRegister& w) { return std::make_unique<ProductPartyGroup>(w, false); }

std::unique_ptr<RegisterGroup> cashCreditGroup(RptRegister& w) { return std::make_unique<CashCreditGroup>(w); }

std::unique_ptr<RegisterGroup> productListGroup(RptRegister& w) { return std::make_unique<ProductListGroup>(w); }

std::unique_ptr<RegisterGroup> kindPartyGroup(RptRegister& w)
{
    return std::make_unique<KindChoiceGroup>(w, kindPartySpec("'ASST', 'EMPLY', 'PRTY', 'CASH', 'LIAB'"),
                                             &RegisterCriteria::partyId);
}

std::unique_ptr<RegisterGroup> purPartyGroup(RptRegister& w)
{
    // The trading purchase report lists the group type EMPY among its parties.
    return std::make_unique<KindChoiceGroup>(w, kindPartySpec("'ASST', 'EMPY', 'PRTY', 'CASH', 'LIAB'"),
                                             &RegisterCriteria::partyId);
}

std::unique_ptr<RegisterGroup> kindProductGroup(RptRegister& w)
{
    // Borrows the party settings only for their flags. With no group types the list statement
    // would have an empty IN list, so the list and look-up statements must both be replaced below
    // before the settings are used.
    MasterChoiceSpec s = kindPartySpec("");
    s.frameCaption = QStringLiteral("Products");
    s.listSql = QStringLiteral("SELECT PrdId, PrdName FROM PrdMst WHERE NewId = ? ORDER BY PrdName");
    s.lookupSql = QStringLiteral("SELECT PrdId FROM PrdMst WHERE NewId = ? AND upper(trim(PrdName)) = ? "
                                 "ORDER BY PrdId LIMIT 1");
    s.notFound = QStringLiteral("Product Name doesn't found");
    return std::make_unique<KindChoiceGroup>(w, s, &RegisterCriteria::productId);
}

std::unique_ptr<RegisterGroup> exciseGroup(RptRegister& w) { return std::make_unique<ExciseGroup>(w); }

std::unique_ptr<RegisterGroup> patientProductGroup(RptRegister& w)
{
    return std::make_unique<ProductPartyGroup>(w, true);
}

} // namespace vv::reports::sales
