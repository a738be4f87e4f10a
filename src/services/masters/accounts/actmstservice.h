#pragma once
// Accounts (ActMst) with their details (ActDet) in the company masters file:
// the checks before a save and the save of both rows in one transaction. Ids
// 1 to 30 are built-in accounts, never edited here; a new account takes the
// largest id of the whole table plus one, and at least 31, inside the saving
// transaction. Every typed value is a bound parameter. Errors are thrown; the
// window reports them.

#include "platform/db/connection.h"

#include <QMultiHash>
#include <QString>
#include <optional>
#include <vector>

namespace vv::masters {

// What the address and registration boxes hold, as typed.
struct ActDetails {
    QString add1, add2, add3, city, pin, state, country, phoneR, phoneO, mobile, email, url;
    QString cstNo, bstNo, exRegNo, exRng, exDiv, exCom;
    QString eccBox;  // the box "ECC No": the ECC number and the drug licence number in one
};

// The box "ECC No" holds two values: its first 20 characters are the ECC
// number, the rest the drug licence number, which is stored after one blank.
// Showing pads the ECC number to 20 characters before the licence number, so
// every pair saved comes back unchanged.
struct EccSplit {
    QString eccNo;
    QString dlNo;
};
EccSplit splitEccBox(const QString& box);
QString joinEccBox(const QString& eccNo, const QString& dlNo);

struct ActRow {
    int id = 0;
    QString name;
    QString code;
    int groupId = 0;
    QString groupName;     // "" when the group is gone
    bool hasDetails = false;
    ActDetails details;    // eccBox already joined
    int mType = 0;         // MType; 0 when Null
    int partyType = 0;     // the number in the first character of MWLL; 0 when none
};
std::optional<ActRow> findAct(db::Connection& mst, int actId);

// The id a new account would take now: the largest of the whole table plus one, at least 31.
int nextActId(db::Connection& mst);

struct ActInput {
    int id = 0;  // the account being edited; 0 for a new one
    QString name;
    QString code;
    int groupId = 0;    // 0 when no group is selected
    int mType = 0;      // 1 Manufacturer, 2 Importer, 3 Supplier, 4 None; 0 when none is selected
    int partyType = 0;  // 1 Super Stockist, 2 Stockist, 3 Retail Shop, 4 End Customer; 0 when none
    ActDetails details;
};

enum class ActFault { None, NoPartyType, NoType, NoName, NoGroup, NameTaken, CodeTaken };
QString actFaultText(ActFault f);

// The account master's checks before a save, in order, stopping at the
// first failure. Names and codes compare as stored, upper-cased, within the
// company; an empty code is never compared.
ActFault ValidateActMst(db::Connection& mst, const ActInput& in, int companyId);

// The data checks of an account copied in by a merge or an import, in order:
// a name, a group, the name and a non-empty code not taken by another
// account (`id`) of the company, compared trimmed and upper-cased.
ActFault validateActRow(db::Connection& mst, int id, const QString& name, const QString& code, int groupId,
                        int companyId);

// The names and codes of a company's accounts as the data checks compare
// them (trimmed of blanks, upper-cased, empty for none), read once for a run
// that adds many accounts (the merge, an import): each check is then a
// look-up instead of a read of every account of the company. The run tells
// each account it keeps, once its savepoint is released, and forgets one it
// rolled back.
class TakenActNames {
public:
    TakenActNames(db::Connection& mst, int companyId);
    // Whether another account than `exceptId` holds the name (the code).
    bool nameTaken(const QString& name, int exceptId) const;
    bool codeTaken(const QString& code, int exceptId) const;
    // The account as it is stored now (it must be of this company).
    void added(db::Connection& mst, int actId);
    void forget(int actId);

private:
    void add(int actId, const QString& nameKey, const QString& codeKey);

    QMultiHash<QString, int> m_names, m_codes;
    QHash<int, std::pair<QString, QString>> m_keys;  // an account's name and code keys
};

// The same checks against the names and codes read once for a run.
ActFault validateActRow(const TakenActNames& taken, int id, const QString& name, const QString& code, int groupId);

struct ActSaved {
    ActFault fault = ActFault::None;  // a check failed inside the transaction: nothing written
    bool gone = false;                // the edited account was deleted meanwhile: nothing written
    int id = 0;
};
// Writes ActMst and ActDet in one transaction; the checks run again inside it.
// The name is stored in upper case; each detail is cut to its stored width.
ActSaved SaveActMst(db::Connection& mst, const ActInput& in, int companyId, int yearId, int locId);

// An account copied from another company (the merge): its texts as they are
// stored there, its group already found in this company.
struct ActCopy {
    QString name, type, code1;
    qint64 code2 = 0, mstts = 0;
    int groupId = 0;
};
struct ActCopyBy {
    int companyId = 0, yearId = 0, locId = 0, userId = 0;
};
// Adds the copied account all or nothing (under a savepoint inside the
// caller's transaction) after the data checks; a refused account is not
// written and its fault is returned. Its id is the next one, at least 31.
ActSaved addCopiedAct(db::Connection& mst, const ActCopy& in, const ActCopyBy& by);
// The same, its names checked against those of the run; the caller tells
// `taken` of the account once it keeps it.
ActSaved addCopiedAct(db::Connection& mst, const ActCopy& in, const ActCopyBy& by, const TakenActNames& taken);
// The ActDet columns a copy carries, in order (the drug licence number is not
// among them): texts, then MType and the three place ids as they stand.
const std::vector<QString>& actDetCopyColumns();
// Adds details under the account when it has none; `values` follow
// actDetCopyColumns(). False when the account had details already.
bool addCopiedActDet(db::Connection& mst, int actId, const db::Params& values);

} // namespace vv::masters
