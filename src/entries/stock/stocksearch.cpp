/*
 * Lists the stock vouchers of one kind for the open company and year and hands the chosen SF1Id
 * back. stockSearchRows reads the rows, StockSearchDialog turns each one into column texts for the
 * shared dialog base, and the two windows at the end choose how the date column sorts. gDocId is
 * read when the rows are queried and, in frmSearchStk, again on accept, so it has to keep the kind
 * while the dialog is open.
 */
#include "entries/stock/stocksearch.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "platform/db/connection.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/reportlist.h"

#include <QPushButton>

namespace vv::entries::stock {

std::vector<DocSearchRow> stockSearchRows(db::Connection& year, const DocSearchScope& scope)
{
    // In SQL a null operand makes the whole || result null, so without coalesce a voucher lacking
    // a prefix would show no number at all.
    std::vector<DocSearchRow> rows;
    // The shown number is put together by SQLite, one text per row.
    year.forEach(QStringLiteral("Select SF1Id, coalesce(DocPrefix, '') || '  ' || coalesce(DocNo, ''), DocDate "
                                "from SF1 where DocId = ? and NewId = ? and OldId = ? order by SF1Id"),
                 {scope.docId, scope.companyId, scope.yearId},
                 [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                     DocSearchRow row;
                     row.id = r[0].toInt();
                     row.docNo = r[1].toString();
                     row.docDate = r[2].toDate();
                     rows.push_back(std::move(row));
                     return true;
                 });
    return rows;
}

StockSearchDialog::StockSearchDialog(QWidget* parent, const char* name, bool dateSortsByDay)
    : SingleDocSearchDialog(parent, name, {3800, 1500, 4755, 6060}), m_byDay(dateSortsByDay)
{
    setWindowTitle(QStringLiteral("Search for Stock"));
    emptyText = QStringLiteral("There is no Stock Information.");
    lvwDoc->addColumn(QStringLiteral("Doc No"), 2500);
    lvwDoc->addColumn(QStringLiteral("Doc Date"), 1500);
    lvwDoc->addColumn(QStringLiteral("Doc Id"), 0);
    if (dateSortsByDay)
        lvwDoc->addColumn(QStringLiteral("DocDate"), 0);
    setColumns(ColDocDate, dateSortsByDay ? ColSortDate : ColDocDate, ColSF1Id);
    // OK is the default button: Enter picks, on a button it presses that one.
    cmdOk->setDefault(true);
    ui::setKeyPreview(
        this,
        [this](QWidget* active, int& key) {
            if (!ui::isEnterKey(key))
                return;
            key = 0;
            auto* button = qobject_cast<QPushButton*>(active);
            QPushButton* pressed = button ? button : cmdOk;
            // The click is queued, so it runs from the event loop once this key handler has
            // returned.
            if (pressed->isEnabled())
                QMetaObject::invokeMethod(pressed, &QPushButton::click, Qt::QueuedConnection);
        },
        [](QWidget* active, int& key, Qt::KeyboardModifiers) { ui::EnterToTabDn(active, key); });
}

std::vector<DocSearchRow> StockSearchDialog::query()
{
    const Context& c = ctx();
    if (!c.gCnYear)
        return {};
    return stockSearchRows(*c.gCnYear, {c.gNewId, c.gYearId, c.gDocId});
}

QStringList StockSearchDialog::texts(const DocSearchRow& r) const
{
    QStringList t{r.docNo, docDateShown(r.docDate), QString::number(r.id)};
    // The key fills the hidden fourth column, which the constructor adds under the same flag; the
    // two tests must agree or texts and columns no longer match.
    if (m_byDay)
        t << docDateKey(r.docDate);
    return t;
}

frmSearchStk::frmSearchStk(QWidget* parent) : StockSearchDialog(parent, "frmSearchStk", false) {}

void frmSearchStk::accept()
{
    if (!okButton()->isEnabled())
        return;
    const int kind = ctx().gDocId;
    const QString caller = kind == 82 ? QStringLiteral("FrmShortStk")
                           : kind == 83 ? QStringLiteral("FrmExcsStk")
                                        : QString();
    // The caller is the window that opened the dialog, or the one shown by that name.
    QWidget* w = parentWidget() && parentWidget()->objectName() == caller ? parentWidget()
                 : caller.isEmpty() ? nullptr
                                    : app::WindowRegistry::instance().shared(caller);
    // The id is written before the base accept runs, so the caller's lngSF1Id is already set when
    // the dialog reports its result.
    if (w)
        w->setProperty("lngSF1Id", choice());
    SingleDocSearchDialog::accept();
}

frmSrchStkPhrm::frmSrchStkPhrm(QWidget* parent) : StockSearchDialog(parent, "frmSrchStkPhrm", true) {}

} // namespace vv::entries::stock
