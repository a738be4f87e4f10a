#pragma once
// The open company's masters file for the product windows; throws when no
// company is open, so a window's step reports it instead of failing hard.

#include "common/context.h"
#include "platform/db/error.h"

namespace vv::masters::products {

inline db::Connection& mastersFile()
{
    if (!ctx().gCnMst)
        throw db::Error(db::Error::Kind::Other, 0, QStringLiteral("No company is open."));
    return *ctx().gCnMst;
}

inline db::Connection& systemFile()
{
    if (!ctx().gCnSys)
        throw db::Error(db::Error::Kind::Other, 0, QStringLiteral("The system file is not open."));
    return *ctx().gCnSys;
}

} // namespace vv::masters::products
