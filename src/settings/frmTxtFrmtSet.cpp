/*
 * Shows a window with two halves that work apart. The upper half browses: picking a form in the
 * list looks up its document kind, fills the combo box with that kind's formats and shows the
 * stored text format with its description. The lower half stores: saving takes the kind and the
 * format name from the two text boxes and ignores what is picked above. m_companyId also serves as
 * the ready flag. It stays 0 when a database connection is missing, and the list and save handlers
 * then return before they touch a connection.
 */
#include "settings/frmTxtFrmtSet.h"

#include "app/appwindows.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "settings/txtfrmt.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vv::settings {

namespace {
// Built during static initialisation, so the window's name and factory are handed over without a
// call from other code.
const app::RegisterWindow registration(QStringLiteral("frmTxtFrmtSet"),
                                       [](QWidget* parent) { return new frmTxtFrmtSet(parent); });

// Returns the pointer it was given with its own type, so a widget can be created, named and
// assigned or added to a layout in one expression.
template <typename T>
T* named(T* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}
} // namespace

frmTxtFrmtSet::frmTxtFrmtSet(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTxtFrmtSet"));
    setWindowTitle(QStringLiteral("Print Format Setting"));
    app::setPlacement(this, 1800, 1800);
    // Integer division drops the remainder: 8295 / 15 gives 553 and 4775 / 15 gives 318.
    resize(8295 / 15, 4775 / 15);

    lstPrnt = named(new QListWidget(this), "lstPrnt");
    cboPrnt = named(new QComboBox(this), "cboPrnt");
    // Editable, so that it can show a stored format that is none of the kind's own.
    cboPrnt->setEditable(true);
    // Typed text must not become an entry of its own, because each entry carries a format id as
    // its data and cboPrnt_Click looks that id up.
    cboPrnt->setInsertPolicy(QComboBox::NoInsert);
    txtPrnt = named(new QLineEdit(this), "txtPrnt");
    txtPrnt->setReadOnly(true);
    Text1_0 = named(new QLineEdit(this), "Text1_0");
    Text1_1 = named(new QLineEdit(this), "Text1_1");
    cmdSave = named(new QPushButton(QStringLiteral("&Save"), this), "cmdSave");
    cmdClose = named(new QPushButton(QStringLiteral("&Close"), this), "cmdClose");

    // Created without a parent; addLayout below hands it to the outer layout, which then belongs
    // to the window.
    auto* grid = new QGridLayout;
    grid->addWidget(named(new QLabel(QStringLiteral("Document Name"), this), "lblPrnt"), 0, 0, Qt::AlignTop);
    grid->addWidget(lstPrnt, 0, 1);
    grid->addWidget(named(new QLabel(QStringLiteral("Print Format"), this), "lblFrmt"), 1, 0);
    grid->addWidget(cboPrnt, 1, 1);
    grid->addWidget(named(new QLabel(QStringLiteral("Print Format Description"), this), "lblDesc"), 2, 0);
    grid->addWidget(txtPrnt, 2, 1);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(Text1_0);
    boxes->addWidget(Text1_1, 1);
    grid->addLayout(boxes, 3, 1);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    ui::setEnterAsTab(this);
    // Connected before the list is filled, because setCurrentRow(0) at the end relies on this
    // signal to load the first form.
    connect(lstPrnt, &QListWidget::currentRowChanged, this, [this] { lstPrnt_Click(); });
    // activated reports a choice by the user, not setCurrentIndex from code. lstPrnt_Click
    // therefore has to fill the description itself.
    connect(cboPrnt, &QComboBox::activated, this, [this] { cboPrnt_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    const Context& c = ctx();
    if (!c.gCnDatSet || !c.gCnSet)
        return;
    // Set after the connection check, so a value above 0 tells the handlers that both connections
    // were there.
    m_companyId = c.gNewId;
    try {
        for (const CatalogueForm& f : catalogueForms(*c.gCnDatSet))
            lstPrnt->addItem(f.name);
    } catch (...) {
        showStepError(QStringLiteral("Loading"), currentErrInfo());
    }
    if (lstPrnt->count() == 0)
        ui::MsgBox(QStringLiteral("Sorry no records"), ui::vbInformation, QStringLiteral("Print Format"));
    else
        lstPrnt->setCurrentRow(0);
}

void frmTxtFrmtSet::lstPrnt_Click()
{
    if (m_companyId <= 0 || !lstPrnt->currentItem())
        return;
    const Context& c = ctx();
    try {
        const std::optional<CatalogueForm> form = catalogueFormByName(*c.gCnDatSet, lstPrnt->currentItem()->text());
        if (!form) {
            ui::MsgBox(QStringLiteral("NO records"), ui::vbInformation);
            return;
        }
        cboPrnt->clear();
        for (const CatalogueFormat& f : formatsOfKind(*c.gCnDatSet, form->docId))
            cboPrnt->addItem(f.name, f.frmtListId);
        // Adding the first entry to an empty combo box selects it. Index -1 undoes that, so the
        // box stays blank when no format is stored.
        cboPrnt->setCurrentIndex(-1);
        txtPrnt->clear();
        // The text format stored through this form.
        const std::optional<qint64> stored = storedTextFormatOfForm(*c.gCnSet, m_companyId, form->formListId);
        if (!stored)
            return;
        if (const std::optional<CatalogueFormat> f = formatById(*c.gCnDatSet, *stored)) {
            // A format of another kind is not among the entries: with entries 3 and 4 and a stored
            // id of 7, findData gives -1 and the name is put in as plain text instead.
            const int at = cboPrnt->findData(f->frmtListId);
            cboPrnt->setCurrentIndex(at);
            if (at < 0)
                cboPrnt->setEditText(f->name);
            txtPrnt->setText(f->description);
        }
    } catch (...) {
        showStepError(QStringLiteral("Loading"), currentErrInfo());
    }
}

void frmTxtFrmtSet::cboPrnt_Click()
{
    // Cleared first, so that a format that is not found or a failed read does not leave the
    // description of the previous choice.
    txtPrnt->clear();
    if (cboPrnt->currentIndex() < 0)
        return;
    try {
        if (const std::optional<CatalogueFormat> f =
                formatById(*ctx().gCnDatSet, cboPrnt->currentData().toLongLong()))
            txtPrnt->setText(f->description);
    } catch (...) {
        showStepError(QStringLiteral("Loading"), currentErrInfo());
    }
}

// The result is false in every case, so a check can show its message, move the focus and leave
// cmdSave_Click in one return statement.
bool frmTxtFrmtSet::refuse(const QString& message, QWidget* focus)
{
    ui::MsgBox(message, ui::vbInformation, QStringLiteral("Validation message"));
    focus->setFocus(Qt::OtherFocusReason);
    return false;
}

bool frmTxtFrmtSet::cmdSave_Click()
{
    if (m_companyId <= 0)
        return false;
    bool whole = false;
    // toInt clears the flag for blank text, "1.5", letters and numbers too large for an int, so
    // all of these get the same message as 0 or -3.
    const int docId = Text1_0->text().trimmed().toInt(&whole);
    if (!whole || docId <= 0)
        return refuse(QStringLiteral("Please enter the document kind as a whole number above 0."), Text1_0);
    // The box shows the kind that is stored ("+5" and " 5 " are 5).
    Text1_0->setText(QString::number(docId));
    // Trimming serves the blank check alone; the name is stored with the spaces that were typed.
    if (Text1_1->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Please enter the print format name."), Text1_1);
    try {
        storeTextFormat(*ctx().gCnSet, m_companyId, docId, Text1_1->text());
    } catch (...) {
        showStepError(QStringLiteral("Saving"), currentErrInfo());
        return false;
    }
    return true;
}

} // namespace vv::settings
