#pragma once
// A full disk for the length of a scope: no file this process writes may grow
// past `bytes` (the soft limit of RLIMIT_FSIZE, the hard one untouched, so the
// limit goes back when the scope ends). A write beyond it fails as a write to
// a full disk does (EFBIG in place of ENOSPC; SIGXFSZ is ignored meanwhile),
// so SQLite reports a failed write and a plain file copy stops short. Files
// already larger keep their bytes and may be rewritten within their size.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>

namespace vv::test {

class FullDisk {
public:
    explicit FullDisk(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_before);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_before;
        limit.rlim_cur = bytes;
        m_ok = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    bool active() const { return m_ok; }

private:
    rlimit m_before{};
    void (*m_signal)(int) = SIG_DFL;
    bool m_ok = false;
};

// A file system of its own, `bytes` large (a tmpfs mounted on a temporary
// folder for as long as this lives), that really fills: once it is full
// every write of every file fails with ENOSPC, as on a full disk. Mounting
// needs the right to mount; without it `why()` says so (the test skips).
class SmallDisk {
public:
    explicit SmallDisk(qint64 bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    const QString& why() const { return m_why; }  // empty once mounted
    const QString& path() const { return m_path; }
    // Fills what is free with a file of its own, to the last byte; makeRoom
    // deletes it again.
    void fill();
    void makeRoom();
    // Fills it but for `bytes`.
    void leaveFree(qint64 bytes);

private:
    QTemporaryDir m_dir;
    QString m_path, m_why;
    bool m_mounted = false;
};

// The size of the largest data file lying in `folder`, and the data files
// there larger than `bytes`: the files a full disk of that size stops.
qint64 largestDataFile(const QString& folder);
QStringList dataFilesLargerThan(const QString& folder, qint64 bytes);

} // namespace vv::test
