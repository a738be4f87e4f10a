#pragma once
// The writers' queue of a working file, so that workstations saving into one
// file take their turns in the order they came. SQLite's own lock is taken by
// whoever retries first, and the writer that has just committed is always
// first: it would take the file again and again while the others sleep.
//
// The queue is a lock file beside the database ("<file>-lock"), used through
// locks of the open file (not of the process, so two connections of one
// program queue like two workstations). A writer draws a ticket (a number
// the file counts on, drawn under a short lock of its own) and, in the same
// step, locks the ticket's place; then it waits for the place of the ticket
// before its own to be let go, and has its turn until it lets its own place
// go. So each writer waits for the one that came just before it, and one
// that has just had its turn draws a new ticket behind all that are waiting.
// A writer that stops, however it stops, lets its place go with the file.
// One that gives up waiting lets its place go too: the next then waits for
// SQLite's own lock.

#include <chrono>
#include <string>

namespace vv::db {

class WriteQueue {
public:
    using Clock = std::chrono::steady_clock;

    explicit WriteQueue(std::string databasePath);
    ~WriteQueue();
    WriteQueue(const WriteQueue&) = delete;
    WriteQueue& operator=(const WriteQueue&) = delete;

    enum class Turn {
        Taken,
        TimedOut,     // the writers before did not finish by the deadline
        Unavailable,  // the folder offers no such lock: SQLite's own lock decides alone
    };
    // Waits for this writer's turn until `deadline`.
    Turn wait(Clock::time_point deadline);
    // Gives the turn to the next writer; nothing when not held.
    void leave();

private:
    bool open();
    Turn drawTicket(Clock::time_point deadline);

    std::string m_database;
    std::string m_path;
    int m_fd = -1;
    unsigned long long m_ticket = 0;
    bool m_held = false;
};

} // namespace vv::db
