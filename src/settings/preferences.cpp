/*
 * Reads and writes company preferences across two databases: the option strings through the system
 * connection, the printer settings and heading lines through the settings connection. The two
 * store functions commit separately, so one can succeed while the other fails. Both readers take
 * the row with the lowest id when a company has several.
 */
#include "settings/preferences.h"

#include "platform/db/error.h"
#include "platform/db/nextid.h"
#include "platform/db/transaction.h"

namespace vv::settings {


std::optional<PrintSettings> readPrintSettings(db::Connection& cnSet, int companyId)
{
    const db::Recordset rs = cnSet.query(
        QStringLiteral("Select PrintName, LocFldr from PrintSet where NewId = ? order by PrintSetId"), {companyId});
    if (rs.empty())
        return std::nullopt;
    return PrintSettings{rs[QStringLiteral("PrintName")].toString(), rs[QStringLiteral("LocFldr")].toString()};
}

HeadingLines readHeadingLines(db::Connection& cnSet, int companyId, int docId)
{
    HeadingLines lines;
    const db::Recordset rs = cnSet.query(
        QStringLiteral("Select Line1, Line2, Line3, Line4, Line5 from RptHead where NewId = ? And DocId = ? "
                       "order by RptHeadId"),
        {companyId, docId});
    // The index i picks a column of the first row, so the Select must list Line1 to Line5 in
    // order.
    if (!rs.empty())
        for (int i = 0; i < 5; ++i)
            lines[static_cast<size_t>(i)] = rs[i].toString();
    return lines;
}

void storeCompanyOptions(db::Connection& cnSys, int companyId, const CompanyOptions& options)
{
    // Opened before the read, so that reading the stored company type and writing it back belong
    // to one transaction.
    db::Transaction tx(cnSys);
    const db::Recordset rs =
        cnSys.query(QStringLiteral("Select NewRes1 from NewMst where NewId = ?"), {companyId});
    if (rs.empty())
        throw db::Error(db::Error::Kind::Other, 3021,
                        QStringLiteral("The requested company information can not be retrieved."));
    CompanyOptions stored = options;
    // The company type belongs to the company's own editing.
    stored.companyType = parseCompanyOptions(rs[0].toString(), QString()).companyType;
    cnSys.execute(QStringLiteral("Update NewMst set NewRes1 = ?, NewRes2 = ? where NewId = ?"),
                  {buildNewRes1(stored), buildNewRes2(stored), companyId});
    tx.commit();
}

void storePrintSettings(db::Connection& cnSet, int companyId, const PrintSettings& print,
                        const std::map<int, HeadingLines>& headings)
{
    db::Transaction tx(cnSet);
    // A count of 0 is taken to mean that the company has no row yet, and one is then added.
    if (cnSet.execute(QStringLiteral("Update PrintSet set PrintName = ?, LocFldr = ?, PrintExt1 = ? where NewId = ?"),
                      {print.printName, print.locFldr, QString(), companyId})
        == 0)
        cnSet.execute(QStringLiteral("Insert into PrintSet (PrintSetId, NewId, PrintName, LocFldr, PrintExt1) "
                                     "values (?, ?, ?, ?, ?)"),
                      {db::nextId(cnSet, QStringLiteral("PrintSet"), QStringLiteral("PrintSetId")), companyId,
                       print.printName, print.locFldr, QString()});

    // Kinds that are not in the map keep their rows as they are.
    for (const auto& [docId, lines] : headings) {
        // Kept apart from the keys because the two statements order them differently: the update
        // wants the lines before the keys, the insert wants them after.
        db::Params values;
        for (const QString& line : lines)
            values.emplace_back(line.left(kHeadingLineLength));
        db::Params update = values;
        update.emplace_back(companyId);
        update.emplace_back(docId);
        if (cnSet.execute(QStringLiteral("Update RptHead set Line1 = ?, Line2 = ?, Line3 = ?, Line4 = ?, Line5 = ? "
                                         "where NewId = ? And DocId = ?"),
                          update)
            > 0)
            continue;
        // The id is fetched anew for each added row, after the previous insert. With a largest id
        // of 7, two new kinds get 8 and 9.
        db::Params insert{db::nextId(cnSet, QStringLiteral("RptHead"), QStringLiteral("RptHeadId")), companyId, docId};
        insert.insert(insert.end(), values.begin(), values.end());
        cnSet.execute(QStringLiteral("Insert into RptHead (RptHeadId, NewId, DocId, Line1, Line2, Line3, Line4, Line5) "
                                     "values (?, ?, ?, ?, ?, ?, ?, ?)"),
                      insert);
    }
    tx.commit();
}

} // namespace vv::settings
