/*
 * Shows which fields and product columns of a chosen entry document are required, lets the user
 * switch each with Y or N, and stores the result. show_ fills two grids through showRows and
 * fillGrid, gridKeyPress changes their cells, and save gathers both with collect and stores them
 * in one call. Between those steps the grids themselves hold the edited data, with the row ids in
 * a column of no width. Save is enabled by a Show and disabled again once a save has succeeded.
 * reset rewrites the customised windows and then shows the chosen document afresh.
 */
#include "settings/frmFormDef.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "platform/db/error.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "utilities/integrity.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vv::settings {

namespace {
// Constructed while the program loads, so the window can be made by its name without other code
// including this class.
const app::RegisterWindow registration(QStringLiteral("frmFormDef"),
                                       [](QWidget* parent) { return new frmFormDef(parent); });

// These texts are the grid's data as well as its display: fillGrid and gridKeyPress write them and
// collect compares with kYes, so all three must use the same constants.
const QString kYes = QStringLiteral("Yes");
const QString kNo = QStringLiteral("No");
const QString kInformation = QStringLiteral("Information message");

// Step "Updating" with description "Locked", number 5 and source "db" gives "(Updating) Locked 5
// db".
QString stepText(const QString& step, const ErrInfo& e)
{
    return QStringLiteral("(") + step + QStringLiteral(") ") + e.description + QStringLiteral(" ")
           + QString::number(e.number) + QStringLiteral(" ") + e.source;
}

void showShowError(const ErrInfo& info)
{
    ui::MsgBox(QStringLiteral("Update customisation settings: ") + info.description + QString::number(info.number)
                   + info.source,
               ui::vbExclamation, QStringLiteral("Informative message"));
}

void showMissingTables()
{
    ui::MsgBox(QStringLiteral("This is a new release of the software: the settings files of this company have to "
                              "be prepared. Please run 'Utilities\\Update Database', then open this window again."),
               ui::vbExclamation, QStringLiteral("Important message"));
}
} // namespace

