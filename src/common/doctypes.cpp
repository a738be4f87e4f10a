#include "common/doctypes.h"

#include "common/context.h"
#include "common/liberrors.h"
#include "common/steps.h"

#include <QHash>
#include <initializer_list>

namespace vv {

namespace {
const QHash<int, QString>& typeCodes()
{
    static const QHash<int, QString> codes = [] {
        QHash<int, QString> m;
        auto put = [&](const char* code, std::initializer_list<int> kinds) {
            for (int k : kinds)
                m.insert(k, QString::fromLatin1(code));
        };
        put("OPBL", {-1});
        put("PURC", {1, 6, 8, 13, 86, 92, 107, 109, 111, 113, 115, 117, 119, 121, 123, 134, 150, 151, 170, 225});
        put("SALE", {2, 5, 7, 14, 87, 93, 104, 105, 106, 108, 110, 112, 114, 116, 118, 120, 122, 124, 135, 141,
                     146, 148, 161, 162, 163, 165, 210, 224});
        put("MRNS", {3, 9, 78, 88, 94, 125, 126, 127, 132, 166, 167, 168, 169, 172, 199});
        put("DLCH", {4, 10, 79, 89, 95, 128, 129, 130, 131, 133, 149, 152, 156, 157, 158, 159, 171, 173});
        put("SLRT", {11, 80, 90, 96, 142});
        put("PRRT", {12, 81, 91, 97});
        put("RCPT", {15, 67, 136, 160, 175});
        put("PMNT", {16, 68});
        put("EXSTK", {52, 83, 101, 103});
        put("SHSTK", {53, 82, 100, 102});
        put("CSDP", {62});
        put("CSWT", {63});
        put("JV", {64, 69, 138, 139});
        put("DRNT", {65, 70, 137, 154});
        put("CRNT", {66, 71});
        put("GDM", {72, 73});
        put("BILL", {75, 76});
        put("QTN", {77});
        put("OPSTK", {84, 85, 98, 99, 202});
        put("OPD", {140});
        put("MCONV", {200, 201});
        put("TRANS", {183, 184, 204, 205});
        put("PATTI", {220});
        put("TR-6", {176});
        put("TROut", {191, 193});
        put("TRIn", {192, 194});
        return m;
    }();
    return codes;
}
} // namespace

QString GetDocType(int kind) { return typeCodes().value(kind); }

void CollectDocIds()
{
    Context& c = ctx();
    c.gInDocIds.clear();
    c.gOutDocIds.clear();
    // Each step that fails says so and the next one runs; rows that were
    // never read fail the steps that use them.
    TrappedSteps step([](const ErrInfo& e) { showStepError(QStringLiteral("Collecting DocIds"), e); });
    StepRows rs;
    step([&] {
        if (!c.gCnDatSet)
            throw closedObjectError();
        rs.open(c.gCnDatSet->query(QStringLiteral(
            "Select * from DocIdDef where Trim(Ucase(DocStkType)) = 'OUT' Or Trim(Ucase(DocStkType)) = 'IN'")));
    });
    QString in, out;
    step([&] {
        const db::Recordset& rows = rs.rows();
        for (size_t i = 0; i < rows.size(); ++i) {
            const QString dir = rows.field(i, QStringLiteral("DocStkType")).toString().trimmed().toUpper();
            const QString kind = QString::number(rows.field(i, QStringLiteral("DocId")).toInt());
            if (dir == QLatin1String("OUT"))
                out += u',' + kind;
            else if (dir == QLatin1String("IN"))
                in += u',' + kind;
        }
    });
    step([&] { rs.close(); });
    c.gInDocIds = in.mid(1);
    c.gOutDocIds = out.mid(1);
}

} // namespace vv
