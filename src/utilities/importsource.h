#pragma once
// What a merge or import run reads. The merge reads the chosen folder's
// files themselves, read only. The import reads copies: the system file "VXSYSDB.mdb", the
// company's "M<id>.sdb" and the chosen year's file are copied with the
// online backup from read-only connections into a temporary folder of this
// workstation and brought to our layout there; the chosen folder is never
// written. The temporary folder goes when the run's source goes; one left
// by a run that was killed is removed by the next. It sits beside the
// windows because the copies are upgraded by the layout upgrade here.

#include "services/merge/source.h"
#include "services/merge/variant.h"

#include <QDir>
#include <QTemporaryDir>
#include <memory>

namespace vv::utilities {

// The temporary folders of import runs start with this, then the process id.
inline constexpr const char* kImportCopyPrefix = "vevare-import-";

// Removes the temporary folders under `root` of import runs whose process is gone.
void removeLeftoverCopies(const QString& root);

class RunSource {
public:
    // For the import, copies and upgrades the files first; a file that is
    // missing or no database, or an upgrade that fails, throws merge::SourceError
    // "The data of " + folder + " cannot be read: " + reason.
    RunSource(const merge::RunVariant& variant, const QString& folder, int companyId, int yearId,
              const QString& tempRoot = QDir::tempPath());
    ~RunSource();

    merge::MergeSource& source() { return *m_source; }
    // The folder the run reads: the chosen one, or the temporary copy.
    QString readFolder() const;

private:
    std::unique_ptr<QTemporaryDir> m_copy;
    std::unique_ptr<merge::MergeSource> m_source;
};

} // namespace vv::utilities
