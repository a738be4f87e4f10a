#include "platform/db/writequeue.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vv::db {

namespace {

// The layout of the lock file: a lock for drawing tickets, the next ticket
// (eight bytes of the file's contents), and a lock for each place, in turn.
constexpr off_t kDrawing = 0;
constexpr off_t kNextTicket = 8;
constexpr off_t kPlaces = 4096;
constexpr unsigned long long kPlaceCount = 1 << 16;

off_t place(unsigned long long ticket) { return kPlaces + static_cast<off_t>(ticket % kPlaceCount); }

void noAction(int) {}

// The signal that ends a blocked wait at its deadline: a real-time signal
// of our own, sent by a timer to the waiting thread only. Its handler does
// nothing and restarts nothing, so the wait returns with EINTR. Zero when
// another part of the process has taken that signal.
int deadlineSignal()
{
    static const int signal = [] {
        const int s = SIGRTMIN + 3;
        struct sigaction now {};
        if (s > SIGRTMAX || sigaction(s, nullptr, &now) != 0 || now.sa_handler != SIG_DFL)
            return 0;
        struct sigaction ours {};
        ours.sa_handler = noAction;
        sigemptyset(&ours.sa_mask);
        return sigaction(s, &ours, nullptr) == 0 ? s : 0;
    }();
    return signal;
}

struct flock byteLock(short type, off_t byte)
{
    struct flock l {};
    l.l_type = type;
    l.l_whence = SEEK_SET;
    l.l_start = byte;
    l.l_len = 1;
    return l;
}

void unlock(int fd, off_t byte)
{
    struct flock l = byteLock(F_UNLCK, byte);
    ::fcntl(fd, F_OFD_SETLK, &l);
}

timespec inTime(WriteQueue::Clock::duration d)
{
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(d).count();
    return timespec{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
}

WriteQueue::Turn lockByte(int fd, off_t byte, WriteQueue::Clock::time_point deadline)
{
    struct flock l = byteLock(F_WRLCK, byte);
    if (::fcntl(fd, F_OFD_SETLK, &l) == 0)
        return WriteQueue::Turn::Taken;
    if (errno != EAGAIN && errno != EACCES)
        return WriteQueue::Turn::Unavailable;
    const int signal = deadlineSignal();
    if (signal == 0)
        return WriteQueue::Turn::Unavailable;
    const auto left = deadline - WriteQueue::Clock::now();
    if (left <= WriteQueue::Clock::duration::zero())
        return WriteQueue::Turn::TimedOut;
    sigevent event {};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = signal;
    event._sigev_un._tid = ::gettid();
    timer_t timer {};
    if (timer_create(CLOCK_MONOTONIC, &event, &timer) != 0)
        return WriteQueue::Turn::Unavailable;
    sigset_t ours, before;
    sigemptyset(&ours);
    sigaddset(&ours, signal);
    pthread_sigmask(SIG_UNBLOCK, &ours, &before);
    // The timer fires again every millisecond after the deadline, in case its
    // first signal came just before the wait began.
    itimerspec when {};
    when.it_value = inTime(left);
    when.it_interval = inTime(std::chrono::milliseconds(1));
    WriteQueue::Turn turn = WriteQueue::Turn::Unavailable;
    if (timer_settime(timer, 0, &when, nullptr) == 0) {
        for (;;) {
            if (::fcntl(fd, F_OFD_SETLKW, &l) == 0) {
                turn = WriteQueue::Turn::Taken;
                break;
            }
            if (errno != EINTR)
                break;
            if (WriteQueue::Clock::now() >= deadline) {
                turn = WriteQueue::Turn::TimedOut;
                break;
            }
        }
    }
    timer_delete(timer);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return turn;
}

} // namespace

WriteQueue::WriteQueue(std::string databasePath)
    : m_database(std::move(databasePath)), m_path(m_database + "-lock")
{
}

WriteQueue::~WriteQueue()
{
    if (m_fd >= 0)
        ::close(m_fd);  // the locks go with it
}

bool WriteQueue::open()
{
    if (m_fd >= 0)
        return true;
    // Made with the database's own permissions, so every user who may write
    // the file may queue for it.
    struct stat db {};
    if (::stat(m_database.c_str(), &db) != 0)
        return false;
    const mode_t mode = db.st_mode & 0666;
    m_fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, mode);
    if (m_fd < 0)
        return false;
    struct stat made {};
    if (::fstat(m_fd, &made) == 0 && made.st_size == 0 && (made.st_mode & 0777) != mode)
        ::fchmod(m_fd, mode);  // the creation's mask left out some of them
    return true;
}

// Draws the next ticket and locks its place, both under the drawing lock,
// so the writer after this one finds the place locked.
WriteQueue::Turn WriteQueue::drawTicket(Clock::time_point deadline)
{
    const Turn drawing = lockByte(m_fd, kDrawing, deadline);
    if (drawing != Turn::Taken)
        return drawing;
    unsigned long long next = 0;
    Turn turn = Turn::Unavailable;
    const ssize_t got = ::pread(m_fd, &next, sizeof next, kNextTicket);
    if (got == 0 || got == static_cast<ssize_t>(sizeof next)) {
        const unsigned long long after = got == 0 ? 1 : next + 1;
        m_ticket = got == 0 ? 0 : next;
        if (::pwrite(m_fd, &after, sizeof after, kNextTicket) == static_cast<ssize_t>(sizeof after))
            turn = lockByte(m_fd, place(m_ticket), deadline);
    }
    unlock(m_fd, kDrawing);
    return turn;
}

WriteQueue::Turn WriteQueue::wait(Clock::time_point deadline)
{
    if (m_held)
        return Turn::Taken;
    if (!open())
        return Turn::Unavailable;
    if (const Turn drawn = drawTicket(deadline); drawn != Turn::Taken)
        return drawn;
    // The writer before lets its place go when its turn ends.
    const Turn turn = m_ticket == 0 ? Turn::Taken : lockByte(m_fd, place(m_ticket - 1), deadline);
    if (turn != Turn::Taken) {
        unlock(m_fd, place(m_ticket));
        return turn;
    }
    if (m_ticket > 0)
        unlock(m_fd, place(m_ticket - 1));
    m_held = true;
    return turn;
}

void WriteQueue::leave()
{
    if (!m_held)
        return;
    m_held = false;
    unlock(m_fd, place(m_ticket));
}

} // namespace vv::db