frmFormDef::frmFormDef(QWidget* parent) : QWidget(parent)
{
    using ui::twipsToPixels;
    setObjectName(QStringLiteral("frmFormDef"));
    setWindowTitle(QStringLiteral("Entry form customisation"));
    setGeometry(twipsToPixels(250), twipsToPixels(300), twipsToPixels(11145), twipsToPixels(6405));

    cboDoc = new QComboBox(this);
    cboDoc->setObjectName(QStringLiteral("cboDoc"));
    cboDoc->addItem(QStringLiteral("Sales Invoice Vevare"), 93);
    cboDoc->addItem(QStringLiteral("Purchase Bill Vevare"), 92);
    cboDoc->addItem(QStringLiteral("Opening Stock Vevare"), 99);
    // QComboBox selects the first item added to an empty list, so the choice is taken back here;
    // show_ relies on -1 to tell that no document was picked.
    cboDoc->setCurrentIndex(-1);
    const auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    cmdShow = button("cmdShow", QStringLiteral("S&how"));
    cmdSave = button("cmdSave", QStringLiteral("&Save"));
    cmdReset = button("cmdReset", QStringLiteral("&Reset"));
    cmdClose = button("cmdClose", QStringLiteral("C&lose"));

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // The loop runs over the addresses of the two member pointers, so one body builds both grids
    // and "grid == &FG" tells which one is being made. The grids have no parent until the page
    // layouts below take them in.
    for (ui::FlexGrid** grid : {&FG, &FGP}) {
        auto* g = new ui::FlexGrid;
        g->setObjectName(grid == &FG ? QStringLiteral("FG") : QStringLiteral("FGP"));
        g->setFixedCols(0);
        g->setCols(ColCount);
        g->setRows(1);
        g->setTextMatrix(0, ColField, grid == &FG ? QStringLiteral("Field Name") : QStringLiteral("Field Nament"));
        g->setTextMatrix(0, ColRequired, QStringLiteral("Required (Y/N)"));
        g->setTextMatrix(0, ColId, QStringLiteral("FormDef2Id"));
        g->setTextMatrix(0, ColBookMark, QStringLiteral("BookMark"));
        g->setTextMatrix(0, ColCaption, QStringLiteral("Caption"));
        // Id and bookmark get width 0: the user doesn't see them, but collect reads the id back
        // from its cell.
        const int widths[ColCount] = {1500, 1500, 0, 0, 3000};
        for (int c = 0; c < ColCount; ++c)
            g->setColWidth(c, widths[c]);
        g->setFixedWidth(twipsToPixels(5000));
        // The grid uses Enter itself, to go down a line in gridKeyPress, so it is marked apart
        // from the window's setEnterAsTab.
        ui::setTag(g, ui::NoEnterTag);
        connect(g, &ui::FlexGrid::keyPress, this, [this, g](int key) { gridKeyPress(g, key); });
        *grid = g;
    }
    auto* page1 = new QWidget;
    (new QVBoxLayout(page1))->addWidget(FG);
    auto* page2 = new QWidget;
    (new QVBoxLayout(page2))->addWidget(FGP);
    SSTab1->addTab(page1, QStringLiteral("Header / Footer fields"));
    SSTab1->addTab(page2, QStringLiteral("Products fields"));

    auto* top = new QHBoxLayout;
    top->addWidget(cboDoc, 1);
    top->addWidget(cmdShow);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdSave, cmdReset, cmdClose})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(SSTab1, 1);
    layout->addLayout(buttons);

    ui::setEnterAsTab(this);
    connect(cmdShow, &QPushButton::clicked, this, [this] { show_(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdReset, &QPushButton::clicked, this, [this] { reset(); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    initialState();
}

// Row 0 holds the headings, so one row means an empty grid. Reset is left alone here and can be
// used without a Show.
void frmFormDef::initialState()
{
    cmdShow->setEnabled(true);
    cmdSave->setEnabled(false);
    SSTab1->setEnabled(false);
    FG->setRows(1);
    FGP->setRows(1);
}

void frmFormDef::show_()
{
    if (cboDoc->currentIndex() < 0) {
        ui::MsgBox(QStringLiteral("Please select any one document then press button 'Show'"), ui::vbOKOnly,
                   QStringLiteral("Please select document"));
        return;
    }
    SSTab1->setEnabled(true);
    cmdSave->setEnabled(true);
    showRows();
}

void frmFormDef::showRows()
{
    FG->setRows(1);
    FGP->setRows(1);
    // Both flags start as "nothing to store" and change only after their own read, so a show that
    // stops at missing tables leaves save with no rows to collect from the unread grid.
    m_noFields = true;
    m_noColumns = true;
    if (!ctx().gCnSet)
        return;
    db::Connection& set = *ctx().gCnSet;
    // Each step of the show that fails says so and the show goes on with the
    // next one; only missing customisation tables stop it.
    const auto step = [](auto&& read) {
        try {
            read();
        } catch (const db::Error& e) {
            if (e.isMissingTable())
                return false;
            showShowError(errInfo(e));
        } catch (...) {
            showShowError(currentErrInfo());
        }
        return true;
    };
    // When this read fails for a reason other than a missing table, the error is shown, def stays
    // 0 and the two reads below run with 0.
    qint64 def = 0;
    if (!step([&] { def = customisationOf(set, cboDoc->currentData().toInt()); }))
        return showMissingTables();
    CustomisationSet fields;
    if (!step([&] { fields = readCustomisationFields(set, def); }))
        return showMissingTables();
    m_noFields = fields.none;
    fillGrid(FG, fields.rows);
    CustomisationSet columns;
    if (!step([&] { columns = readCustomisationColumns(set, def); }))
        return showMissingTables();
    m_noColumns = columns.none;
    fillGrid(FGP, columns.rows);
}

void frmFormDef::fillGrid(ui::FlexGrid* grid, const std::vector<CustomisationRow>& rows)
{
    // Three rows give a grid of four lines: the heading at 0 and the data at 1 to 3. With no rows
    // just the heading stays and no cell is made current.
    grid->setRows(1 + static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        const CustomisationRow& row = rows[i];
        grid->setTextMatrix(r, ColField, row.caption);
        // 0 shows No and 1 shows Yes. Another value leaves the cell empty, and collect takes an
        // empty cell as not required.
        grid->setTextMatrix(r, ColRequired, row.required == 0 ? kNo : row.required == 1 ? kYes : QString());
        grid->setTextMatrix(r, ColId, QString::number(row.formDef2Id));
        grid->setTextMatrix(r, ColBookMark, QString::number(r));
        grid->setTextMatrix(r, ColCaption, row.caption);
    }
    if (!rows.empty())
        grid->setCurrentCell(1, ColRequired);
}

// Handles the typed keys of both grids; a grid with only its heading ignores them. Y and N work in
// either case and replace the cell at once, but nothing reaches the database before save.
void frmFormDef::gridKeyPress(ui::FlexGrid* grid, int key)
{
    if (grid->rows() <= 1)
        return;
    // Enter moves on to the next line; the cursor keys move the grid themselves.
    if (key == ui::KeyAsciiEnter) {
        grid->moveDown();
        return;
    }
    // Keys on the field name are dropped without a word, while a wrong key in another column
    // brings the message below.
    const int col = grid->col();
    if (col == ColField)
        return;
    if (col == ColRequired && (key == 'y' || key == 'Y')) {
        grid->setTextMatrix(grid->row(), col, kYes);
        return;
    }
    if (col == ColRequired && (key == 'n' || key == 'N')) {
        grid->setTextMatrix(grid->row(), col, kNo);
        return;
    }
    ui::MsgBox(QStringLiteral("Please press either 'Y' or 'N'"), ui::vbOKOnly, QStringLiteral("Wrong key pressed"));
}

// Appends to flags instead of replacing them, so save can call it for each grid in turn. Starts at
// 1 to pass over the heading.
void frmFormDef::collect(ui::FlexGrid* grid, std::vector<RequiredFlag>& flags) const
{
    for (int r = 1; r < grid->rows(); ++r)
        flags.push_back({grid->textMatrix(r, ColId).toLongLong(), grid->textMatrix(r, ColRequired) == kYes});
}

bool frmFormDef::save()
{
    if (!ctx().gCnSet)
        return false;
    // Both grids go into one list and one store call, and a grid whose read found nothing of its
    // own is left out. If storing throws, the grids and the Save button stay as they are, so the
    // user can try again.
    std::vector<RequiredFlag> flags;
    if (!m_noFields)
        collect(FG, flags);
    if (!m_noColumns)
        collect(FGP, flags);
    try {
        storeRequired(*ctx().gCnSet, flags);
    } catch (...) {
        showStepError(QStringLiteral("Saving"), currentErrInfo());
        return false;
    }
    ui::MsgBox(QStringLiteral("Saved new settings"), ui::vbOKOnly, QStringLiteral("Setting Saved"));
    initialState();
    return true;
}

void frmFormDef::reset()
{
    if (!ctx().gCnSet)
        return;
    TrappedSteps step(
        [](const ErrInfo& e) { ui::MsgBox(stepText(QStringLiteral("Updating"), e), ui::vbOKOnly, kInformation); });
    writeCustomisedWindows(*ctx().gCnSet, ctx().gNewId, step);
    // The try stands inside the loop, so a window that fails is reported and the next ones are
    // still updated.
    for (const CustomisedWindow& w : kCustomisedWindows) {
        try {
            utilities::UpdCustomisation(static_cast<int>(w.formDef1Id));
        } catch (...) {
            ui::MsgBox(stepText(QStringLiteral("Updating customisation-1"), currentErrInfo()), ui::vbOKOnly,
                       kInformation);
        }
    }
    // Reads the rows again so the grids don't keep values from before the reset. With no document
    // chosen, show_ asks for one instead.
    show_();
    ui::MsgBox(QStringLiteral("Reset completed."), ui::vbOKOnly, kInformation);
}

} // namespace vv::settings
