/*
 * Keeps the company and year rows of the system file: reads and saves one company's details, lists
 * companies with their years, and deletes a company or a single year along with its files. NewMst
 * holds the companies and OldMst their years. Deleting takes two calls: deletionRefusal gives the
 * reason to refuse, if there is one, and deleteCompanyOrYear then does the work. Rows go first, in
 * one transaction, and files only after the commit, so a failed transaction leaves the files
 * alone. Both calls share the helpers that name a target's files and tell whether a connection
 * still has them open.
 */
#include "app/companyedit.h"

#include "app/company.h"

#include "common/context.h"
#include "common/liberrors.h"
#include "platform/db/transaction.h"
#include "platform/files/files.h"
#include "platform/ui/messages.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace vv::app {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
// Prefixes of the files a company has once, whatever its number of years. The year file, prefix T,
// is left out because its name is taken from the stored DbName.
const char kCompanyFiles[] = {'M', 'F', 'X', 'S', 'P'};

QString text(const db::Recordset& rs, const char* column) { return rs[QString::fromLatin1(column)].toString(); }

// The year file names of the target, as stored.
QStringList yearFilesOf(const DeletionTarget& t)
{
    db::Connection& sys = *ctx().gCnSys;
    // A yearId of 0 stands for the whole company. The single-year query also asks for the company,
    // so a year id paired with the wrong company finds no file.
    const db::Recordset rs =
        t.yearId ? sys.query(QStringLiteral("Select DbName from OldMst where NewId = ? And OldId = ?"), {t.companyId, t.yearId})
                 : sys.query(QStringLiteral("Select DbName from OldMst where NewId = ?"), {t.companyId});
    QStringList names;
    for (size_t i = 0; i < rs.size(); ++i)
        names << rs.field(i, 0).toString();
    return names;
}

QStringList companyFilesOf(int companyId)
{
    QStringList names;
    for (char prefix : kCompanyFiles)
        names << companyFileName(prefix, companyId);
    return names;
}

// True when one of the names is a file the company connections have open.
bool heldByCompanyConnections(const QStringList& names)
{
    // Only the file name is compared, without regard to case, because names in the program folder
    // are matched that way. A connection that is not open is skipped.
    const Context& c = ctx();
    for (const auto* cn : {&c.gCnMst, &c.gCnSet, &c.gCnFrmt, &c.gCnSec, &c.gCnYear}) {
        if (!*cn)
            continue;
        const QString held = QFileInfo((*cn)->path()).fileName();
        for (const QString& n : names)
            if (n.compare(held, Qt::CaseInsensitive) == 0)
                return true;
    }
    return false;
}

// With company 3 and year 7 open, the targets {3, 0} and {3, 7} count as open, while {3, 8} does
// not. A gNewId of 0 means that no company is open.
bool isOpen(const DeletionTarget& t)
{
    const Context& c = ctx();
    return c.gNewId > 0 && t.companyId == c.gNewId && (t.yearId == 0 || t.yearId == c.gYearId);
}

// Deletes one file of the program folder with its journal (a later file of
// the same name would take a journal left by a broken write as its own) and
// its writers' lock file.
void removeFromFolder(const QString& name, QStringList& notDeleted)
{
    if (name.isEmpty())
        return;
    // The name may come from a database row, so one that is not a plain file name is reported and
    // never turned into a path to delete.
    if (!files::isPlainFileName(name)) {
        notDeleted << name + QStringLiteral(" (not a file of the program folder)");
        return;
    }
    for (const QString& n : {name, name + QStringLiteral("-journal"), name + QStringLiteral("-lock")}) {
        const QString path = files::findInFolder(ctx().gAppPath, n);
        if (path.isEmpty())
            continue;  // not there: nothing to delete
        // A file that cannot be removed is noted with the system's reason, and the loop still goes
        // on to the remaining ones.
        QFile f(path);
        if (!f.remove())
            notDeleted << QFileInfo(path).fileName() + QStringLiteral(" (") + f.errorString() + QStringLiteral(")");
    }
}
} // namespace

// The company type is the tenth character of the option string: "0000000002" gives 2.
int companyTypeOf(const QString& option)
{
    return static_cast<int>(db::leadingNumber(option.mid(9, 1)));
}

// Replaces only the tenth character and keeps what stands around it: "1200000001AB" with type 2
// becomes "1200000002AB". A short option is filled with zeros first, so "00" with type 3 becomes
// "0000000003". The type must be a single digit, or the characters after it would shift.
QString optionWithType(const QString& option, int typeId)
{
    QString head = option.left(9);
    if (head.size() < 9)
        head = head.leftJustified(9, u'0');
    return head + QString::number(typeId) + option.mid(10);
}

