#include "app/unfinished.h"

#include "common/context.h"
#include "data/layouts.h"
#include "platform/db/filecheck.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "platform/files/files.h"
#include "platform/ui/messages.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>

namespace vv::app {

namespace {
// A company or year file name a creation writes ("M", "F", "X", "S", "P" or
// "T", an id without leading zeros, ".sdb"), optionally as its temporary
// copy (".new"), a half copy (".part") or a journal ("-journal").
const QRegularExpression& fileName()
{
    static const QRegularExpression re(QStringLiteral(R"(^([MFXSPT])([1-9][0-9]*)(\.sdb)((?:\.new)?(?:\.part|-journal)?)$)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

struct Rows {
    qint64 lastCompany = 0;
    qint64 lastYear = 0;
    QSet<QString> yearFiles;  // upper case
};

// True when the id `digits` lies above `last`.
bool above(const QString& digits, qint64 last)
{
    return digits.size() > 18 || digits.toLongLong() > last;
}

bool isLeftover(QChar prefix, const QString& digits, const QString& base, const Rows& rows)
{
    if (prefix.toUpper() != u'T')
        return above(digits, rows.lastCompany);
    if (rows.yearFiles.contains(base.toUpper()))
        return false;
    // "T" + company id + year id: some reading's year must be newer than the
    // last year row (a new company's first year, or a year generated for a
    // company that exists).
    for (qsizetype k = 1; k < digits.size(); ++k) {
        if (digits[k] == u'0')
            continue;
        if (above(digits.mid(k), rows.lastYear))
            return true;
    }
    return false;
}

struct Group {
    QString stem;        // prefix and id as on disk ("M4")
    QString extension;   // ".sdb" as on disk
    QStringList rests;   // "", "-journal", ".new", … of each file present
};
} // namespace

QString unfinishedFolderName(const QDate& day)
{
    return QStringLiteral("Unfinished-") + QLocale::c().toString(day, QStringLiteral("dd-MMM-yyyy"));
}

UnfinishedFiles MoveUnfinishedCreations(db::Connection& sys, const QString& folder, const QDate& day,
                                        bool keepWholeYears)
{
    UnfinishedFiles out;
    out.folder = unfinishedFolderName(day);
    // The write lock keeps every creation out while we look.
    db::Transaction lock(sys);
    Rows rows;
    rows.lastCompany = sys.query(QStringLiteral("Select Max(NewId) from NewMst"))[0].toInt();
    rows.lastYear = sys.query(QStringLiteral("Select Max(OldId) from OldMst"))[0].toInt();
    const db::Recordset names = sys.query(QStringLiteral("Select DbName from OldMst"));
    for (size_t i = 0; i < names.size(); ++i)
        rows.yearFiles.insert(names.field(i, 0).toString().trimmed().toUpper());

    const QDir dir(folder);
    QHash<QString, Group> groups;  // by the file name in upper case
    QStringList order;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        const QRegularExpressionMatch m = fileName().match(name);
        if (!m.hasMatch())
            continue;
        const QString stem = m.captured(1) + m.captured(2);
        const QString base = stem + m.captured(3);
        if (!isLeftover(m.captured(1).at(0), m.captured(2), base, rows))
            continue;
        const QString key = base.toUpper();
        if (!groups.contains(key)) {
            groups.insert(key, Group{stem, m.captured(3), {}});
            order << key;
        }
        groups[key].rests << m.captured(4);
    }
    if (keepWholeYears) {
        const QStringList tables = data::keyTables(QStringLiteral("year"));
        order.removeIf([&](const QString& key) {
            const Group& g = groups[key];
            if (g.stem.at(0).toUpper() != u'T' || g.rests != QStringList{QString()})
                return false;
            try {
                return db::damageOf(dir.filePath(g.stem + g.extension), tables).isEmpty();
            } catch (...) {
                return true;  // held by another workstation: in use, not left half made
            }
        });
    }
    if (order.isEmpty())
        return out;

    const QDir target(dir.filePath(out.folder));
    if (!files::makeFolder(target.path())) {
        for (const QString& key : order)
            for (const QString& rest : groups[key].rests)
                out.notMoved << groups[key].stem + groups[key].extension + rest;
        return out;
    }
    for (const QString& key : order) {
        const Group& g = groups[key];
        // A free name for the file and its companions together, so a journal stays beside its file.
        QString newStem = g.stem;
        for (int n = 2;; ++n) {
            bool free = true;
            for (const QString& rest : g.rests)
                free = free && !QFileInfo::exists(target.filePath(newStem + g.extension + rest));
            if (free)
                break;
            newStem = g.stem + QStringLiteral(" (%1)").arg(n);
        }
        for (const QString& rest : g.rests) {
            const QString name = g.stem + g.extension + rest;
            if (QFile::rename(dir.filePath(name), target.filePath(newStem + g.extension + rest)))
                out.moved << name;
            else
                out.notMoved << name;
        }
    }
    lock.rollback();
    return out;
}

void ShowUnfinishedFiles(const UnfinishedFiles& files)
{
    if (files.empty())
        return;
    QString text = QStringLiteral("An earlier creation of a company or a year did not finish.");
    if (!files.moved.isEmpty())
        text += QStringLiteral("\rThese files it left were moved into the folder \"%1\" of the program folder:\r").arg(files.folder)
                + files.moved.join(u'\r');
    if (!files.notMoved.isEmpty())
        text += QStringLiteral("\r\rThese files it left could not be moved; please move them away from the program folder:\r")
                + files.notMoved.join(u'\r');
    ui::MsgBox(text, ui::vbInformation, QStringLiteral("Information message"));
}

void ClearUnfinishedCreations()
{
    Context& c = ctx();
    if (!c.gCnSys)
        return;
    UnfinishedFiles files;
    try {
        files = MoveUnfinishedCreations(*c.gCnSys, c.gAppPath, QDate::currentDate());
    } catch (...) {
        return;
    }
    ShowUnfinishedFiles(files);
}

} // namespace vv::app
