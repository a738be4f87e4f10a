/*
 * Describes the main window's menus as one flat list and switches the real menu actions on and off
 * around login. buildTree writes the list through small helpers, and menuTree keeps it for the
 * rest of the run. The last character of an entry's name carries meaning: DisableMenus greys the
 * names that isWorkingItem accepts and leaves the others alone, so login, company choice and exit
 * stay reachable. EnableAllMenus is wider and turns on every action in the menu bar, named or not.
 */
#include "app/menus.h"

#include "app/VUZIrudiv.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace vv::app {

namespace {

// Fills in one entry of the tree; each call returns at once, so the reference
// into the vector stays good.
class Item {
public:
    // Holds a reference, not a copy, so each setter writes straight into the stored entry. Use it
    // within the statement that made it; a later push_back may move the vector's contents.
    explicit Item(MenuEntry& e) : m_e(e) {}
    // A key sequence should appear once in the tree, because Qt triggers neither of two enabled
    // actions that share one.
    Item& shortcut(const char* keys)
    {
        m_e.shortcut = QKeySequence(QString::fromLatin1(keys));
        return *this;
    }
    Item& docId(int kind)
    {
        m_e.docId = kind;
        return *this;
    }
    Item& taxRegKind(int kind)
    {
        m_e.taxRegKind = kind;
        return *this;
    }
    // Fills handOver.caption, the text meant for the opened window; the text of the menu item
    // itself is m_e.caption, set by add().
    Item& caption(const char* text)
    {
        m_e.handOver.caption = QString::fromUtf8(text);
        return *this;
    }
    Item& captionSuffix(const char* text)
    {
        m_e.handOver.captionSuffix = QString::fromUtf8(text);
        return *this;
    }
    // The name is kept as plain text, so the compiler does not notice a misspelt member. Repeated
    // calls add up in order: mnuSales1 hands over two values.
    Item& member(const char* name, int value)
    {
        m_e.handOver.members.emplace_back(QByteArray(name), QVariant(value));
        return *this;
    }
    // Pairs the name of a control with a new text, which lets one window serve two purposes under
    // different labels.
    Item& control(const char* name, const char* text)
    {
        m_e.handOver.controlCaptions.emplace_back(QString::fromLatin1(name), QString::fromUtf8(text));
        return *this;
    }
    // The integers are wrapped as QVariants in the order given, so they must match the parameter
    // order of the named method.
    Item& call(const char* method, std::initializer_list<int> args)
    {
        QVariantList list;
        for (int a : args)
            list << a;
        m_e.handOver.calls.push_back({QByteArray(method), list});
        return *this;
    }
    // Kept in a list of its own, apart from call(), and with no arguments.
    Item& callAfterShow(const char* method)
    {
        m_e.handOver.callsAfterShow.push_back({QByteArray(method), {}});
        return *this;
    }
    Item& modal()
    {
        m_e.handOver.modal = true;
        return *this;
    }

private:
    MenuEntry& m_e;
};

// Appends at the end, so the order of calls is the order of the menu. Nesting is carried by depth
// alone: mnuBWO2 at depth 2 lies under mnuBWRpts1, the depth 1 menu added before it.
Item add(std::vector<MenuEntry>& m, MenuEntry::Kind kind, int depth, const char* name, const char* caption)
{
    MenuEntry e;
    e.kind = kind;
    e.depth = depth;
    e.name = QString::fromLatin1(name);
    e.caption = QString::fromUtf8(caption);
    m.push_back(std::move(e));
    return Item(m.back());
}

void top(std::vector<MenuEntry>& m, const char* name, const char* caption)
{
    add(m, MenuEntry::Kind::Menu, 0, name, caption);
}
void sub(std::vector<MenuEntry>& m, int depth, const char* name, const char* caption)
{
    add(m, MenuEntry::Kind::Menu, depth, name, caption);
}
// Separators have empty names, which keeps them out of isWorkingItem.
void sep(std::vector<MenuEntry>& m, int depth) { add(m, MenuEntry::Kind::Separator, depth, "", ""); }
// Sets no window, so a command has to be recognised by its name.
Item cmd(std::vector<MenuEntry>& m, int depth, const char* name, const char* caption)
{
    return add(m, MenuEntry::Kind::Command, depth, name, caption);
}
// An item that shows the shared instance of its window.
Item win(std::vector<MenuEntry>& m, int depth, const char* name, const char* caption, const char* window)
{
    // add() has just pushed this entry, so m.back() below is the same one that the returned Item
    // refers to.
    Item it = add(m, MenuEntry::Kind::Window, depth, name, caption);
    m.back().window = QString::fromLatin1(window);
    return it;
}
// An item that opens a new instance of its window on every click.
Item fresh(std::vector<MenuEntry>& m, int depth, const char* name, const char* caption, const char* window)
{
    // Builds on win() and then changes only the instance mode, so the two kinds of entry differ in
    // nothing else.
    Item it = win(m, depth, name, caption, window);
    m.back().instance = Instance::New;
    return it;
}

// When adding an entry, choose the end of its name with care: a final 1 to 5, x or X makes it
// unavailable while nobody is logged in, and any other ending leaves it usable.
std::vector<MenuEntry> buildTree()
{
    std::vector<MenuEntry> m;
    // Saves regrowth only. A longer tree is still built correctly, since no Item is used after the
    // next entry is added.
    m.reserve(220);
    // The final 0 is outside the range 1 to 5, so the top menu still opens without a login and
    // shows its greyed items.
    top(m, "mnuMain0", "&Main  ");
    // Ends in a letter other than x, as do mnuLogOut, mnuSelComp and mnuExit, so DisableMenus does
    // not touch it. Renamed to end in 1, it would be greyed just when it is needed.
    cmd(m, 1, "mnuLogIn", "Log &In").shortcut("Ctrl+I");
    cmd(m, 1, "mnuLogOut", "Log &Out").shortcut("Ctrl+O");
    win(m, 1, "mnuChPWD1", "&Change Password", "frmChangePwd");
    win(m, 1, "mnuUsrMst1", "User &Master", "frmUserMaster");
    win(m, 1, "mnuRights1", "&User Rights", "UserMngPhama");
    sep(m, 1);
    cmd(m, 1, "mnuSelComp", "&Select Company");
    win(m, 1, "mnuEditComp1", "&Edit Company Info", "frmCmpEdtVevare");
    win(m, 1, "mnuAddComp1", "Add &New Company", "frmCompInfo");
    win(m, 1, "mnuGenYr1", "&Generate Financial Year", "frmGenYear");
    win(m, 1, "mnuUpNxtBal1", "&Update Next Year's Balances - Normal", "frmUpBalStk");
    win(m, 1, "mnuUpBalNxtBatch1", "Update Next Year's Balances - &Batch No.", "frmStkNxtYr");
    win(m, 1, "mnuRemComp1", "Remove &Fin Year / Company", "frmDelCmpPhrm");
    sep(m, 1);
    win(m, 1, "mnuPrdmst1", "&Product Master", "FrmProductMaster");
    win(m, 1, "mnuPrdPartMst1", "Pro&ducts Parts Master", "frmPrdMst");
    win(m, 1, "mnuPrdExtFld1", "Product &Extra Field Master", "frmFldMaster");
    win(m, 1, "mnuPrdCap1", "Product &Captions", "frmPrdCap");
    sep(m, 1);
    win(m, 1, "mnuActGrpMst1", "Account G&roup Master", "frmActGrpMst");
    win(m, 1, "mnuActMst1", "&Account Master", "frmActMst");
    win(m, 1, "mnuTrmMst1", "&Terms Master", "frmTermMaster");
    win(m, 1, "mnuUnitMst1", "&Unit Master", "frmUnitMaster");
    win(m, 1, "mnuGdnMst1", "&Godown Master", "FrmGdnMst");
    win(m, 1, "mnuCostMst1", "&Cost Center", "FrmCostMst");
    win(m, 1, "mnuAreaMst1", "Area Master", "FrmAreaMst");
    sep(m, 1);
    cmd(m, 1, "mnuExit", "E&xit").shortcut("Ctrl+Q");

    top(m, "OthEnt0", "&Entries");
    win(m, 1, "mnuDC1", "&Delivery Challan", "FrmDCPhrm");
    // Wholesale and retail share one window class and differ in the values handed over, 93 and 0
    // against 210 and 1. A new instance per click keeps the values of one from landing in an open
    // window of the other.
    fresh(m, 1, "mnuSales1", "&Sales Invoice - Wholesale", "FrmSalesPhrmI").member("intLocalDocId", 93).member("pubSalCash", 0);
    fresh(m, 1, "mnuSalCNT1", "S&ales Invoice - Retail", "FrmSalesPhrmI").member("intLocalDocId", 210).member("pubSalCash", 1).captionSuffix(" Walk In");
    win(m, 1, "mnuSalCntr1", "Sales Coun&ter - 2", "FrmSalCounter");
    win(m, 1, "mnuSalRet1", "Sales &Return", "FrmSalRetPhrm");
    sep(m, 1);
    // Goods received and purchase also share a class, told apart by 94 and 92. The member is
    // called localDocId here but intLocalDocId in the sales window; the names are looked up as
    // text, so they must not be made alike on this side alone. Only the goods received entry asks
    // for FormDef after showing.
    fresh(m, 1, "mnuMRN1", "&Goods Received Note", "FrmPurPhrmI").member("localDocId", 94).caption("GRN").callAfterShow("FormDef");
    fresh(m, 1, "mnuPurch1", "&Purchase", "FrmPurPhrmI").member("localDocId", 92).caption("Purchase");
    win(m, 1, "mnuPurRet1", "Purchase &Return", "FrmPurRetPhrm");
    sep(m, 1);
    win(m, 1, "mnuGdnTrn1", "&Inter Godown Transfer", "FrmGdn191");
    win(m, 1, "mnuBillsAdjust1", "&Bills Adjustment", "FrmBilAdjAct");
    sep(m, 1);
    win(m, 1, "mnuQtn1", "&Quotation Entry", "frmQuotation");
    sep(m, 1);
    win(m, 1, "mnuRctVoc1", "R&eceipt Voucher", "frmRecVchrWP");
    win(m, 1, "mnuPayVoc1", "P&ayment Voucher", "frmPayVchrWP");
    win(m, 1, "mnuCashDep1", "&Cash Deposit in Bank", "frmCashDep");
    win(m, 1, "mnuCashWith1", "Cas&h Withdrawal From Bank", "frmCashWi");
    sep(m, 1);
    win(m, 1, "mnuJV1", "&Journal Voucher Entry", "frmJVWP");
    win(m, 1, "mnuDbNt1", "De&bit Note Entry", "frmJVDbtWP");
    win(m, 1, "mnuCrNt1", "Cred&it Note Entry", "frmJVCdtWP");
    win(m, 1, "mnuActStk1", "Accounts' &Opening Balance", "FrmOpenBal");
    sep(m, 1);
    win(m, 1, "mnuOpStk1", "Ope&ning Stock", "FrmOpStkPhrm");

    top(m, "mnuReports0", "&Reports  ");
    // A submenu named with a final 1 is greyed itself, so its whole branch is closed off while
    // nobody is logged in.
    sub(m, 1, "mnuBWRpts1", "&Bill Wise Reports");
    win(m, 2, "mnuBWO2", "Bill Wise &Outstanding", "rptBWOST");
    win(m, 2, "mnuBWOGrp2", "Bill Wise Outstanding - Group", "rptBWOSTGrp");
    win(m, 2, "mnuBWAge2", "Bill Wise &Aging Analysis", "rptBWAgin");
    win(m, 2, "mnuBWAdj2", "Bill Wise A&djustment Report", "RptBWDetl");
    sub(m, 1, "mnuDCRpts1", "&Delivery Challan Reports");
    // The same few report windows return for each kind of document, and docId says which one to
    // report: 95 here, 93 and 210 for sales, 96 for sales returns, 94 for goods received, 92 for
    // purchases and 97 for purchase returns. The numbers 92, 93, 94 and 210 are also handed to the
    // entry windows above, so a change must be made in both places.
    win(m, 2, "mnuDCReg2", "DC &Register", "RptPhDtwse").docId(95).caption("Delivery Challan - General");
    win(m, 2, "mnuDCPartyWise2", "DC Report - &Party Wise", "RptPhPrtyWse").docId(95).caption("Delivery Challan - Party Wise");
    // One of three entries marked modal; the others are the product-wise reports for goods
    // received and purchase returns.
    win(m, 2, "mnuDCPrdWise2", "DC Report - P&roduct Wise", "RptPhPrdWse").docId(95).caption("Delivery Report - Product Wise").modal();
    win(m, 2, "mnuDCRptDatWise2", "DC Report - &Date Wise", "RptPhSummary").docId(95).caption("Delivery Challan - Summary");
    sub(m, 1, "mnuSalRpts1", "&Sales Reports - Wholesale");
    win(m, 2, "mnuSalCsCr2", "&Sales Report - Cash / Credit", "rptSalCsCrPrhm");
    win(m, 2, "mnuSalRegG2", "Sales Register - &General", "RptPhDtwse").docId(93).caption("Sales Report - General");
    win(m, 2, "mnuSalRegP2", "Sales Register - &Party Wise", "RptPhPrtyWse").docId(93).caption("Sales Report - Party Wise");
    win(m, 2, "mnuSalPrd2", "Sales Product Wise", "RptPhPrdWse").docId(93);
    win(m, 2, "mnuSalRegParty2", "Sales - P&roduct Wise (Patient)", "RptPhPrdWsePnt13").docId(93).caption("Product Wise Sales Report");
    win(m, 2, "mnuSalRegDat2", "Sales Register - &Summary", "RptPhSummary").docId(93).caption("Summary Report of Sales");
    win(m, 2, "mnuSalRegArea2", "Sales Register - &Area Wise", "RptPhAreaWse").docId(93);
    win(m, 2, "mnuArShort2", "Sales Register - A&rea Wise Short", "RptPhAreaWseShort").docId(93);
    win(m, 2, "mnuSalRegSMan2", "Sales Register - Salesman &Wise", "RptPhSManWse").docId(93);
    sub(m, 1, "mnuSalRptsRetl1", "Sales Reports - &Retail");
    win(m, 2, "mnuSalRetlGen2", "Sales Register - &General", "RptPhDtwse").docId(210).caption("Sales Retail - General");
    win(m, 2, "mnuSalRetlSum2", "Sales Register - &Summary", "RptPhSummary").docId(210).caption("Sales Retail - Summary");
    win(m, 2, "mnuSalRetlPrdWise2", "Sales Register - &Product Wise", "RptPhPrdWsePnt13").docId(210).caption("Sales retail - Product wise");
    // The seven statements from here on reuse the general report windows and pick a variant
    // through one member set to 1. Each opens a new instance, so the flag does not stay behind in
    // the shared window that the plain reports use.
    fresh(m, 2, "mnuPh1Rtl2", "Product wise sales statement", "RptPhPrdWse").docId(210).member("intRetailSal", 1).caption("Product Wise Sales Statement");
    fresh(m, 2, "mnuPh2Retl2", "Cash submission report", "RptPhSummary").docId(210).member("intRetailSum", 1).caption("Cash Submission");
    fresh(m, 2, "mnuPh3Retl2", "Cash invoice summary report", "RptPhSummary").docId(210).member("intCashInvoice", 1).caption("Cash Invoice Summary");
    fresh(m, 2, "mnuPh4Retl2", "Sales return report", "RptPhPrdWse").docId(96).member("intSalReturn", 1).caption("Sales Return");
    fresh(m, 2, "mnuPh5Retl2", "Daily cash credit report", "RptPhDtwse").member("intDailyCash", 1).caption("Daily Cash Credit");
    fresh(m, 2, "mnuPh6Retl2", "Product wise credit sales statement", "RptPhPrdWse").docId(210).member("intCreditSal", 1).caption("Product Wise Credit Sales Statement");
    fresh(m, 2, "mnuPh7Retl2", "Sales return report credit product wise", "RptPhPrdWse").docId(96).member("intSalReCrePrdWise", 1).caption("Sales Return Credit Product Wise");
    sub(m, 1, "mnuSalRetRpt1", "Sales &Return Reports");
    win(m, 2, "mnuSalRetGen2", "Sales Return - &General", "RptPhDtwse").docId(96).caption("Sales Return - General");
    win(m, 2, "mnuSalRetPrty2", "Sales Return - &Party Wise", "RptPhPrtyWse").docId(96).caption("Sales Return - Party wise");
    win(m, 2, "mnuSalRetPrd2", "Sales Return - P&roduct Wise", "RptPhPrdWse").docId(96).caption("Sales Return- Product wise ");
    win(m, 2, "mnuSalRetDt2", "Sales Return - &Summary", "RptPhSummary").docId(96).caption("Sales Return - Summary");
    sub(m, 1, "mnuTaxRpts1", "&Tax Reports");
    // RptTaxVorn serves both sales and purchase: the two option controls are relabelled and
    // SalOrPur gets 1 or 2 as its first argument. taxRegKind runs over both tax windows, with 1
    // and 2 for product-wise sales and purchase and 3 and 4 for bill-wise, so the values must stay
    // distinct.
    win(m, 2, "mnuTaxRegSalPrd2", "&Tax Register Sales - Product Wise", "RptTaxVorn").taxRegKind(1).caption("Tax Register - Sales").control("optSal", "Sales").control("optSalRet", "Sales Return").call("SalOrPur", {1, 1});
    win(m, 2, "mnuTaxRegSalBil2", "T&ax Register Sales - Bill Wise", "RptTaxRegNew").taxRegKind(3).caption("Tax Register Sales - Bill Wise");
    win(m, 2, "mnuTaxRegPurPrd2", "Ta&x Register Purchase - P&roduct Wise", "RptTaxVorn").taxRegKind(2).caption("Tax Register - Purchase").control("optSal", "Purchase").control("optSalRet", "Purchase Return").call("SalOrPur", {2, 1});
    win(m, 2, "mnuTaxRegPurBil2", "Tax &Register Purchase - Bill &Wise", "RptTaxRegNew").taxRegKind(4).caption("Tax Register Purchase - Bill Wise");
    win(m, 2, "mnuTaxNew2", "Tax Report New", "rptTaxReportNew");
    sep(m, 1);
    sub(m, 1, "mnuQtnRtps1", "&Quotation Reports");
    win(m, 2, "mnuQtnRptGen2", "Quotation &Report", "RptSalesReport").docId(77).caption("Quotation Report");
    win(m, 2, "mnuQtnRptPrty2", "Quotation Report - &Party Wise", "RptPartyWise").docId(77).caption("Party Wise Quotation Report");
    win(m, 2, "mnuQtnRptPrd2", "Quotation Report - P&roduct Wise", "RptProductWise").docId(77).caption("Product Wise Quotation Report");
    win(m, 2, "mnuQtnRptDt2", "Quotation Report - &Date Wise", "RptSalesDatewise").docId(77).caption("Date Wise Quotation Report");
    sep(m, 1);
    sub(m, 1, "mnuGRNRpts1", "GRN - Reports");
    win(m, 2, "mnuGRNReg2", "&GRN Register", "RptPhDtwse").docId(94).caption("GRN Report - General");
    win(m, 2, "mnuGRNPrty2", "GRN Register - &Party Wise", "RptPhPrtyWse").docId(94).caption("GRN Report - Party Wise ");
    win(m, 2, "mnuGRNPrd2", "GRN Register - P&roduct Wise", "RptPhPrdWse").docId(94).caption("GRN Report - Product Wise ").modal();
    win(m, 2, "mnuGRNDt2", "GRN Register - &Date Wise", "RptPhSummary").docId(94).caption("GRN Report - Summary");
    sub(m, 1, "mnuPurRpts1", "&Purchase Reports");
    win(m, 2, "mnuPurRegG2", "&Purchase Register", "RptPhDtwse").docId(92).caption("Purchase Report - General");
    win(m, 2, "mnuPurRegP2", "Purchase Register - P&arty Wise", "RptPhPrtyWse").docId(92).caption("Purchase Report - Party Wise");
    win(m, 2, "mnuPurRegParty2", "Purchase Register - P&roduct Wise", "RptPhPrdWse").docId(92).caption("Purchase Report - Product Wise");
    win(m, 2, "mnuPurRegDt2", "Purchase Register - &Date Wise", "RptPhSummary").docId(92).caption("Purchase Report - Summary");
    sub(m, 1, "mnuPurRetRpt1", "P&urchase Return Reports");
    win(m, 2, "mnuPurRegGen2", "Purchase Return - &General", "RptPhDtwse").docId(97).caption("Purchase Return - General");
    win(m, 2, "mnuPurRetPrty2", "Purchase Return - &Party Wise", "RptPhPrtyWse").docId(97).caption("Purchase Return - Party Wise ");
    win(m, 2, "mnuPurRegPrd2", "Purchase Return - P&roduct Wise", "RptPhPrdWse").docId(97).caption("Purchase Return - Product Wise").modal();
    win(m, 2, "mnuPurRetDt2", "Purchase Return - &Date Wise", "RptPhSummary").docId(97).caption("Purchase Return - Summary");
    sep(m, 1);
    sub(m, 1, "mnuActRpts1", "&Accounts Reports");
    win(m, 2, "mnuLedg2", "&Ledger", "RptLedger").shortcut("Ctrl+L");
    win(m, 2, "mnuCashBk2", "&Cash Book", "RptLedgerCash");
    win(m, 2, "mnuBankBk2", "&Bank Book", "rptLedgerBank");
    win(m, 2, "mnuDayBk2", "&Day Book", "frmDayBookRpt");
    win(m, 2, "mnuDayBkVX2", "Day Book - &Indian Traditional", "rptDayBook");
    sep(m, 2);
    win(m, 2, "mnuRmdLtd2", "&Reminder Letter For Payment", "RptRmndLtr");
    win(m, 2, "mnuRctReg2", "&Receipt Register", "frmRcptRegRpt");
    win(m, 2, "mnuPmtReg2", "P&ayment Register", "frmPayRegRpt");
    win(m, 2, "mnuCashDepRpt2", "Cash &Deposit Register", "frmCshDepRegRpt");
    win(m, 2, "mnuCashWithReg2", "Cash &Withdrawal Register", "frmCshWthRegRpt");
    win(m, 2, "mnuJVReg2", "&JV Register", "frmJVRegRpt");
    win(m, 2, "mnuDbNtReg2", "&Debit Note Register", "frmDebitNoteRegRpt");
    win(m, 2, "mnuCrNtRpt2", "&Credit Note Entry", "frmCreditNoteRegRpt");
    win(m, 2, "mnuOpBalReg2", "&Opening Balance Register", "RptOpBal");
    sep(m, 2);
    win(m, 2, "mnuTL2", "&Trial Balance", "rptTotBal").shortcut("Ctrl+T");
    // Three entries show the shared RptSchedule window and differ in lngActGrpId: 4 for debtors, 5
    // for creditors and 0 for the general schedules. The 0 is handed over explicitly, so that
    // entry does not depend on what the member held before.
    win(m, 2, "mnuOUTDbt2", "&Outstanding List - Sundry Debitors", "RptSchedule").member("lngActGrpId", 4).caption("Outstanding List - Sundry Debitors");
    win(m, 2, "mnuOutCrd2", "Outstanding List - Su&ndry Creditors", "RptSchedule").member("lngActGrpId", 5).caption("Outstanding List - Sundry Crditors.");
    win(m, 2, "mnuSchedul2", "&Schedules", "RptSchedule").member("lngActGrpId", 0).caption("Schedules");
    // A double ampersand shows as one "&" in the menu; a single one would mark the next character
    // as the access key.
    win(m, 2, "mnuPL2", "&Profit && Loss Account", "RptPNL").shortcut("Ctrl+P");
    win(m, 2, "mnuBalSht2", "&Balance Sheet", "RptBS").shortcut("Ctrl+B");
    sep(m, 1);
    sub(m, 1, "mnuStkRpts1", "S&tock Reports");
    win(m, 2, "mnuStkMntRpt2", "Stock &Movement Report", "rptStkMntTree");
    win(m, 2, "mnuBnkStk2", "&Bank Stock Statement", "rptBnkStkSt");
    win(m, 2, "mnuStkMntDtWise2", "Stock &Movement - Date Wise", "rptStkMntDtPrd").caption("Stock Movement - Date Wise");
    win(m, 2, "mnuStkLeg2", "&Stock Ledger", "RptStockLedger");
    win(m, 2, "mnuStkLdgTree2", "Stock Ledger - &Tree", "RptStkLdgrTree");
    win(m, 2, "mnuStkLedgPrty2", "Stock Ledger - &Party wise", "RptStkLdgParty");
    win(m, 2, "mnuStkLdrFIFO2", "Stock Ledger - &FIFO ", "RptStkLdgRate");
    win(m, 2, "mnuStkPos2", "Stock &Position Report", "RptStkPosTree");
    win(m, 2, "mnuGdnStk2", "&Godown Wise Stock", "RptPrdGdnStk");
    win(m, 2, "mnuFrQtyLeg2", "&Free Quantity Stock Ledger", "RptFrQtyLdgTree");
    sep(m, 2);
    win(m, 2, "mnuBatchStkSum2", "Batch Wise Stock Summary", "RptPhrmStk");
    win(m, 2, "mnuBatWiseStkleg2", "Batch Wise Stock Legder", "RptPhrmStkLedg");
    win(m, 2, "mnuExpDTRng2", "Expiry Within Date &Range", "RptMedExp1");
    win(m, 2, "mnuExpAge2", "Expiry &Ageing Report", "RptMedExp");
    fresh(m, 2, "mnuQuickStk2", "&Quick Stock", "frmPhrmQtyI").member("intDecide", 1).shortcut("Ctrl+S");
    sep(m, 1);
    sub(m, 1, "mnuMstRpts1", "&Master Reports");
    // For this window docId means the kind of master list, 1 for accounts and 2 for products, not
    // a document kind as in the reports above. The number has to be read together with the window
    // it goes to.
    win(m, 2, "mnuActMstRpt2", "&Account Master Report", "RptPrdMst").docId(1).caption("Account Master Report");
    win(m, 2, "mnuPrdMstRpt2", "&Product Master Report", "RptPrdMst").docId(2).caption("Product Master Report");
    win(m, 2, "mnuUnitRpt2", "&Unit Master Report", "RptUnitMst");
    win(m, 2, "mnuTrmRpt2", "&Terms Master Report", "RptTermMst");

    top(m, "mnuMIS0", "M.&I.S.");
    sub(m, 1, "mnuStkMIS1", "&Stock MIS");
    win(m, 2, "mnuStkVal2", "Stock &Valuation Report", "RptStkVal");
    sep(m, 2);
    win(m, 2, "mnuNonMov2", "&Non Moving Items Report", "RptNonMovItm");
    win(m, 2, "mnuSlwMov2", "&Slow Moving Items Report", "RptSlwMovItm");
    win(m, 2, "mnuFstMov2", "&Fast Moving Items Report", "RptFstMovItm");
    sep(m, 2);
    win(m, 2, "mnuPrdRate2", "&Product Rates", "rptPrdPurRate");
    sub(m, 1, "mnuACTMIS1", "&Accounts MIS");
    win(m, 2, "mnuPrdProfit2", "&Product Wise Profit", "RptPrdWsePrft");

    top(m, "mnuUtil0", "&Utilities");
    win(m, 1, "mnuBkUp1", "&Back Up Data", "frmBackUp");
    win(m, 1, "mnuRestore1", "&Restore Data", "frmRestore");
    win(m, 1, "mnuMerge1", "&Merge Data", "frmMergePhrm");
    win(m, 1, "mnuImp1", "&Import Data from Tarnvale Quillet", "FrmImp10To11");
    win(m, 1, "mnuImpDat1", "Import &Data", "FrmImpPrd");
    win(m, 1, "mnuRUC1", "&Recalculate Unit Conversion", "FrmRPUC");
    win(m, 1, "mnuChPwEdtDel1", "&Change Edit/Del Passward", "frmChnPwdEdt");
    win(m, 1, "mnuRenVchr1", "&Renumber Vouchers", "FrmReNumVchr");
    win(m, 1, "mnuModExp1", "&Modify Batch-No / Exp Date", "FrmModPrd");
    sep(m, 1);
    win(m, 1, "mnuPrnFrmSet1", "Document &Print Format Definition", "frmPrntFrmt");
    win(m, 1, "mnuPrnBilSet1", "P&rint Bill Margin Setting", "frmPrnFrmt");
    win(m, 1, "mnuEntFrmSet1", "&Entry Form Setting", "frmFormSetting");
    win(m, 1, "mnuEntFrmCust1", "Entry Form &Customistion", "frmFormDef");
    win(m, 1, "mnuDocCapSet1", "Document &Captions Setting", "FrmDocCapSet");
    win(m, 1, "mnuPref1", "&Settings - Rounding, Print && Other", "frmPrdSet");
    win(m, 1, "mnuActPost1", "&Accounts Posting Settings", "frmActSetPrdNo");
    win(m, 1, "mnuRepro1", "&Reprocess Data", "frmReproc");
    win(m, 1, "mnuRecalc1", "Recalculate &Data", "FrmRecalc");
    win(m, 1, "mnuDelDat1", "&Delete Data", "frmDelDat");
    win(m, 1, "mnuUpDat1", "&Update Database", "frmUpDatPhrm");
    win(m, 1, "mnuStkLog1", "Stock Log", "RptStkLog");

    // Both this menu and its item end in "t", so the about window can be opened without a login.
    top(m, "mnuAbout", "A&bout");
    win(m, 1, "mnuAbt", "&About", "frmAbout");

    // Gets no entries here, unlike the other top menus, and its name keeps it enabled without a
    // login.
    top(m, "mnuWind", "&Window");

    return m;
}

// Controls follow a narrower rule than menu items: only a capital X counts, and no digit does.
bool endsInX(const QString& name) { return name.endsWith(QLatin1Char('X')); }

// Walks depth first and puts a menu before its contents. An action without a name is left out, yet
// its submenu is still searched, so named items below it are found.
void collect(const QList<QAction*>& actions, QList<QAction*>& out)
{
    for (QAction* a : actions) {
        if (!a->objectName().isEmpty())
            out << a;
        if (QMenu* sub = a->menu())
            collect(sub->actions(), out);
    }
}

// Same walk without the name test, so separators and unnamed actions are included as well.
void collectAll(const QList<QAction*>& actions, QList<QAction*>& out)
{
    for (QAction* a : actions) {
        out << a;
        if (QMenu* sub = a->menu())
            collectAll(sub->actions(), out);
    }
}

} // namespace

