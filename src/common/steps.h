#pragma once
// The steps of a routine that traps each step's error on its own: a failing
// step is reported in the routine's own words and the routine goes on with
// its next step. One runner serves every such routine; what a failure shows
// is the routine's (its label, its title, its form of the message).

#include "common/liberrors.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"

#include <functional>
#include <optional>
#include <utility>

namespace vv {

class TrappedSteps {
public:
    using Report = std::function<void(const ErrInfo&)>;
    // `describe` names what was thrown, inside the catch (a layer with errors
    // of its own gives its own).
    using Describe = ErrInfo (*)();
    explicit TrappedSteps(Report report, Describe describe = &currentErrInfo)
        : m_report(std::move(report)), m_describe(describe)
    {
    }

    // Runs one step; false when it failed (its failure was reported).
    template <class Step>
    bool operator()(Step&& step)
    {
        try {
            std::forward<Step>(step)();
            return true;
        } catch (...) {
            m_failed = true;
            if (m_report)
                m_report(m_describe());
            return false;
        }
    }

    // Reports a failure the routine found itself (a Null value, a division by
    // 0) as a failing step would.
    void fail(const ErrInfo& e)
    {
        m_failed = true;
        if (m_report)
            m_report(e);
    }

    bool anyFailed() const { return m_failed; }

private:
    Report m_report;
    Describe m_describe;
    bool m_failed = false;
};

// The error of using rows that were never read, or that were closed.
inline db::Error closedObjectError()
{
    return db::Error(db::Error::Kind::Other, 3704, QStringLiteral("Operation is not allowed when the object is closed."));
}

// Rows a step read for the steps after it. Using them when the reading step
// failed (or after closing them) fails that step too, so each later step says
// so on its own.
class StepRows {
public:
    void open(db::Recordset rs) { m_rows = std::move(rs); }
    bool isOpen() const { return m_rows.has_value(); }
    const db::Recordset& rows() const
    {
        if (!m_rows)
            throw closedObjectError();
        return *m_rows;
    }
    void close()
    {
        if (!m_rows)
            throw closedObjectError();
        m_rows.reset();
    }

private:
    std::optional<db::Recordset> m_rows;
};

} // namespace vv
