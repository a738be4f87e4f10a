#pragma once
// The rules of the sales and purchase registers, as plain functions: the
// criteria a register window gathers go in, and the bound conditions on the
// document tables, the title and the template come out. The joins of header
// and lines live in each template's query; the conditions name SP.*,
// PrdGrpMn.* and PrdGrpMst.* columns with their values bound.
//
// Layouts and their variants:
//   General   the date-wise register of one kind; DailyCash: the kinds 93,
//             96 and 210 together, whatever kind was handed over
//   PartyWise all parties or one, Summary or Detail (narrowed to a product
//             main and sub group)
//   Summary   a line per document; CashInvoice (retail sales by date) and
//             CashSubmission (a prefix and a range of document numbers)
//   AreaWise, SalesmanWise, AreaShort  all areas (salesmen) or one
//   ProductWise  the lines of one kind by product, all parties or one and all
//             products or one; a retail statement (RetailStatement) or the
//             register with the patient data of the sales (patient)
//   CashCredit the sales (93 and 210) by patient, or by patient and party;
//             patients and parties compared by name as stored
//   ProductList the lines of a kind (kind 7: the sales kinds) for all
//             products, one, a product group, or the gathered products of
//             a PrdAdv run; all parties or one
//   KindGeneral, KindDatewise, KindPartyWise, KindProductWise  the documents
//             of the kind handed over, template and title by its family
//             (kindfamilies.h): the general report (kind 7: the sales kinds),
//             the date-wise one, all parties or one and all products or one
//             (kind 8: the purchase kinds)
//   VoucherDatewise  the vouchers (File1) of a kind by date; kind 7 and 8
//             their kind lists as text, or the manufacturing kind 224 / 225
//   PurGeneral, PurDatewise, PurPartyWise, PurProductWise  the trading
//             purchase reports: as their Kind twins, one template each, the
//             kind always as handed over

#include "platform/report/reportjob.h"
#include "reports/sales/kindfamilies.h"

#include <QDate>
#include <QString>
#include <optional>

namespace vv::reports::sales {

enum class RegisterLayout {
    General, PartyWise, Summary, AreaWise, SalesmanWise, AreaShort, ProductWise, CashCredit, ProductList,
    KindGeneral, KindDatewise, KindPartyWise, KindProductWise, VoucherDatewise,
    PurGeneral, PurDatewise, PurPartyWise, PurProductWise
};

// The retail statements of the product-wise register, each chosen by its
// window's flag (intRetailSal, intCreditSal, intSalReturn, intSalReCrePrdWise).
enum class RetailStatement { None, Sales, CreditSales, SalesReturn, CreditSalesReturn };

struct GroupChoice {
    qint64 id = 0;
    QString name;
};

struct RegisterCriteria {
    RegisterLayout layout = RegisterLayout::General;
    int docId = 0;
    int companyId = 0;
    int yearId = 0;
    QDate from, to;
    bool dailyCash = false;       // General
    bool cashInvoice = false;     // Summary
    bool cashSubmission = false;  // Summary
    qint64 partyId = 0;           // PartyWise; 0: all parties
    bool detail = false;          // PartyWise
    std::optional<GroupChoice> mainGroup, subGroup;  // PartyWise Detail, the ticked boxes
    qint64 areaId = 0;        // AreaWise, AreaShort; 0: all areas
    qint64 salesmanId = 0;    // SalesmanWise; 0: all salesmen
    QString prefix;           // CashSubmission; blanks: no prefix
    qint64 fromNo = 0, toNo = 0;  // CashSubmission, both ends included
    // ProductWise: ids 0 for All; the names as the lists show them (titles).
    qint64 productId = 0;
    QString productName, partyName;  // partyId above
    RetailStatement retail = RetailStatement::None;
    bool patient = false;
    // CashCredit: "Patient And PArty" (else "Patient"); a chosen name, or none for All.
    bool byParty = false;
    std::optional<QString> cashParty, patientName;
    // ProductList: the product choice; the gathered ids and their PrdAdv run.
    enum class Products { All, One, Group, Advance };
    Products products = Products::All;
    QString productIds;
    qint64 productRun = 0;
    // Kind* and Pur*: Selected chosen in the parties (products) frame; the id
    // is then partyId (productId), 0 when nothing was found.
    bool selected = false;
    int taxPosition = 0;  // KindGeneral, KindPartyWise: as read at load
    bool excise = false;  // VoucherDatewise: "Excise Manifacturing"
};

// The account of cash sales: the credit statements leave its documents out.
inline constexpr qint64 kCashAccount = 1;


// The kinds of the cash and credit sales report.
inline constexpr int kCashCreditKinds[] = {93, 210};

// The kinds of the daily cash credit statement.
inline constexpr int kDailyCashKinds[] = {93, 96, 210};

// The word of a kind in the register titles ("Sales Invoice"); "" for a kind
// that has none.
QString documentWord(int docId);

// The conditions, in the order the register states them.
report::ReportFilter registerConditions(const RegisterCriteria& c);
// The title text (the template's RptTitle; CashCredit: its DateRange).
QString registerTitle(const RegisterCriteria& c);
// The template of the program folder, written with its leading backslash.
QString registerTemplate(const RegisterCriteria& c);

} // namespace vv::reports::sales