// The period is not filled in, since from and to belong to the years in OldMst. The type can come
// back as 0, which saveCompanyEdit refuses until one is chosen.
std::optional<CompanyInfo> readCompany(int companyId)
{
    const db::Recordset rs = ctx().gCnSys->query(QStringLiteral("select * from NewMst where NewId = ?"), {companyId});
    if (rs.empty())
        return std::nullopt;
    CompanyInfo info;
    info.name = text(rs, "NewName");
    info.shortName = text(rs, "NewSName");
    info.add1 = text(rs, "NewAdd1");
    info.add2 = text(rs, "NewAdd2");
    info.city = text(rs, "NewCity");
    info.pin = text(rs, "NewZip");
    info.state = text(rs, "NewState");
    info.phone = text(rs, "NewPhone");
    info.fax = text(rs, "NewFax");
    info.email = text(rs, "NewEmail");
    info.url = text(rs, "NewURL");
    info.roAdd1 = text(rs, "NewROAdd1");
    info.roAdd2 = text(rs, "NewROAdd2");
    info.roCity = text(rs, "NewROCity");
    info.roZip = text(rs, "NewROZip");
    info.cstNo = text(rs, "CSTNo");
    info.sstNo = text(rs, "SSTNo");
    info.exRegNo = text(rs, "ExRegNo");
    info.exRange = text(rs, "ExRange");
    info.exDiv = text(rs, "ExDiv");
    info.exComm = text(rs, "ExComm");
    info.eccNo = text(rs, "EccNo");
    info.typeId = companyTypeOf(text(rs, "NewRes1"));
    return info;
}

EditResult saveCompanyEdit(int companyId, const CompanyInfo& info)
{
    if (info.typeId <= 0) {
        ui::MsgBox(QStringLiteral("Please select company type. Data not saved"), ui::vbInformation,
                   QStringLiteral("Validation message"));
        return EditResult::NoType;
    }
    Context& c = ctx();
    try {
        db::Transaction tx(*c.gCnSys);
        // The stored option is read inside the same transaction because the update rewrites the
        // whole string, and its other characters must survive.
        const db::Recordset rs = c.gCnSys->query(QStringLiteral("select NewRes1 from NewMst where NewId = ?"), {companyId});
        // An UPDATE that matches no row is not an error in SQL, so a company deleted meanwhile has
        // to be detected here. The catch below shows the message.
        if (rs.empty())
            throw db::Error(db::Error::Kind::Other, 3021, QStringLiteral("The company no longer exists."));
        // The values are bound by position and must keep the order of the columns, with companyId
        // last for the WHERE. The header values in the working context are not changed;
        // LoadCompInfo loads those.
        c.gCnSys->execute(
            QStringLiteral("UPDATE NewMst SET NewName = ?, NewSName = ?, NewAdd1 = ?, NewAdd2 = ?, NewCity = ?, NewZip = ?, "
                           "NewState = ?, NewPhone = ?, NewFax = ?, NewEmail = ?, NewURL = ?, NewCoType = ?, NewBType = ?, "
                           "NewROAdd1 = ?, NewROAdd2 = ?, NewROCity = ?, NewROZip = ?, EccNo = ?, ExRegNo = ?, ExRange = ?, "
                           "ExDiv = ?, ExComm = ?, CSTNo = ?, SSTNo = ?, NewRes1 = ? WHERE NewId = ?"),
            {info.name, info.shortName, info.add1, info.add2, info.city, info.pin, info.state, info.phone, info.fax,
             info.email, info.url, QString(), QString(), info.roAdd1, info.roAdd2, info.roCity, info.roZip, info.eccNo,
             info.exRegNo, info.exRange, info.exDiv, info.exComm, info.cstNo, info.sstNo,
             optionWithType(rs[0].toString(), info.typeId), companyId});
        tx.commit();
        return EditResult::Saved;
    } catch (...) {
        const ErrInfo e = currentErrInfo();
        ui::MsgBox(QStringLiteral("(Saving) ") + e.description + QStringLiteral(" ") + QString::number(e.number) + e.source,
                   ui::vbInformation, QStringLiteral("Informative message"));
        return EditResult::Failed;
    }
}

QString yearNodeText(const QDate& from, const QDate& to)
{
    // The C locale keeps the month names English on every machine, as in "From   01/Apr/2024  To
    // 31/Mar/2025".
    const QLocale c = QLocale::c();
    return QStringLiteral("From   ") + c.toString(from, QStringLiteral("dd/MMM/yyyy")) + QStringLiteral("  To  ")
           + c.toString(to, QStringLiteral("dd/MMM/yyyy"));
}

