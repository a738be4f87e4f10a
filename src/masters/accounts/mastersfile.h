#pragma once
// The company masters file of the working context, for the master windows.

#include "common/context.h"
#include "platform/db/error.h"

namespace vv::masters {

// Throws, as a closed connection would, when no company is open.
inline db::Connection& masterFile()
{
    if (!ctx().gCnMst)
        throw db::Error(db::Error::Kind::Other, 3704, QStringLiteral("Operation is not allowed when the object is closed."));
    return *ctx().gCnMst;
}

} // namespace vv::masters
