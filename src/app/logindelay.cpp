/*
 * Keeps a count of wrong logins per user: failed() raises it and sets the time up to which
 * secondsLeft() reports a wait, and succeeded() drops it. Nothing here blocks, so the caller must
 * ask secondsLeft() before testing a password.
 */
#include "app/logindelay.h"

#include <QElapsedTimer>

#include <algorithm>
#include <memory>

namespace vv::app {

namespace {

constexpr int kFreeTries = 3;
constexpr int kLongestWait = 30;

qint64 steadyNow()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

std::unique_ptr<LoginDelay>& programDelay()
{
    static std::unique_ptr<LoginDelay> delay = std::make_unique<LoginDelay>(steadyNow);
    return delay;
}

} // namespace

LoginDelay::LoginDelay(Clock clock) : m_clock(clock ? std::move(clock) : Clock(steadyNow)) {}

int LoginDelay::delayAfter(int wrong)
{
    if (wrong < kFreeTries)
        return 0;
    // Five wrong tries give 1 << 2 = 4 seconds; eight give 32, cut to 30. The cap also keeps the
    // shift from overflowing.
    const int doublings = std::min(wrong - kFreeTries, 5);  // 2^5 = 32 is past the longest wait
    return std::min(1 << doublings, kLongestWait);
}

int LoginDelay::secondsLeft(const QString& user) const
{
    const auto it = m_rows.constFind(user);
    if (it == m_rows.constEnd())
        return 0;
    const qint64 left = it->until - m_clock();
    // Rounds up, so 1 ms left still counts as 1 second.
    return left > 0 ? static_cast<int>((left + 999) / 1000) : 0;
}

int LoginDelay::failed(const QString& user)
{
    Row& row = m_rows[user];
    ++row.wrong;
    const int wait = delayAfter(row.wrong);
    row.until = m_clock() + qint64(wait) * 1000;
    return wait;
}

void LoginDelay::succeeded(const QString& user) { m_rows.remove(user); }

LoginDelay& loginDelay() { return *programDelay(); }

// Forgets all counts and invalidates references obtained earlier from loginDelay().
void resetLoginDelay(LoginDelay::Clock clock) { programDelay() = std::make_unique<LoginDelay>(std::move(clock)); }

QString waitText(int seconds)
{
    return QStringLiteral("Please wait %1 %2 before the next try.")
        .arg(seconds)
        .arg(seconds == 1 ? QStringLiteral("second") : QStringLiteral("seconds"));
}

} // namespace vv::app
