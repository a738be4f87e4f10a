#pragma once
// Quick add of a party: an entry window that meets a party name it does not
// know opens the account master on a new account with that name, upper-cased
// and locked, under the group the entry window names (4 in the sales windows,
// 5 in the purchase window). The entry window does not wait for the save.

#include <QString>

namespace vv::masters {

void AddParty(const QString& partyName, int groupId);

} // namespace vv::masters
