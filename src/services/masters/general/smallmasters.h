#pragma once
// The four small company masters: godowns (GdnMst), cost centres (CostMst),
// sales areas (AreaMst) and terms (TermMst). List, checks before a save, the
// save, the check that no year of the company uses a row, and the delete.
// Plain functions over the masters connection; errors are thrown
// (vv::db::Error, years::YearFileError) and the windows report them.

#include "platform/db/connection.h"

#include <QString>
#include <optional>
#include <vector>

namespace vv::masters {

enum class SmallMaster { Godown, CostCentre, Area, Term };

// The texts and columns of a member.
struct SmallMasterInfo {
    QString table, idCol, codeCol, nameCol;  // codeCol empty for terms
    QString listCaption, entryCaption;
    QString emptyList;      // "There is no record in the Godown master"
    QString enterName;      // "Enter Godown Name."
    QString nameTaken;      // "Godown Name already exist."
    QString saved;          // "Godown Entry Saved."
    int nameLength = 50;
    int codeLength = 20;
    bool hasCompany = true;  // terms belong to the whole masters file
};
const SmallMasterInfo& smallMasterInfo(SmallMaster kind);

struct SmallMasterRow {
    int id = 0;
    QString code;  // empty for terms
    QString name;
};

// The company's rows by name (terms: every row by id).
std::vector<SmallMasterRow> listSmallMaster(db::Connection& mst, SmallMaster kind, int companyId);
std::optional<SmallMasterRow> findSmallMaster(db::Connection& mst, SmallMaster kind, int id);

// Whether a row other than `exceptId` (0 for a new row) has the code or name,
// both sides trimmed and upper-cased. An empty code is never taken.
bool smallCodeTaken(db::Connection& mst, SmallMaster kind, int companyId, const QString& code, int exceptId);
bool smallNameTaken(db::Connection& mst, SmallMaster kind, int companyId, const QString& name, int exceptId);

// The first check that refuses a save, in order: the code, an empty name (a
// name of blanks is empty), the name. The box to give the focus to goes with it.
struct SmallMasterRefusal {
    enum class Box { Code, Name } box;
    QString message;
    bool clearBox = false;  // a term that exists already is emptied
};
std::optional<SmallMasterRefusal> validateSmallMaster(db::Connection& mst, SmallMaster kind, int companyId,
                                                      int id, const QString& code, const QString& name);

// Who saves: the company, the working location and the user.
struct Saver {
    int companyId = 0;
    int locId = 1;
    int userId = 0;
};

// Adds (id 0) or updates a row all or nothing (in one transaction, or under a
// savepoint inside the caller's) and returns its id; a new godown or cost
// centre keeps `remark` (a copied row's; the window's rows have none); a new
// id is the largest of the whole table plus one, taken inside the
// transaction. Code and name are stored as given.
// Throws when the row to update is gone.
int saveSmallMaster(db::Connection& mst, SmallMaster kind, const Saver& by, int id, const QString& code,
                    const QString& name, const QString& remark = QString());

// Whether any year of the company uses the row: documents, stock entries,
// opening stock and balances, vouchers, sales areas or quotation terms, as
// the member keeps them. Reads every year file (years::findInYears).
bool smallMasterInUse(db::Connection& sys, const QString& folder, int companyId, SmallMaster kind, int id);

// Deletes the row in one transaction.
void deleteSmallMaster(db::Connection& mst, SmallMaster kind, int id);

// The working locations of the company for the location combo, by name.
struct LocationRow {
    int id = 0;
    QString name;
};
std::vector<LocationRow> listLocations(db::Connection& mst, int companyId);

} // namespace vv::masters
