#pragma once
// Companies and financial years: creating a company with its first year and
// files, and opening a company and year as the working context.

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace vv::app {

// What the company information window gathers.
struct CompanyInfo {
    QString name, shortName, add1, add2, city, pin, state, phone, fax, email, url;
    QString roAdd1, roAdd2, roCity, roZip;
    QString cstNo, sstNo, exRegNo, exRange, exDiv, exComm, eccNo;
    int typeId = 1;  // 1 Super Stockist, 2 Stockist, 3 Retail Shop
    QDate from, to;

    bool operator==(const CompanyInfo&) const = default;
};

// The default period: the financial year (1 April to 31 March) that holds `today`.
QDate defaultPeriodFrom(const QDate& today);
QDate defaultPeriodTo(const QDate& from);
// True when `to` lies more than a year after `from` (the day before `from` a year on).
bool periodTooLong(const QDate& from, const QDate& to);

// File names of a company and of one of its years.
QString companyFileName(char prefix, int companyId);
QString yearFileName(int companyId, int yearId);

struct CreateResult {
    enum Status { Created, NoName, PeriodReversed, NoTemplates, Failed } status = Failed;
    int companyId = 0;
    int yearId = 0;
};

// Creates the company rows, its first year and its files, all or nothing, and
// shows the messages of each outcome. The working context is left as it was.
// The files are copied and stamped under temporary names and put in place
// just before the rows are committed; what an interrupted creation left is
// moved aside first (app/unfinished.h).
CreateResult createCompany(const CompanyInfo& info);

// For tests that interrupt a creation: called with the name of each step as
// the creation reaches it ("rows added", "copied M" … "copied T", "stamping
// masters", "stamped masters", "stamped settings", "renamed first",
// "renamed all", "committed"). An empty hook removes it.
void setCreationStepHook(std::function<void(const char*)> hook);

// Company header values of a company into the working context.
void LoadCompInfo(int companyId);

// Opens the company files into the working context. Throws when a file is
// missing or cannot be opened; nothing of the context changes then.
void OpenCompanyFiles(int companyId, int yearId);
// Cached lists of products, parties and units.
void LoadCachedLists();
// Group 23 is the salesmen's group, whatever a user made of it.
void AddSalesmenGrp();
// Option string repair: Null/empty → "0", then one character → that character and "0".
QString repairedOptionString(const QString& option, bool isNull);

// The hold on the program folder that a company opening takes, and work
// that writes the companies (creating or deleting one): no restore begins
// while it lives. Null, after the box that says so, while a restore runs or
// one did not finish.
std::shared_ptr<void> holdAgainstRestore();

// Opens a company and year as the working context (the steps after the
// selection and the log-out check). Returns false, after a message, when the
// company cannot be opened; then no company is open.
bool openCompany(int companyId, int yearId);

// True when no company is defined yet.
bool NoCompanyExists();

} // namespace vv::app
