#pragma once
// Wrong passwords cost time: after three wrong logins in a row for one user,
// every further try of that user waits a growing delay (1, 2, 4 … seconds, at
// most 30) before its password is tested; a right login ends the row. The
// count lives for the run of the program. The clock is given, so tests run it
// by hand.

#include <QHash>
#include <QString>
#include <functional>

namespace vv::app {

class LoginDelay {
public:
    // Milliseconds of a clock that never goes back.
    using Clock = std::function<qint64()>;
    explicit LoginDelay(Clock clock);

    // Whole seconds (rounded up) the user must still wait before a try is
    // tested; 0 when it may be tested now.
    int secondsLeft(const QString& user) const;
    // A wrong try: the seconds the user's next try waits (0 for the first three).
    int failed(const QString& user);
    // A right login: the user's row of wrong tries ends.
    void succeeded(const QString& user);

    // The wait after `wrong` wrong tries in a row: none up to three, then
    // doubling from one second to at most 30.
    static int delayAfter(int wrong);

private:
    struct Row {
        int wrong = 0;
        qint64 until = 0;  // clock time before which no try is tested
    };
    Clock m_clock;
    QHash<QString, Row> m_rows;
};

// The program's delay, on a steady clock unless a test gave another.
LoginDelay& loginDelay();
// Replaces the program's delay with a fresh one on the clock given (a steady
// clock when empty).
void resetLoginDelay(LoginDelay::Clock clock = {});

// "Please wait 4 seconds before the next try." ("1 second" for one).
QString waitText(int seconds);

} // namespace vv::app
