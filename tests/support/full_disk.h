#pragma once
// A full disk for the length of a scope: no file this process writes may grow
// past `bytes` (the soft limit of RLIMIT_FSIZE, the hard one untouched, so the
// limit goes back when the scope ends). A write beyond it fails as a write to
// a full disk does (EFBIG in place of ENOSPC; SIGXFSZ is ignored meanwhile),
// so SQLite reports a failed write and a plain file copy stops short. Files
// already larger keep their bytes and may be rewritten within their size.

#include <QString>
#include <QStringList>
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

// The size of the largest data file lying in `folder`, and the data files
// there larger than `bytes`: the files a full disk of that size stops.
qint64 largestDataFile(const QString& folder);
QStringList dataFilesLargerThan(const QString& folder, qint64 bytes);

} // namespace vv::test
