/*
 * Renders the run's lines as text, zero counts included and negative ones left off, with any
 * refusals after them.
 */
#include "services/merge/mergerun.h"

namespace vv::merge {

QStringList MergeRun::logBody() const
{
    QStringList out;
    for (const auto& [text, count] : lines)
        out << (count < 0 ? text : text + QString::number(count));
    if (!refusals.isEmpty()) {
        out << QString() << QStringLiteral("Not merged:");
        out << refusals;
    }
    return out;
}

} // namespace vv::merge
