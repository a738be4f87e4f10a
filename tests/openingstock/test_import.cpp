// Opening stock from the workbook: the rows read and checked whole before
// any master row is added, the masters in one transaction, and the grid
// replaced only then; a BIFF and an Office Open XML workbook under the same
// name give the same rows; the window's checks of the range.

#include "window_fixture.h"

#include "entries/openingstock/workbookimport.h"
#include "platform/files/workbook.h"

#include <QFile>
#include <variant>
#include <xlsxwriter.h>
#include <zip.h>

namespace vv::test {
namespace {

namespace op = entries::openingstock;

const QString kLong = QString("LONG NAME ").repeated(9) + "TONIC";  // 95 characters

QString fixture(const QString& name) { return QStringLiteral(VEVARE_WORKBOOKS "/") + name; }
// Sheets saved by a desktop spreadsheet program (the shared fixtures).
QString sharedFixture(const QString& name) { return QStringLiteral(VEVARE_SHARED_WORKBOOKS "/") + name; }

// The cells of opening.xls rows 2 to 4 (see make_xls.py), as Office Open XML.
void writeOoxml(const QString& path)
{
    using Cell = std::variant<QString, double, QDate>;
    const std::vector<std::vector<Cell>> rows{
        {QString("PA5"), QString("PARA 500"), QString("P1"), QDate(2026, 3, 31), 5.0, QString("Str"), 10.0, 11.0,
         12.0, 15.0, QString("vat"), 4.0, 0.0, QString("Analgesics"), QString("Medicines")},
        {QString("X1"), kLong, QString("B9"), QString(), 2.0, QString("Bottle"), 3.0, 0.0, 0.0, 0.0, QString("GST"),
         0.0, 0.0, QString("Syrups"), QString("Medicines")},
        {QString("ZZ"), QString("batched caps"), QString("b1"), QDate(2026, 6, 30), 1.0, QString("Box"), 20.0, 0.0,
         0.0, 30.0, QString("CST"), 2.0, 1.5, QString("Capsules"), QString("Medicines")},
    };
    lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    lxw_format* date = workbook_add_format(wb);
    format_set_num_format(date, "dd/mmm/yyyy");
    worksheet_write_string(ws, 0, 0, "Code", nullptr);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const auto row = lxw_row_t(r + 1);
            const auto col = lxw_col_t(c);
            if (const auto* s = std::get_if<QString>(&rows[r][c])) {
                if (!s->isEmpty())
                    worksheet_write_string(ws, row, col, s->toUtf8().constData(), nullptr);
            } else if (const auto* d = std::get_if<double>(&rows[r][c])) {
                worksheet_write_number(ws, row, col, *d, nullptr);
            } else {
                const QDate q = std::get<QDate>(rows[r][c]);
                lxw_datetime dt{q.year(), q.month(), q.day(), 0, 0, 0};
                worksheet_write_datetime(ws, row, col, &dt, date);
            }
        }
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
}

class ImportTest : public OpStkWindowTest {
protected:
    op::ImportResult import(const QString& path, int from, int to)
    {
        const Context& c = ctx();
        return op::importWorkbook(path, from, to, {1, 1, 1, -1}, *c.gCnMst, *c.gCnYear, c.gCnSys.get());
    }
    static QStringList rowsOf(const op::ImportResult& r)
    {
        QStringList out;
        for (const op::ImportedRow& x : r.rows)
            out << QStringList{x.code, x.name.left(12), x.batchNo, x.expiry, QString::number(x.qty), x.unitName,
                               QString::number(x.unitId), QString::number(x.rate), QString::number(x.rate1),
                               QString::number(x.rate2), QString::number(x.mrp), x.taxText,
                               QString::number(x.taxCode), QString::number(x.taxRate), QString::number(x.taxVal),
                               QString::number(x.prdId), QString::number(x.batchId)}
                       .join('|');
        return out;
    }
    static QStringList mastersCount()
    {
        QStringList out;
        for (const char* t : {"PrdGrpMn", "PrdGrpMst", "UnitMst", "PrdMst", "PrdMst1", "PrdMst2", "PrdMst3"})
            out << dumpRows(mst(), QStringLiteral("Select Count(*) from ") + QLatin1String(t));
        return out;
    }
};

TEST_F(ImportTest, RowsOfAWorkbookWithTheirMasters)
{
    const op::ImportResult r = import(fixture("opening.xls"), 2, 4);
    ASSERT_TRUE(r.imported) << r.message.toStdString();
    EXPECT_TRUE(r.message.isEmpty());
    // "vat" is VATE; GST no tax type; a tax value of 0 on 5 × 10 at 4 % is 2.00;
    // an existing product by its name and its stored batch B1 (7) by number and day.
    EXPECT_EQ(rowsOf(r), (QStringList{"PA5|PARA 500|P1|31/Mar/2026|5|Str|1|10|11|12|15|vat|1|4|2|504|0",
                                      "X1|LONG NAME LO|B9||2|Bottle|3|3|0|0|0||0|0|0|505|0",
                                      "ZZ|batched caps|b1|30/Jun/2026|1|Box|2|20|0|0|30|CST|2|2|1.5|503|7"}));
    EXPECT_EQ(dumpRows(mst(), "Select PrdGrpMnId, NewId, PrdGrpMnName, UserId from PrdGrpMn"),
              QStringList{"1|1|Medicines|-1"});
    EXPECT_EQ(dumpRows(mst(), "Select PrdGrpName, PrdGrpMnId from PrdGrpMst order by PrdGrpId"),
              (QStringList{"Analgesics|1", "Syrups|1", "Capsules|1"}));
    EXPECT_EQ(dumpRows(mst(), "Select UnitId, UnitName, UnitSName from UnitMst where UnitId = 3"),
              QStringList{"3|Bottle|Bottle"});
    // The 95 characters in pieces of 40, 40 and 15; the name whole.
    EXPECT_EQ(dumpRows(mst(), "Select length(PrdName), PrdCode, PrdType, PrdGrpId, PrdUnit1Id, PrdNoCtrl, "
                              "PrdId1 > 0, PrdId2 > 0, PrdId3 > 0, PrdId4, PrdId5 from PrdMst where PrdId = 505"),
              QStringList{"95|X1|3|2|3|0|1|1|1|0|0"});
    EXPECT_EQ(dumpRows(mst(), "Select length(PrdName3) from PrdMst3"), QStringList{"15"});
}

// Formula cells and a date typed as text, saved by a spreadsheet program.
// The Office Open XML file keeps each formula's computed value: the rows come
// in with those values, and the expiry typed as text is read as the clerk's
// typed date. The BIFF file keeps no value the reader can give for a formula:
// the import stops at the first such cell, naming the sheet and the cell and
// saying how to save the sheet, and adds nothing.
TEST_F(ImportTest, FormulaCellsComeInByTheirValuesOrAreRefusedNeverAsZero)
{
    const QStringList before = mastersCount();
    const op::ImportResult biff = import(sharedFixture("opening-formulas.xls"), 2, 4);
    EXPECT_FALSE(biff.imported);
    EXPECT_EQ(biff.message, "Sheet 'Stock', cell E3 gives no value for Product - FORMULA QTY (row 3). A formula's "
                            "result is not kept in this file: save the sheet with its values (copy it and paste the "
                            "values only, or save it as .xlsx) and import again.");
    EXPECT_TRUE(biff.rows.empty());
    EXPECT_EQ(mastersCount(), before);

    const op::ImportResult xml = import(sharedFixture("opening-formulas.xlsx"), 2, 4);
    ASSERT_TRUE(xml.imported) << xml.message.toStdString();
    ASSERT_EQ(xml.rows.size(), 3u);
    const auto figures = [](const op::ImportedRow& x) {
        return QStringList{x.code, x.expiry, QString::number(x.qty), QString::number(x.rate)}.join('|');
    };
    EXPECT_EQ(figures(xml.rows[0]), "PA5|31/Mar/2027|5|10");
    EXPECT_EQ(figures(xml.rows[1]), "FM1|30/Jun/2027|6|7.5");
    EXPECT_EQ(figures(xml.rows[2]), "TX1|31/Aug/2027|2|1.1");
    const files::Workbook wb = files::Workbook::open(sharedFixture("opening-formulas.xlsx"));
    EXPECT_EQ(wb.sheetName(), "Stock");
    EXPECT_EQ(wb.type("E3"), files::CellType::Number);
    EXPECT_EQ(wb.type("D4"), files::CellType::Text);
}

// A formula whose kept value is empty or blank, as libraries that never compute
// the sheet write it (<f>2*3</f><v></v>), is a formula without a value: refused,
// never read as 0. A text formula whose result is empty stays an empty text.
TEST_F(ImportTest, AFormulaWithAnEmptyKeptValueIsRefused)
{
    // Empty, or a blank: no value either way.
    for (const char* kept : {"<v></v>", "<v> </v>"}) {
        SCOPED_TRACE(kept);
        const QString path = folder->file("uncomputed.xlsx");
        lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
        lxw_worksheet* ws = workbook_add_worksheet(wb, "Stock");
        const char* row[] = {"U1", "UNCOMPUTED QTY", "B1", "31/08/2027", "", "Str", "", "", "", "", "", "", "", "Misc", "Medicines"};
        for (lxw_row_t r : {1u, 2u})
            for (int col = 0; col < 15; ++col)
                if (col == 6 || (col == 4 && r == 1u))
                    worksheet_write_number(ws, r, lxw_col_t(col), 1, nullptr);
                else if (*row[col])
                    worksheet_write_string(ws, r, lxw_col_t(col), row[col], nullptr);
        worksheet_write_formula_num(ws, 2, 4, "=2*3", nullptr, 6);      // E3
        worksheet_write_formula_str(ws, 2, 7, "=\"\"", nullptr, "x");   // H3
        ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
        // Empty the two kept values in the sheet's own XML.
        int err = 0;
        zip_t* z = zip_open(QFile::encodeName(path).constData(), 0, &err);
        ASSERT_NE(z, nullptr);
        zip_stat_t st;
        ASSERT_EQ(zip_stat(z, "xl/worksheets/sheet1.xml", 0, &st), 0);
        QByteArray xml(qsizetype(st.size), '\0');
        zip_file_t* f = zip_fopen(z, "xl/worksheets/sheet1.xml", 0);
        ASSERT_EQ(zip_fread(f, xml.data(), st.size), zip_int64_t(st.size));
        zip_fclose(f);
        ASSERT_TRUE(xml.contains("<v>6</v>") && xml.contains("<v>x</v>"));
        xml.replace("<v>6</v>", kept).replace("<v>x</v>", "<v></v>");
        zip_source_t* src = zip_source_buffer(z, xml.constData(), zip_uint64_t(xml.size()), 0);
        ASSERT_GE(zip_file_add(z, "xl/worksheets/sheet1.xml", src, ZIP_FL_OVERWRITE), 0);
        ASSERT_EQ(zip_close(z), 0);

        const files::Workbook read = files::Workbook::open(path);
        EXPECT_EQ(read.type("E3"), files::CellType::NoValue);
        EXPECT_EQ(read.type("H3"), files::CellType::Empty);
        const QStringList before = mastersCount();
        const op::ImportResult r = import(path, 2, 3);
        EXPECT_FALSE(r.imported);
        EXPECT_EQ(r.message, "Sheet 'Stock', cell E3 gives no value for Product - UNCOMPUTED QTY (row 3). A formula's "
                             "result is not kept in this file: save the sheet with its values (copy it and paste the "
                             "values only, or save it as .xlsx) and import again.");
        EXPECT_EQ(mastersCount(), before);
    }
}

// An expiry typed as text in the forms a clerk types a date, or as a month
// and year (good to the month's end); a day the month does not have still stops.
TEST_F(ImportTest, AnExpiryTypedAsTextIsReadAsATypedDate)
{
    struct Case {
        const char* typed;
        const char* expiry;  // empty: the import stops
    };
    const Case cases[] = {{"31/08/2027", "31/Aug/2027"}, {"31.08.2027", "31/Aug/2027"}, {"31 Aug 2027", "31/Aug/2027"},
                          {"31-aug-2027", "31/Aug/2027"}, {"08/2027", "31/Aug/2027"},   {"Feb/2028", "29/Feb/2028"},
                          {"feb 2027", "28/Feb/2027"},    {"31/02/2027", ""},           {"13/2027", ""},
                          {"Aug", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString path = folder->file("typed.xlsx");
        lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
        lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
        const char* row[] = {"T1", "TYPED EXPIRY", "B1", c.typed, "", "Str", "", "", "", "", "", "", "", "Misc", "Medicines"};
        // Two rows alike (a range is at least two rows).
        for (lxw_row_t r : {1u, 2u})
            for (int col = 0; col < 15; ++col)
                if (col == 4 || col == 6)
                    worksheet_write_number(ws, r, lxw_col_t(col), 1, nullptr);
                else
                    worksheet_write_string(ws, r, lxw_col_t(col), row[col], nullptr);
        ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
        const op::ImportResult r = import(path, 2, 3);
        if (*c.expiry) {
            ASSERT_TRUE(r.imported) << r.message.toStdString();
            EXPECT_EQ(r.rows.front().expiry, c.expiry);
        } else {
            EXPECT_FALSE(r.imported);
            EXPECT_EQ(r.message, "Please provide Expiry Date for Product - TYPED EXPIRY (row 2)");
        }
    }
}

TEST_F(ImportTest, BiffAndOfficeOpenXmlUnderTheSameNameGiveTheSameRows)
{
    const QString path = folder->file("OpeningStock.xls");
    writeOoxml(path);
    const op::ImportResult xml = import(path, 2, 4);
    ASSERT_TRUE(xml.imported) << xml.message.toStdString();
    const op::ImportResult biff = import(fixture("opening.xls"), 2, 4);
    EXPECT_EQ(rowsOf(xml), rowsOf(biff));
    // The second import found every master the first added.
    EXPECT_EQ(dumpRows(mst(), "Select Count(*) from PrdMst"), QStringList{"5"});
    // Cells as text: numbers plain, dates dd/MMM/yyyy.
    const files::Workbook wb = files::Workbook::open(path);
    EXPECT_EQ(wb.cell("D2"), "31/Mar/2026");
    EXPECT_EQ(wb.cell("M4"), "1.5");
    EXPECT_EQ(wb.cell("E2"), "5");
    EXPECT_EQ(wb.cell("D3"), "");
}

TEST_F(ImportTest, ABadRowStopsTheImportBeforeAnyMasterRow)
{
    struct Case {
        const char* file;
        int from, to;
        QString message;
    };
    const std::vector<Case> cases{
        {"tenrows.xls", 1, 10, "Please Unit for Product - ITEM 07 (row 7)"},
        {"opening.xls", 2, 5, "Please Unit for Product - NO UNIT (row 5)"},
        {"opening.xls", 6, 7, "Please provide a number in column E for Product - BAD FIGURE (row 6)"},
        {"opening.xls", 7, 8, "Please provide Expiry Date for Product - BAD EXPIRY (row 7)"},
        {"opening.xls", 8, 9, "Please provide Main Group for Product -  (row 8)"},
        {"opening.xls", 5, 5, "There is no record to import"},
        {"missing.xls", 1, 2, "File 'OpeningStock.xls' not found in the Selected path."},
    };
    const QStringList before = mastersCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        const op::ImportResult r = import(fixture(c.file), c.from, c.to);
        EXPECT_FALSE(r.imported);
        EXPECT_TRUE(r.rows.empty());
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(mastersCount(), before);
    }
}

TEST_F(ImportTest, TheWindowImportsSavesAndShowsTheSameFigures)
{
    FrmOpStkPhrm& w = open();
    // The range checked first, the grid untouched; an import ending with any
    // later message fixes the cost centre all the same.
    typeCell(w, 1, Col::ColPrdCode, "lt");
    ASSERT_TRUE(w.CboCost->isEnabled());
    struct Range {
        const char *from, *to;
        QString message;
        bool costFixed;
    };
    for (const Range& r : {Range{"0", "4", "Please provide From recod to To record", false},
                           Range{"x", "4", "Please provide From recod to To record", false},
                           Range{"2", "4", "File 'OpeningStock.xls' not found in the Selected path.", true}}) {
        w.TxtFrom->setText(r.from);
        w.TxtTo->setText(r.to);
        scripted().expect(r.message);
        QTest::mouseClick(w.cmdExcel, Qt::LeftButton);
        scripted().verify();
        EXPECT_EQ(w.Fg->textMatrix(1, Col::ColPrdId), "501");
        EXPECT_EQ(w.CboCost->isEnabled(), !r.costFixed) << r.message.toStdString();
    }
    // Row 7 of 10 without a unit: the typed line stays.
    ASSERT_TRUE(QFile::copy(fixture("tenrows.xls"), folder->file("OpeningStock.xls")));
    w.TxtFrom->setText("1");
    w.TxtTo->setText("10");
    scripted().expect("Please Unit for Product - ITEM 07 (row 7)");
    QTest::mouseClick(w.cmdExcel, Qt::LeftButton);
    scripted().verify();
    EXPECT_EQ(w.Fg->rows(), 3);
    EXPECT_EQ(w.Fg->textMatrix(1, Col::ColPrdId), "501");

    QFile::remove(folder->file("OpeningStock.xls"));
    ASSERT_TRUE(QFile::copy(fixture("opening.xls"), folder->file("OpeningStock.xls")));
    w.TxtFrom->setText("2");
    w.TxtTo->setText("4");
    QTest::mouseClick(w.cmdExcel, Qt::LeftButton);
    ASSERT_EQ(w.Fg->rows(), 5);
    EXPECT_EQ(row(w, 1, {Col::ColSr, Col::ColPrdCode, Col::ColPrdName, Col::ColExpDate, Col::ColQty, Col::ColTaxType,
                         Col::ColTaxVal, Col::ColValue, Col::ColOpStkId}),
              (QStringList{"1", "PA5", "PARA 500", "31/Mar/2026", "5.00", "vat", "2.00", "52.00", ""}));
    EXPECT_EQ(w.Fg->textMatrix(4, Col::ColSr), "4");
    EXPECT_EQ(w.lblTotQty->text(), "8.00");
    EXPECT_EQ(w.LblTotAmt->text(), "79.50");  // 52.00 + 6.00 + 21.50
    EXPECT_FALSE(w.CboCost->isEnabled());
    EXPECT_FALSE(w.button(FrmOpStkPhrm::CmdEdit)->isEnabled());

    w.CboGdn->setCurrentIndex(w.CboGdn->findText("Main"));
    ASSERT_TRUE(w.CboGdn_Validate());
    scripted().expect("Records Saved.");
    press(w, Qt::Key_F6);
    scripted().verify();
    EXPECT_EQ(rows("Select PrdId, PrdExt1, PrdExt2, Qty, Rate, TaxType, TaxVal, GdnId, CostId from OpStk "
                   "order by OpStkId"),
              (QStringList{"504|P1|31/Mar/2026|5|10|1|2|1|2", "505|B9||2|3|0|0|1|2",
                           "503|b1|30/Jun/2026|1|20|2|1.5|1|2"}));
    choose(w, "Branch", "Main");
    QTest::mouseClick(w.CmdShow, Qt::LeftButton);
    EXPECT_EQ(row(w, 1, {Col::ColPrdCode, Col::ColQty, Col::ColTaxType, Col::ColTaxVal, Col::ColValue}),
              (QStringList{"PA5", "5.00", "VATE", "2.00", "52.00"}));
    EXPECT_EQ(w.lblTotQty->text(), "8.00");
    EXPECT_EQ(w.LblTotAmt->text(), "79.50");
}

} // namespace
} // namespace vv::test