std::vector<CompanyNode> companyTree()
{
    std::vector<CompanyNode> tree;
    db::Connection& sys = *ctx().gCnSys;
    const db::Recordset companies = sys.query(QStringLiteral("Select * from NewMst order by NewName COLLATE NOCASE"));
    for (size_t i = 0; i < companies.size(); ++i) {
        CompanyNode node;
        node.id = static_cast<int>(companies.field(i, QStringLiteral("NewId")).toInt());
        node.text = companies.field(i, QStringLiteral("NewName")).toString();
        // A company without years still gets its node, with an empty list.
        const db::Recordset years =
            sys.query(QStringLiteral("Select * from OldMst where NewId = ? order by OldFrDt"), {node.id});
        for (size_t y = 0; y < years.size(); ++y)
            node.years.push_back({static_cast<int>(years.field(y, QStringLiteral("OldId")).toInt()),
                                  yearNodeText(years.field(y, QStringLiteral("OldFrDt")).toDate(),
                                               years.field(y, QStringLiteral("OldToDt")).toDate())});
        tree.push_back(std::move(node));
    }
    return tree;
}

// An empty string means the deletion may go ahead.
QString deletionRefusal(const DeletionTarget& target, bool workWindowsOpen)
{
    if (isOpen(target))
        return QStringLiteral("The company / year that is open cannot be deleted.") + kCrLf
               + QStringLiteral("Please log out or open another company first, then delete it.");
    // Without work windows, connections still open on the files are no obstacle:
    // deleteCompanyOrYear closes them itself.
    if (workWindowsOpen) {
        QStringList names = yearFilesOf(target);
        if (!target.yearId)
            names << companyFilesOf(target.companyId);
        if (heldByCompanyConnections(names))
            return QStringLiteral("The files of this company / year are still in use by the opened Window(s)/Report(s).") + kCrLf
                   + QStringLiteral("Please close all these opened Window(s)/Report(s) then delete it.");
    }
    return {};
}

DeletionResult deleteCompanyOrYear(const DeletionTarget& target)
{
    DeletionResult result;
    // The open company is checked again here, so the rule holds even if deletionRefusal was not
    // asked.
    if (isOpen(target) || target.companyId <= 0)
        return result;
    // Not while a restore runs or did not finish; and none begins until the deletion is done.
    const std::shared_ptr<void> hold = holdAgainstRestore();
    if (!hold)
        return result;
    Context& c = ctx();
    QStringList yearFiles;
    QStringList keep;
    try {
        db::Transaction tx(*c.gCnSys);
        // The names must be read before the rows that hold them are deleted.
        yearFiles = yearFilesOf(target);
        if (target.yearId) {
            c.gCnSys->execute(QStringLiteral("Delete from OldMst where NewId = ? And OldId = ?"),
                              {target.companyId, target.yearId});
        } else {
            c.gCnSys->execute(QStringLiteral("Delete from OldMst where NewId = ?"), {target.companyId});
            c.gCnSys->execute(QStringLiteral("Delete from NewMst where NewId = ?"), {target.companyId});
        }
        // Year file names are not unique in every case: a file another year
        // still names holds that year's data.
        for (const QString& name : yearFiles)
            if (!name.isEmpty()
                && !c.gCnSys->query(QStringLiteral("Select OldId from OldMst where UCase(DbName) = UCase(?)"), {name}).empty())
                keep << name;
        // The search for other users of a file ran after the deletes, so it saw only the years
        // that remain.
        tx.commit();
    } catch (...) {
        showStepError(QStringLiteral("Deleting"), currentErrInfo(), QStringLiteral("Informative message"));
        return result;
    }
    // From here the deletion stands; files that cannot be removed are only listed in notDeleted.
    result.deleted = true;

    QStringList names;
    for (const QString& name : yearFiles) {
        // yearFileName joins the two ids without a separator, so company 1 with year 12 and
        // company 11 with year 2 both give T112.sdb.
        if (keep.contains(name))
            result.notDeleted << name + QStringLiteral(" (still the file of another year)");
        else
            names << name;
    }
    // The remaining years of a company still need these files, so they go only with the whole
    // company.
    if (!target.yearId)
        names << companyFilesOf(target.companyId);
    // No company is open on them and no window uses them (see deletionRefusal):
    // the connections left from the last opening let go of the files.
    if (heldByCompanyConnections(names))
        c.closeCompanyConnections();
    for (const QString& name : names)
        removeFromFolder(name, result.notDeleted);
    return result;
}

} // namespace vv::app