QList<QWidget*> otherControls(const VUZIrudiv& w)
{
    QList<QWidget*> out;
    for (QWidget* c : w.findChildren<QWidget*>()) {
        // Leaves out three groups: widgets that belong to another top-level window, the contents
        // of the work windows inside the MDI area, and menus, which are handled through their
        // actions. Without the MDI test, a control in an open work window whose name ends in X
        // would be switched along with the main window's own.
        if (c->window() != &w || w.mdiArea()->isAncestorOf(c) || qobject_cast<QMenu*>(c))
            continue;
        out << c;
    }
    return out;
}

const std::vector<MenuEntry>& menuTree()
{
    // Built on the first call and not changed afterwards, so references and pointers into it stay
    // valid for the rest of the run.
    static const std::vector<MenuEntry> tree = buildTree();
    return tree;
}

// Compares names exactly, including case, and returns the first match or nullptr. Callers should
// pass a real name: an empty one matches the first separator.
const MenuEntry* findMenuEntry(const QString& name)
{
    for (const MenuEntry& e : menuTree())
        if (e.name == name)
            return &e;
    return nullptr;
}

bool isWorkingItem(const QString& name)
{
    if (name.isEmpty())
        return false;
    const QChar last = name.back();
    // Looks at the last character alone: "mnuLedg2" counts, while "mnuMain0" and "mnuLogIn" do
    // not. The empty name is turned away above because back() needs at least one character.
    return (last >= QLatin1Char('1') && last <= QLatin1Char('5')) || last == QLatin1Char('x')
           || last == QLatin1Char('X');
}

