/*
 * Drives the register, day book, income, expense and summary report windows from a table of
 * profiles. The constructor builds only the controls a profile asks for. On Ok, validate checks
 * the entries and stores the destination, run builds the rows in the work database where the
 * profile needs them, and output sends the TemplateRun to the report engine. Selection reports
 * skip the building step and filter the documents directly; the others filter by the run id alone.
 * All windows share the one profile table, which must stay unchanged because pointers into it are
 * handed out.
 */
#include "reports/books/registerwindows.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>

namespace vv::reports {

namespace {

// The account types limit what the frame accepts, cash and bank unless the caller passes others.
// The object names are filled by position, so their order must follow AllOrSelectedSpec.
AllOrSelectedSpec cashBankFrame(QStringList types = {QStringLiteral("CASH"), QStringLiteral("BANK")})
{
    return {QStringLiteral("Frame1"), QStringLiteral("Cash / Bank Account"), QStringLiteral("optall"),
            QStringLiteral("optselected"), QStringLiteral("txtaccount"), QStringLiteral("cboAccount"),
            std::move(types)};
}

// For the deposit and withdrawal registers: bank accounts only, with a plain label in place of the
// frame title and of the names for the All and Selected options.
AllOrSelectedSpec bankFrame()
{
    AllOrSelectedSpec s{QStringLiteral("Frame1"), QString(), QString(), QString(), QStringLiteral("txtaccount"),
                        QStringLiteral("cboAccount"), {QStringLiteral("BANK")}};
    s.label = QStringLiteral("Account ");
    return s;
}

// The frame for the account on the document's lines. The receipt register asks for the debit form
// and the payment register for the credit form; no account types are passed.
AllOrSelectedSpec lineFrame(bool debit)
{
    return {QStringLiteral("Frame3"), debit ? QStringLiteral("Debit Account") : QStringLiteral("Credit Account"),
            debit ? QStringLiteral("optdrall") : QStringLiteral("optcrall"),
            debit ? QStringLiteral("optdrselected") : QStringLiteral("optcrselected"),
            debit ? QStringLiteral("txtdraccount") : QStringLiteral("txtcraccount"),
            debit ? QStringLiteral("cbodraccount") : QStringLiteral("cbocraccount"), {}};
}

// Builds the whole table once, in three groups: reports that select documents directly, registers
// whose rows are built first, and summaries whose rows are built first.
std::vector<RegisterProfile> profiles()
{
    const QStringList files{QStringLiteral("year"), QStringLiteral("masters")};
    std::vector<RegisterProfile> v;
    // Fills what the selection reports have in common. The size set here is only a start: several
    // profiles below replace it after the call.
    auto selection = [&](QString name, QString caption, QStringList kinds, QString tmpl, QString title) {
        RegisterProfile p;
        p.name = std::move(name);
        p.caption = std::move(caption);
        p.source = RegisterSource::Selection;
        p.docIds = std::move(kinds);
        p.templateName = std::move(tmpl);
        p.titleText = std::move(title);
        p.dataFiles = files;
        p.height = 6285;
        p.width = 7590;
        return p;
    };
    RegisterProfile rcpt = selection("frmRcptRegRpt", "Receipt Register", {"15", "67"}, "RptRcptReg.rpt",
                                     "Receipt Register for  ");
    rcpt.left = 2000;
    rcpt.top = 500;
    rcpt.cashBank = cashBankFrame();
    rcpt.lineAccount = lineFrame(true);
    rcpt.lineAccount->allKeepsBoxes = true;
    rcpt.cashBank->selectedLabel = QStringLiteral("(Option Selected) ");
    rcpt.lineAccount->selectedLabel = QStringLiteral("(Drselected) ");
    rcpt.fileOption = QStringLiteral("File Name");
    // Only this profile turns on the sort options and the cheque deposit lists, so the code that
    // handles them finds no such controls in the other windows.
    rcpt.sortAndLists = true;
    rcpt.failTitle = QStringLiteral("Information message");
    v.push_back(rcpt);
    RegisterProfile pay = selection("frmPayRegRpt", "Payment Register", {"16", "68"}, "RptPayReg.rpt",
                                    "Payment Register for  ");
    // Both dates start at today, so an untouched window reports a single day.
    pay.fromDefault = pay.toDefault = DateDefault::Today;
    pay.left = 2000;
    pay.top = 500;
    pay.width = 7680;
    pay.height = 6120;
    pay.cashBank = cashBankFrame();
    pay.cashBank->label = QStringLiteral("Account ");
    pay.lineAccount = lineFrame(false);
    pay.lineAccount->label = QStringLiteral("Account");
    pay.cashBank->selectedLabel = QStringLiteral("(Option Selection) ");
    pay.lineAccount->selectedLabel = QStringLiteral("(Crselection) ");
    // Only the receipt register's and the bank registers' combos drop down on focus.
    pay.cashBank->dropDownOnFocus = pay.lineAccount->dropDownOnFocus = false;
    pay.failTitle = QStringLiteral("Information message");
    v.push_back(pay);
    RegisterProfile dep = selection("frmCshDepRegRpt", "Cash Deposit Register", {"62"}, "RptCshDepReg.rpt",
                                    "Cash Deposit Register for  ");
    dep.cashBank = bankFrame();
    dep.top = 1800;
    dep.width = 6780;
    dep.height = 4785;
    dep.failTitle = QStringLiteral("Informative message");
    v.push_back(dep);
    RegisterProfile wth = selection("frmCshWthRegRpt", "Cash Withdrawal Register", {"63"},
                                    "RptWithdrawalReg.rpt", "Cash Withdrawal Register for  ");
    wth.cashBank = bankFrame();
    wth.top = 1800;
    wth.width = 6780;
    wth.height = 4785;
    wth.failTitle = QStringLiteral("Informative message");
    v.push_back(wth);
    // Income and expense share one body and differ only in names, document kinds and group type.
    for (const bool income : {true, false}) {
        RegisterProfile p = selection(income ? "frmIncoRpt" : "frmExpeRpt",
                                      income ? "Income Report" : "Expences Register",
                                      income ? QStringList{"15", "67"} : QStringList{"16", "68"},
                                      income ? "RptInco.rpt" : "RptExpe.rpt",
                                      income ? "Income Report for  " : "Expences Report for  ");
        p.fromDefault = p.toDefault = DateDefault::Today;
        // The id box takes a cash or bank account, the list offers the income
        // (expense) accounts; "Selected" takes the account on either side. The
        // group type limits the lines. A refused entry lets the focus go on.
        p.cashBank = cashBankFrame();
        p.cashBank->label = QStringLiteral("Account ");
        p.cashBank->dropDownOnFocus = false;
        p.cashBank->listTypes = {income ? QStringLiteral("INCO") : QStringLiteral("EXPN")};
        p.cashBank->refusalMovesOn = true;
        p.lineGroupType = income ? QStringLiteral("INCO") : QStringLiteral("EXPN");
        p.okOnce = true;
        p.failTitle = QStringLiteral("Information message");
        v.push_back(p);
    }
    // Holds only what differs between the four registers; the loop below copies each entry into a
    // full profile.
    struct Work {
        const char *name, *caption, *tmpl, *title;
        RegisterKind kind;
        int top;
    };
    for (const Work& w : {Work{"frmDayBookRpt", "Day Book", "RptDayBook.rpt", "Day Book  ", RegisterKind::DayBook, 1500},
                          Work{"frmJVRegRpt", "J V  Register ", "RptJVReg.rpt", "J  V  Register  ", RegisterKind::JV, 1800},
                          Work{"frmDebitNoteRegRpt", "Debit Note Register ", "RptDebitNoteReg.rpt",
                               "Debit Note Register  ", RegisterKind::DebitNote, 2000},
                          Work{"frmCreditNoteRegRpt", "Credit Note Register ", "RptCreditNoteReg.rpt",
                               "Credit Note Register  ", RegisterKind::CreditNote, 1700}}) {
        RegisterProfile p;
        p.name = w.name;
        p.caption = w.caption;
        p.source = RegisterSource::Register;
        p.kind = w.kind;
        p.templateName = w.tmpl;
        p.titleText = w.title;
        p.top = w.top;
        // The rows of these registers are built in the work database, so the template reads that
        // file and not the year and master files.
        p.dataFiles = {QStringLiteral("work")};
        // The day book reports a failure by step name with the number first; the others get a
        // message title instead. The output method chooses between the two by these fields.
        if (w.kind == RegisterKind::DayBook) {
            p.fromDefault = p.toDefault = DateDefault::GoToToday;
            p.lowerCaseButtons = false;
            p.failStep = QStringLiteral("Ok Click");
            p.failNumberFirst = true;
        } else {
            p.failTitle = QStringLiteral("Informative message");
        }
        v.push_back(p);
    }
    // The summaries also build their rows first. They may run once per opening, and run switches
    // off Ok only after rows have been found.
    for (const bool income : {true, false}) {
        RegisterProfile p;
        p.name = income ? "frmIncoSummRpt" : "frmExpeSummRpt";
        p.caption = income ? "Income Summary  " : "Expences Summary  ";
        p.source = RegisterSource::Summary;
        p.summary = income ? SummaryKind::Income : SummaryKind::Expense;
        p.templateName = income ? "RptIncoSumm.rpt" : "RptExpeSumm.rpt";
        p.titleText = income ? "Income Summary  " : "Expences Summary  ";
        p.fromDefault = p.toDefault = DateDefault::Today;
        p.dataFiles = {QStringLiteral("work")};
        p.okOnce = true;
        v.push_back(p);
    }
    return v;
}

// A local static is built at the first call, so the table is ready even for the registration
// object, which asks for it while the program is still loading. It never changes afterwards, which
// keeps the pointers from registerProfile valid.
const std::vector<RegisterProfile>& table()
{
    static const std::vector<RegisterProfile> t = profiles();
    return t;
}

// Turns a profile into the base window's layout. The names of the two date fields are the keys by
// which title, templateRun, validate and run fetch the dates.
CriteriaLayout layoutOf(const RegisterProfile& p)
{
    CriteriaLayout l;
    l.name = p.name;
    l.caption = p.caption;
    l.leftTwips = p.left;
    l.topTwips = p.top;
    l.widthTwips = p.width;
    l.heightTwips = p.height;
    l.dates = {{QStringLiteral("dtpfrom"), QStringLiteral("From Date"), QStringLiteral("dd/MM/yyyy"), p.fromDefault,
                false},
               {QStringLiteral("dtpto"), QStringLiteral("To Date"), QStringLiteral("dd/MM/yyyy"), p.toDefault, false}};
    l.destination = DestinationVariant::Registers;
    // Only reports that build rows need a run table and a run id property; selection reports leave
    // nothing behind in the work database.
    if (p.source != RegisterSource::Selection) {
        l.table = kJVTempReg;
        l.runProperty = QStringLiteral("lngTempId");
        // A run's rows go with "&Close" (or the next run) only.
        l.closeButtonDropsRun = true;
    }
    return l;
}

// Uses the C locale so that month names come out in English whatever the system language: 5 March
// 2024 with "dd-MMM-yyyy" gives "05-Mar-2024".
QString dmy(const QDate& d, const char* format) { return QLocale::c().toString(d, QString::fromLatin1(format)); }

// Screen output leaves the switch and becomes a preview, as would any value without a case. The
// switch has no default, so a compiler can warn when a new output is added.
report::Destination engineDestination(Destination::Output o)
{
    switch (o) {
    case Destination::Output::Printer:
        return report::Destination::Printer;
    case Destination::Output::File:
        return report::Destination::File;
    case Destination::Output::Screen:
        break;
    }
    return report::Destination::Preview;
}

} // namespace

// Returns null for an unknown name. The pointer leads into the shared table, so the caller must
// not delete it.
const RegisterProfile* registerProfile(const QString& name)
{
    for (const RegisterProfile& p : table())
        if (p.name == name)
            return &p;
    return nullptr;
}

// Renames the base class's controls and adds what the profile asks for, from top to bottom.
// Controls that are not asked for are expected to stay null, and the later methods test for that
// before using them.
VoucherRegisterWindow::VoucherRegisterWindow(const RegisterProfile& profile, QWidget* parent)
    : ReportCriteriaWindow(layoutOf(profile), parent), m_profile(profile)
{
    // The registers' destination frame: Frame2 "Destination" with optscreen
    // "Screen", optprinter "Printer", optfile "File" and txtfilename.
    Frame2->setObjectName(QStringLiteral("Frame2"));
    const std::pair<QRadioButton*, const char*> outputs[] = {
        {optScreen, "optscreen"}, {optPrinter, "optprinter"}, {optFile, "optfile"}};
    for (const auto& [o, name] : outputs)
        o->setObjectName(QString::fromLatin1(name));
    optScreen->setText(QStringLiteral("Screen"));
    optPrinter->setText(QStringLiteral("Printer"));
    optFile->setText(m_profile.fileOption.isEmpty() ? QStringLiteral("File") : m_profile.fileOption);
    txtFileName->setObjectName(QStringLiteral("txtfilename"));
    // An option that names the file itself stands without the label.
    if (!m_profile.fileOption.isEmpty())
        if (auto* l = findChild<QLabel*>(QStringLiteral("lblFileName")))
            l->hide();
    if (m_profile.lowerCaseButtons) {
        cmdOk->setObjectName(QStringLiteral("cmdok"));
        cmdClose->setObjectName(QStringLiteral("cmdclose"));
    }
    std::vector<QWidget*> extras;
    const int row = criteria()->rowCount();
    // Counts on from the rows the base class has already filled, so new controls land below the
    // dates. Each added control moves it one row further.
    int r = row;
    if (m_profile.cashBank) {
        cashBank = new AllOrSelected(this, *m_profile.cashBank);
        criteria()->addWidget(cashBank, r++, 0, 1, 2);
    }
    if (m_profile.lineAccount) {
        lineAccount = new AllOrSelected(this, *m_profile.lineAccount);
        criteria()->addWidget(lineAccount, r++, 0, 1, 2);
    }
    if (m_profile.sortAndLists) {
        auto* sort = new QGroupBox(QStringLiteral("Sort Options"), this);
        sort->setObjectName(QStringLiteral("Frame4"));
        optSortDt = new QRadioButton(QStringLiteral("Sort on date"), sort);
        optSortDt->setObjectName(QStringLiteral("optSortDt"));
        optSortNo = new QRadioButton(QStringLiteral("Sort on document number"), sort);
        optSortNo->setObjectName(QStringLiteral("optSortNo"));
        // The date order is the starting choice; templateRun changes the template only when the
        // number option is checked.
        optSortDt->setChecked(true);
        auto* h = new QHBoxLayout(sort);
        h->addWidget(optSortDt);
        h->addWidget(optSortNo);
        criteria()->addWidget(sort, r++, 0, 1, 2);
        cmbList = new QComboBox(this);
        cmbList->setObjectName(QStringLiteral("cmbList"));
        // The list number is stored as item data, so chosenList does not depend on the text or on
        // the position in the box.
        for (int n = 1; n <= 3; ++n)
            cmbList->addItem(QStringLiteral("List - %1").arg(n), n);
        // Nothing is chosen at first. Without a current item the data is empty and reads as 0,
        // which chosenList passes on as "no deposit list".
        cmbList->setCurrentIndex(-1);
        ui::setDropDownOnFocus(cmbList);
        criteria()->addWidget(cmbList, r++, 1);
    }
    // The kind counts only for register profiles, so the source is tested along with it.
    if (m_profile.source == RegisterSource::Register && m_profile.kind == RegisterKind::DayBook) {
        ChkPref = new QCheckBox(QStringLiteral("Filter on Prefix"), this);
        ChkPref->setObjectName(QStringLiteral("ChkPref"));
        TxtPref = new QLineEdit(this);
        TxtPref->setObjectName(QStringLiteral("TxtPref"));
        TxtPref->setEnabled(false);
        // Clearing the tick also empties the prefix, so that no old text waits in a disabled box.
        connect(ChkPref, &QCheckBox::toggled, this, [this](bool on) {
            TxtPref->setEnabled(on);
            if (!on)
                TxtPref->clear();
        });
        criteria()->addWidget(ChkPref, r, 0);
        criteria()->addWidget(TxtPref, r++, 1);
    }
    // Puts the new controls in tab order. For each account frame the All and Selected options come
    // before the id and name boxes; a frame built without options gives only the two boxes.
    for (AllOrSelected* f : {cashBank, lineAccount}) {
        if (!f)
            continue;
        if (f->optAll)
            extras.insert(extras.end(), {f->optAll, f->optSelected});
        extras.insert(extras.end(), {f->picker->code, f->picker->name});
    }
    // The casts give the list a single pointer type. Controls this profile does not have are null
    // and are passed over.
    for (QWidget* w : {static_cast<QWidget*>(optSortDt), static_cast<QWidget*>(optSortNo),
                       static_cast<QWidget*>(cmbList), static_cast<QWidget*>(ChkPref),
                       static_cast<QWidget*>(TxtPref)})
        if (w)
            extras.push_back(w);
    orderTabs(extras);
    // The account frames need their height: the window grows to show them whole.
    fitToControls();
}

// Returns 1 to 3 for a chosen cheque deposit list and 0 when none is chosen or the window has no
// such box.
int VoucherRegisterWindow::chosenList() const { return cmbList ? cmbList->currentData().toInt() : 0; }

// Reports with built rows use the plain title and the dates. Selection reports add the account
// text, and a deposit list replaces both title and date form: list 2 for April 2024 starts "Cheque
// deposit list - 2  ", then the account, then "  From  01-Apr-2024 to 30-Apr-2024".
QString VoucherRegisterWindow::title() const
{
    const QDate from = date(QStringLiteral("dtpfrom"))->value();
    const QDate to = date(QStringLiteral("dtpto"))->value();
    if (m_profile.source != RegisterSource::Selection)
        return m_profile.titleText + QStringLiteral("From  ") + dmy(from, "dd/MM/yyyy") + QStringLiteral(" to ")
               + dmy(to, "dd/MM/yyyy");
    const int list = chosenList();
    const char* f = list > 0 ? "dd-MMM-yyyy" : "dd/MM/yyyy";
    const QString text = list > 0 ? QStringLiteral("Cheque deposit list - %1  ").arg(list) : m_profile.titleText;
    return text + (cashBank ? cashBank->comboText() : QString()) + QStringLiteral("  From  ") + dmy(from, f)
           + QStringLiteral(" to ") + dmy(to, f);
}

// Reads the controls as they stand now and packs them for the report engine. For selection reports
// the criteria go into a filter function that is run later.
TemplateRun VoucherRegisterWindow::templateRun() const
{
    TemplateRun t;
    t.company = CompanySet::Registers;
    t.parameters = {{QStringLiteral("RptTitle"), title()}};
    t.dataFiles = m_profile.dataFiles;
    t.templateName = m_profile.templateName;
    // The builder has already applied dates, company and status to these rows, so the run id is
    // the only condition left. It must therefore be read after the run is built.
    if (m_profile.source != RegisterSource::Selection) {
        t.runColumn = QStringLiteral("JVTempReg.TempId");
        t.runId = runId();
        return t;
    }
    const int list = chosenList();
    // A chosen deposit list wins over the sort order, because its template replaces both forms of
    // the register.
    if (list > 0)
        t.templateName = QStringLiteral("RptChqDep1.rpt");
    else if (optSortNo && optSortNo->isChecked())
        t.templateName = QStringLiteral("RptRcptRegNo.rpt");
    const QDate from = date(QStringLiteral("dtpfrom"))->value();
    const QDate to = date(QStringLiteral("dtpto"))->value();
    // -1 stands for "no limit on the account", either because the window has no such frame or
    // because Selected is not in force. The filter tests for >= 0, so an id of 0 still counts as a
    // chosen account.
    const qint64 cash = cashBank && cashBank->selected() ? cashBank->id() : -1;
    const qint64 line = lineAccount && lineAccount->selected() ? lineAccount->id() : -1;
    const QStringList kinds = m_profile.docIds;
    const QString lineType = m_profile.lineGroupType;
    const Context& c = ctx();
    const int company = c.gNewId, year = c.gYearId;
    // Falls back to status "1" when the context holds none, so that the filter always has a value
    // to compare with. The run method uses the same rule for the built registers.
    const QString status = c.gSttsId.isEmpty() ? QStringLiteral("1") : c.gSttsId;
    // Captures by value, since the filter outlives this method and must not follow later changes
    // in the controls.
    t.conditions = [=](report::ReportFilter& f) {
        // The upper end is the day after the last date and is itself left out, so entries with a
        // time on the last day still count: 1 to 30 April becomes >= 1 April and < 1 May.
        f.where(QStringLiteral("File1.DocDate >= ? And File1.DocDate < ?"), {from, to.addDays(1)});
        // With a group type set, as in the income and expense reports, the account may stand on
        // the document or on one of its lines. Without one it is compared with the document's
        // account only.
        if (cash >= 0 && !lineType.isEmpty())
            f.where(QStringLiteral("(File1.ActId = ? Or File2.ActId = ?)"), {cash, cash});
        else if (cash >= 0)
            f.equals(QStringLiteral("File1.ActId"), cash);
        db::Params k;
        for (const QString& kind : kinds)
            k.emplace_back(kind);
        f.in(QStringLiteral("File1.DocId"), k);
        f.equals(QStringLiteral("File1.NewId"), company);
        f.equals(QStringLiteral("File1.OldId"), year);
        f.equals(QStringLiteral("File1.SttsId"), status);
        if (line >= 0)
            f.equals(QStringLiteral("File2.ActId"), line);
        // Compares the first character left after trimming File1Ext with the list number. The
        // field may be null; it is then read as empty text and belongs to no list.
        if (list > 0)
            f.where(QStringLiteral("substr(trim(IFNULL(File1.File1Ext, '')), 1, 1) = ?"), {QString::number(list)});
        if (!lineType.isEmpty())
            f.equals(QStringLiteral("ActGrpMst.ActGrpType"), lineType);
    };
    return t;
}

// Checks the entries in a fixed order: the account, the dates, then the output. The first refusal
// returns false and stops the run before anything is built or printed.
bool VoucherRegisterWindow::validate()
{
    for (AllOrSelected* f : {cashBank})
        if (f && !f->check())
            return false;
    // A report that runs once per opening gives up "&Ok" as soon as its
    // selection is accepted, whatever stops it later.
    const bool onceFromHere = m_profile.okOnce && m_profile.source == RegisterSource::Selection;
    if (onceFromHere)
        cmdOk->setEnabled(false);
    ui::DatePicker* from = date(QStringLiteral("dtpfrom"));
    // Equal dates pass and give one day. The check is made here only for selection reports.
    if (m_profile.source == RegisterSource::Selection && from->value() > date(QStringLiteral("dtpto"))->value()) {
        ui::MsgBox(QStringLiteral("ToDate Should be Greater than From Date"), ui::vbOKOnly);
        // A refused date range leaves "&Ok" for the corrected one.
        if (onceFromHere)
            cmdOk->setEnabled(true);
        return false;  // the focus stays where Ok had it
    }
    // Must be set before outputFile is called, which reads it without testing whether it holds a
    // value. Storing it also keeps the destination fixed while a long run is being built.
    m_dest = engineDestination(destination()->output());
    m_file.clear();
    // A work register builds its rows first; the file name is asked for
    // when the run goes out.
    return m_profile.source != RegisterSource::Selection || outputFile();
}

// Needs m_dest to be set. Returns true at once for printer and preview; for a file it takes the
// path from the destination frame and returns false when there is none.
bool VoucherRegisterWindow::outputFile()
{
    if (*m_dest != report::Destination::File)
        return true;
    const std::optional<QString> path = destination()->filePath(ctx().gAppPath);
    if (!path)
        return false;
    m_file = *path;
    return true;
}

// Builds the rows if the profile calls for it, reports what was found, and prints. Each early
// return leaves before anything is sent out.
void VoucherRegisterWindow::run()
{
    Context& c = ctx();
    const QDate from = date(QStringLiteral("dtpfrom"))->value();
    const QDate to = date(QStringLiteral("dtpto"))->value();
    const QString status = c.gSttsId.isEmpty() ? QStringLiteral("1") : c.gSttsId;
    if (m_profile.source == RegisterSource::Register) {
        RegisterRequest r;
        r.kind = m_profile.kind;
        r.from = from;
        r.to = to;
        r.prefixFilter = ChkPref && ChkPref->isChecked();
        r.prefix = TxtPref ? TxtPref->text() : QString();
        r.companyId = c.gNewId;
        r.yearId = c.gYearId;
        r.sttsId = status;
        RegisterResult result;
        // The builder gets the id of the previous run and returns the id of the new one, while the
        // full result is kept in the outer variable for the checks below. If the build did not
        // succeed, that result must not be used, so the method leaves.
        const bool built = buildRun(
            [&](qint64 previous, const Progress& progress) {
                result = buildRegister(*c.gCnYear, *c.gCnMst, *c.gCnWork, r, previous, progress);
                return result.runId;
            },
            m_profile.kind == RegisterKind::DayBook ? QStringLiteral("Into Temp") : QStringLiteral("Info Temp"));
        if (!built)
            return;
        m_rows = result.runId != 0;
        // Tested before the other outcomes because it ends the report at once, even when rows were
        // already written.
        if (result.endedWithoutLines) {
            // The register of a voucher without lines ends there: no report.
            ui::MsgBox(QStringLiteral("Missing records in File2"), ui::vbInformation, QStringLiteral("Information"));
            return;
        }
        // One message for each voucher without lines. These do not stop the report; it goes on
        // with the rows there are.
        for (const qint64 id : result.withoutLines)
            ui::MsgBox(QStringLiteral("Missing records in File2 of ") + QString::number(id), ui::vbInformation,
                       QStringLiteral("Information"));
        // A run id of 0 means that nothing was built. Ok is switched on again so that the user can
        // change the dates and retry.
        if (!m_rows) {
            ui::MsgBox(QStringLiteral("No record found"), ui::vbInformation, QStringLiteral("Information"));
            cmdOk->setEnabled(true);
            return;
        }
    } else if (m_profile.source == RegisterSource::Summary) {
        SummaryRequest r;
        r.kind = m_profile.summary;
        r.from = from;
        r.to = to;
        r.companyId = c.gNewId;
        r.yearId = c.gYearId;
        r.sttsId = status;
        SummaryResult result;
        // Works as for the registers: the result is filled inside the callback and read only after
        // a successful build.
        const bool built = buildRun(
            [&](qint64 previous, const Progress& progress) {
                result = buildSummary(*c.gCnYear, *c.gCnMst, *c.gCnWork, r, previous, progress);
                return result.runId;
            },
            QStringLiteral("Into Temp"));
        if (!built)
            return;
        // The number of accounts and the presence of rows are tested separately, so a summary can
        // show the first message, the second or both. Only missing rows stop the report.
        m_rows = result.hasRows();
        if (result.accounts == 0)
            ui::MsgBox(QStringLiteral("No record found"), ui::vbInformation, QStringLiteral("Information"));
        if (!m_rows) {
            cmdOk->setEnabled(true);
            ui::MsgBox(QStringLiteral("No records found"), ui::vbInformation, QStringLiteral("Information"));
            return;
        }
    }
    // Switched off only now for the summaries, so an empty result leaves Ok usable. The income and
    // expense reports have already given it up in validate.
    if (m_profile.okOnce)
        cmdOk->setEnabled(false);
    // Selection reports settled their file in validate; the others do it here, after the build and
    // before the template is filled.
    if (m_profile.source != RegisterSource::Selection && !outputFile())
        return;  // the run's rows stay until the next Ok or "&Close"
    output(templateRun());
}

// Chooses how a failure is told: by step with the number first, or under a title with the error's
// source. If the profile asks for neither, an empty function is passed on. Preview is used when no
// destination has been stored.
void VoucherRegisterWindow::output(const TemplateRun& t)
{
    std::function<void(const report::ReportError&)> tell;
    if (m_profile.failNumberFirst)
        tell = tellAsStep(m_profile.failStep);
    else if (!m_profile.failTitle.isEmpty())
        tell = tellWithSource(m_profile.failStep, m_profile.failTitle);
    runTemplate(Cr, t, m_dest.value_or(report::Destination::Preview), m_file, tell);
}

namespace {

// Registers a factory for every profile while the program loads. The factory keeps only the name
// and looks the profile up when a window is opened; the name comes from the same table, so the
// lookup cannot return null.
struct Registration {
    Registration()
    {
        for (const RegisterProfile& p : table()) {
            const QString name = p.name;
            app::WindowRegistry::instance().add(name, [name](QWidget* parent) -> QWidget* {
                return new VoucherRegisterWindow(*registerProfile(name), parent);
            });
        }
    }
};
const Registration registration;

} // namespace

} // namespace vv::reports
