#pragma once
// The rows of the two account search dialogs: the accounts of a company that
// belong to a group (group 0 holds system accounts that nobody picks), and the
// account groups, each by name (accounts without regard to case), with names
// trimmed and a Null code empty.

#include "platform/db/connection.h"

#include <QString>
#include <vector>

namespace vv::masters {

struct SearchRow {
    int id = 0;
    QString name;
    QString code;
};

std::vector<SearchRow> accountSearchRows(db::Connection& mst, int companyId);
std::vector<SearchRow> groupSearchRows(db::Connection& mst, int companyId);

} // namespace vv::masters