QList<QAction*> menuItems(const VUZIrudiv& w)
{
    QList<QAction*> out;
    collect(w.menuBar()->actions(), out);
    return out;
}

// Items are greyed rather than hidden, and any that were hidden are shown again, so the full menu
// is visible without a login. Names that isWorkingItem rejects keep whatever state they had.
void DisableMenus(VUZIrudiv& w)
{
    try {
        for (QAction* a : menuItems(w)) {
            if (isWorkingItem(a->objectName())) {
                a->setVisible(true);
                a->setEnabled(false);
            }
        }
        for (QWidget* c : otherControls(w)) {
            if (endsInX(c->objectName())) {
                c->setVisible(true);
                c->setEnabled(false);
            }
        }
        // Set last, so an exception in the loops above leaves the old user text in the panel.
        w.setPanelText(3, QStringLiteral("User: Not log in"));
    } catch (...) {
        // Nothing here may stop start-up or log-out.
    }
}

// Not the exact reverse of DisableMenus: it takes in every action whatever its name, and it leaves
// the user panel alone. It reads no user rights, so limits for a user must be applied after this
// call, which would otherwise undo them. Exceptions are not caught here and reach the caller.
void EnableAllMenus(VUZIrudiv& w)
{
    QList<QAction*> all;
    collectAll(w.menuBar()->actions(), all);
    for (QAction* a : all) {
        a->setVisible(true);
        a->setEnabled(true);
    }
    // The toolbar may be absent, in which case only the menus and the X controls are switched.
    if (QToolBar* t = w.toolbar()) {
        t->setVisible(true);
        t->setEnabled(true);
        // The toolbar's actions are enabled but not made visible, so one hidden elsewhere stays
        // hidden.
        for (QAction* a : t->actions())
            a->setEnabled(true);
    }
    // Applies the same X rule as DisableMenus, so the controls greyed there are the ones released
    // here; others keep their state.
    for (QWidget* c : otherControls(w)) {
        if (endsInX(c->objectName())) {
            c->setVisible(true);
            c->setEnabled(true);
        }
    }
}

} // namespace vv::app
