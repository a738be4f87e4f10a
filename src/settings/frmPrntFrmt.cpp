/*
 * Lets the user choose, per document, a graphics template and a text layout from a catalogue, and
 * stores the choice for the current company. The catalogue tables FormList and FrmtList are read
 * through gCnDatSet, while the choices and headings go through gCnSet under gNewId. Selecting a
 * document refills both format boxes and then selects the stored template, whose change signal
 * loads its description, file and heading. Saving looks the document up afresh, renames the picked
 * template if its text was edited, and then stores the choices.
 */
#include "settings/frmPrntFrmt.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "settings/printformats.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vv::settings {

namespace {
const app::RegisterWindow registration(QStringLiteral("frmPrntFrmt"),
                                       [](QWidget* parent) { return new frmPrntFrmt(parent); });

template <typename T>
T* named(T* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The catalogue row of an entry window by the name the list shows: its kind and id.
struct ListedDocument {
    int docId = 0;
    qint64 formListId = 0;
};
// Both sides are trimmed and upper-cased, so " sales bill" finds "Sales Bill". When several rows
// share a name, the order by makes the one with the lowest FormListId win. The caller must have
// checked that gCnDatSet is there.
std::optional<ListedDocument> listedDocument(const QString& text)
{
    const db::Recordset rs = ctx().gCnDatSet->query(
        QStringLiteral("Select DocId, FormListId from FormList where upper(trim(FormUsrName)) = ? order by FormListId"),
        {text.trimmed().toUpper()});
    if (rs.empty())
        return std::nullopt;
    return ListedDocument{static_cast<int>(rs[0].toInt()), rs[1].toInt()};
}

// Lists the kind's formats of one sort, "W" for the graphics box and "T" for the text box, each
// entry carrying its FrmtListId as data. It ends with nothing selected and the text empty.
void fillFormats(QComboBox* combo, int docId, const char* winText)
{
    const db::Recordset rs = ctx().gCnDatSet->query(
        QStringLiteral("Select FrmtUsrName, FrmtListId from FrmtList where DocId = ? and WinText = ? "
                       "order by FrmtListId"),
        {docId, QString::fromLatin1(winText)});
    // Clearing and refilling move the current index. Unblocked, that would run cboPrnt_Click for a
    // format nobody picked. The caller must therefore reset the fields that depend on the pick
    // itself.
    QSignalBlocker quiet(combo);
    combo->clear();
    for (size_t i = 0; i < rs.size(); ++i)
        combo->addItem(rs.field(i, 0).toString(), static_cast<int>(rs.field(i, 1).toInt()));
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
}

// The name a format is shown by; "" for none.
QString catalogueName(qint64 frmtListId)
{
    const db::Recordset rs = ctx().gCnDatSet->query(
        QStringLiteral("Select FrmtUsrName from FrmtList where FrmtListId = ?"), {frmtListId});
    return rs.empty() ? QString() : rs[0].toString();
}

// The listed format the box's text names: its chosen entry while the text is
// that entry's, else the entry of that text; -1 when the text names none.
int pickedText(const QComboBox* combo)
{
    const QString text = combo->currentText();
    // Typing in an editable box changes its text but not its index, so the index counts only while
    // both agree. Testing it first also settles equal names: with "Plain" at 0 and 2 and entry 2
    // chosen, this gives 2, where findText would give 0.
    if (combo->currentIndex() >= 0 && combo->itemText(combo->currentIndex()) == text)
        return combo->currentIndex();
    return text.isEmpty() ? -1 : combo->findText(text, Qt::MatchExactly);
}

// The catalogue's file name or layout number of a format.
PickedFormat catalogueFormat(qint64 frmtListId)
{
    // The id is kept even when the catalogue has no such row; only the name is then empty.
    const db::Recordset rs = ctx().gCnDatSet->query(
        QStringLiteral("Select FrmtName from FrmtList where FrmtListId = ?"), {frmtListId});
    return PickedFormat{frmtListId, rs.empty() ? QString() : rs[0].toString()};
}
} // namespace

frmPrntFrmt::frmPrntFrmt(QWidget* parent) : QWidget(parent)
{
    using ui::twipsToPixels;
    setObjectName(QStringLiteral("frmPrntFrmt"));
    setWindowTitle(QStringLiteral("Document Print Format Definition"));
    setGeometry(twipsToPixels(1800), twipsToPixels(1800), twipsToPixels(8295), twipsToPixels(4775));

    Frame1 = named(new QGroupBox(this), "Frame1");
    lstPrnt = named(new QListWidget(Frame1), "lstPrnt");
    cboPrnt = named(new QComboBox(Frame1), "cboPrnt");
    cboPrnt->setEditable(true);
    // The edited text is a new name for the picked format, so Enter must not add it to the list as
    // an entry of its own.
    cboPrnt->setInsertPolicy(QComboBox::NoInsert);
    txtPrnt = named(new QLineEdit(Frame1), "txtPrnt");
    txtPrnt->setReadOnly(true);
    Label4 = named(new QLabel(Frame1), "Label4");
    txtNewName = named(new QLineEdit(Frame1), "txtNewName");
    cboText = named(new QComboBox(Frame1), "cboText");
    // Editable, so that it can show a stored format that is none of the kind's own.
    cboText->setEditable(true);
    cboText->setInsertPolicy(QComboBox::NoInsert);
    cmdSave = named(new QPushButton(QStringLiteral("&Save"), Frame1), "cmdSave");
    cmdClose = named(new QPushButton(QStringLiteral("&Close"), Frame1), "cmdClose");

    auto* right = new QGridLayout;
    int r = 0;
    right->addWidget(new QLabel(QStringLiteral("Graphics Print Format"), Frame1), r, 0);
    right->addWidget(cboPrnt, r++, 1);
    right->addWidget(new QLabel(QStringLiteral("Print Format Description"), Frame1), r, 0);
    right->addWidget(txtPrnt, r++, 1);
    right->addWidget(new QLabel(QStringLiteral("File:"), Frame1), r, 0);
    right->addWidget(Label4, r++, 1);
    right->addWidget(new QLabel(QStringLiteral("New Name"), Frame1), r, 0);
    right->addWidget(txtNewName, r++, 1);
    right->addWidget(new QLabel(QStringLiteral("Text Print Format"), Frame1), r, 0);
    right->addWidget(cboText, r++, 1);
    // After five pairs r is 5, an empty row that takes the spare height and keeps the fields
    // together at the top.
    right->setRowStretch(r, 1);
    right->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    auto* left = new QVBoxLayout;
    // The list's caption stands over it: the window reads from the list.
    auto* listCaption = new QLabel(QStringLiteral("Document Name"), Frame1);
    listCaption->setBuddy(lstPrnt);
    left->addWidget(listCaption);
    left->addWidget(lstPrnt);
    auto* rightBox = new QVBoxLayout;
    rightBox->addLayout(right);
    rightBox->addLayout(buttons);
    auto* frame = new QHBoxLayout(Frame1);
    frame->addLayout(left, 2);
    frame->addLayout(rightBox, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);

    ui::setEnterAsTab(this);
    connect(lstPrnt, &QListWidget::currentRowChanged, this, [this] { lstPrnt_Click(); });
    connect(cboPrnt, &QComboBox::currentIndexChanged, this, [this] { cboPrnt_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    // Comes last because it loads the first document at once, which needs the widgets in place and
    // the cboPrnt signal connected.
    fillList();
}

void frmPrntFrmt::fillList()
{
    if (!ctx().gCnDatSet)
        return;
    try {
        const db::Recordset rs =
            ctx().gCnDatSet->query(QStringLiteral("Select FormUsrName from FormList order by FormUsrName"));
        if (rs.empty()) {
            ui::MsgBox(QStringLiteral("Sorry no records"), ui::vbOKOnly, QStringLiteral("Print Format"));
            return;
        }
        // Lives only to the end of the try block, so signals are on again when the first row is
        // selected below.
        QSignalBlocker quiet(lstPrnt);
        for (size_t i = 0; i < rs.size(); ++i)
            lstPrnt->addItem(rs.field(i, 0).toString());
    } catch (...) {
        showStepError(QStringLiteral("Loading"), currentErrInfo());
        return;
    }
    lstPrnt->setCurrentRow(0);
    // setCurrentRow signals only when the row changes; the direct call loads the document in
    // either case, and loading it twice shows the same result.
    lstPrnt_Click();
}

// Works in a fixed order: refill both boxes, clear what belonged to the previous document, then
// show the stored rows. Without gCnSet it stops after the clearing, and the formats are listed
// with none selected.
void frmPrntFrmt::lstPrnt_Click()
{
    const QListWidgetItem* item = lstPrnt->currentItem();
    try {
        const std::optional<ListedDocument> doc = listedDocument(item ? item->text() : QString());
        if (!doc) {
            ui::MsgBox(QStringLiteral("NO records"));
            return;
        }
        // Set before a template is selected below, because cboPrnt_Click reads it to find the
        // heading.
        m_docId = doc->docId;
        fillFormats(cboPrnt, m_docId, "W");
        fillFormats(cboText, m_docId, "T");
        // fillFormats raises no signal, so the old pick would survive here, and a save would
        // rename and store it for the new document.
        m_picked.reset();
        txtPrnt->clear();
        txtNewName->clear();
        Label4->clear();
        if (ctx().gCnSet) {
            if (const auto row = readPrintFormat(*ctx().gCnSet, ctx().gNewId, m_docId, kWayTemplate)) {
                // The entries hold their ids as int, so the id searched for is cast to the same
                // type.
                const int at = cboPrnt->findData(static_cast<int>(row->frmtListId));
                if (at >= 0)
                    cboPrnt->setCurrentIndex(at);  // shows it
                // The file of the stored template format, listed for the kind or not.
                Label4->setText(catalogueFormat(row->frmtListId).frmtName);
            }
            if (const auto row = readPrintFormat(*ctx().gCnSet, ctx().gNewId, m_docId, kWayText)) {
                const int at = cboText->findData(static_cast<int>(row->frmtListId));
                cboText->setCurrentIndex(at);
                // A stored format that is none of the kind's own still shows its
                // name; nothing is picked, so a save keeps it.
                if (at < 0)
                    cboText->setEditText(catalogueName(row->frmtListId));
            }
        }
    } catch (...) {
        showStepError(QStringLiteral("Loading"), currentErrInfo());
    }
}

// Runs both when the user picks a template and when lstPrnt_Click selects the stored one. The
// description and file come from the catalogue, the heading from the company's own settings.
void frmPrntFrmt::cboPrnt_Click()
{
    if (cboPrnt->currentIndex() < 0) {
        m_picked.reset();
        return;
    }
    // Remembered apart from the box, so the format is still known while its name is being edited.
    m_picked = cboPrnt->currentData().toInt();
    try {
        const db::Recordset rs = ctx().gCnDatSet->query(
            QStringLiteral("Select FrmtDesc, FrmtName from FrmtList where FrmtListId = ?"), {*m_picked});
        txtPrnt->setText(rs.empty() ? QString() : rs[0].toString());
        Label4->setText(rs.empty() ? QString() : rs[1].toString());
        txtNewName->setText(ctx().gCnSet ? headingOfFormat(*ctx().gCnSet, ctx().gNewId, m_docId, *m_picked)
                                         : QString());
    } catch (...) {
        showStepError(QStringLiteral("Loading"), currentErrInfo());
    }
}

// Returns true only after the choices have been stored. An exception on the way is shown and gives
// false, but a rename already made stays.
bool frmPrntFrmt::save()
{
    const QListWidgetItem* item = lstPrnt->currentItem();
    if (!item || item->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Select one item form list "), ui::vbInformation);
        return false;
    }
    if (!ctx().gCnSet || !ctx().gCnDatSet)
        return false;

    // A format left unset here means that nothing was picked for that way of printing.
    PrintFormatChoice choice;
    try {
        const std::optional<ListedDocument> doc = listedDocument(item->text());
        if (!doc) {
            ui::MsgBox(QStringLiteral("NO records"));
            return false;
        }
        choice.docId = doc->docId;
        choice.formListId = doc->formListId;
        // The rename is the catalogue's own step, committed before the choices.
        const QString newName = cboPrnt->currentText();
        // With format 12 picked and "Plain" edited to "Plain A4", m_picked is still 12: the
        // catalogue row is renamed, then the entry holding 12 takes the new text, so the list
        // matches without a reload.
        if (m_picked && renameCatalogueFormat(*ctx().gCnDatSet, *m_picked, newName)) {
            const int at = cboPrnt->findData(static_cast<int>(*m_picked));
            if (at >= 0)
                cboPrnt->setItemText(at, newName);
        }
        // Emptying the box leaves the pick in place, so the text is tested too; a blank box passes
        // no template on.
        if (m_picked && !cboPrnt->currentText().isEmpty())
            choice.templateFormat = catalogueFormat(*m_picked);
        choice.heading = txtNewName->text();
        // Text that matches no entry gives -1, as when the name of a format from outside the list
        // is shown, and textFormat stays unset.
        if (const int at = pickedText(cboText); at >= 0)
            choice.textFormat = catalogueFormat(cboText->itemData(at).toInt());
        storePrintFormats(*ctx().gCnSet, ctx().gNewId, choice);
    } catch (...) {
        showStepError(QStringLiteral("Saving"), currentErrInfo());
        return false;
    }
    ui::MsgBox(QStringLiteral("Record saved"), ui::vbInformation);
    return true;
}

} // namespace vv::settings
