#include "entries/common/itemgrid.h"

#include "common/context.h"
#include "common/libnum.h"
#include "platform/db/value.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/validate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QTimer>

#include <cmath>

namespace vv::entries {

struct ItemGrid::Quiet {
    explicit Quiet(ItemGrid& g) : grid(g) { ++grid.m_quiet; }
    ~Quiet() { --grid.m_quiet; }
    ItemGrid& grid;
};

ItemGrid::ItemGrid(QWidget* parent) : ui::FlexGrid(parent)
{
    txtGrid = new QLineEdit(this);
    txtGrid->setObjectName(QStringLiteral("txtGrid"));
    txtGrid->hide();
    DTPFgDate = new ui::DatePicker(this);
    DTPFgDate->setObjectName(QStringLiteral("DTPFgDate"));
    DTPFgDate->setNullable(true);
    DTPFgDate->hide();
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(txtGrid), static_cast<QWidget*>(DTPFgDate)})
        ui::setTag(w, ui::NoEnterTag);

    connect(this, &ui::FlexGrid::keyPress, this, [this](int k) { onKeyPress(k); });
    connect(this, &ui::FlexGrid::leaveCell, this, [this] {
        if (m_quiet == 0)
            m_rowLeft = row();
        if (txtGrid->isVisible())
            txtGrid->hide();
    });
    connect(this, &ui::FlexGrid::enterCell, this, [this] {
        if (txtGrid->isVisible())
            txtGrid->hide();
        const int back = m_rowLeft;
        if (m_quiet > 0)
            return;
        if (rowCheck && back > 0 && back < rows() && back != row() && !rowCheck(back)) {
            QPointer<ItemGrid> self(this);
            QTimer::singleShot(0, this, [self, back] {
                if (self && back < self->rows())
                    self->setRow(back);
            });
        }
    });
    m_editors = {txtGrid, DTPFgDate};
    ui::onValidate(this, [this] {
        if (isEditor(QApplication::focusWidget()))
            return true;
        return !rowCheck || row() < 1 || row() >= rows() || rowCheck(row());
    });

    ui::onKeyPress(txtGrid, [this](int& k) {
        if (k == '\'') {
            k = 0;
            return;
        }
        // A sign stands only where it opened the editor.
        if (m_numericEditor && !ui::numberKeyKept(k, ui::NumberRule{}, txtGrid->text(), txtGrid->cursorPosition())) {
            k = 0;
            return;
        }
        if (k == ui::KeyAsciiEnter) {
            k = 0;
            textEnter();
        }
    });
    // Left without Enter: what was typed is dropped.
    ui::onFocus(txtGrid, {}, [this] {
        if (m_cellDone || !txtGrid->isVisible() || keepsEditor())
            return;
        txtGrid->hide();
        if (isEnabled())
            setFocus();
    });
    ui::onKeyDown(DTPFgDate, [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return;
        key = 0;
        dateEnter();
    });
    ui::onFocus(DTPFgDate, {}, [this] {
        if (m_cellDone || !DTPFgDate->isVisible() || keepsEditor())
            return;
        DTPFgDate->hide();
        if (isEnabled())
            setFocus();
    });
}

ItemGrid::~ItemGrid()
{
    // Laid over a cell, the grid's own editors lie on its parent and would
    // outlive it: they go with the grid, their handlers of it first (an
    // editor with the keyboard loses it as it goes).
    for (QWidget* e : {static_cast<QWidget*>(txtGrid), static_cast<QWidget*>(DTPFgDate)}) {
        ui::onFocus(e, {}, {});
        if (e->parent() != this)
            delete e;
    }
}

void ItemGrid::addEditor(QWidget* editor, std::function<bool()> commit)
{
    m_editors.push_back(editor);
    if (commit)
        m_listCommits.emplace_back(editor, std::move(commit));
}

void ItemGrid::dropsAndGoesWhenLeft(QComboBox* list)
{
    ui::onFocus(list, [list] { ui::dropDown(list); }, [this, list] {
        const QWidget* f = QApplication::focusWidget();
        if (f && (f == list->view() || list->view()->isAncestorOf(f)))
            return;
        if (!cellDone() && !keepsEditor()) {
            list->hide();
            if (isEnabled())
                setFocus();
        }
    });
}

bool ItemGrid::keepsEditor() const { return keepEditorFor && keepEditorFor(QApplication::focusWidget()); }

bool ItemGrid::commitOpenEditor()
{
    if (txtGrid->isVisible()) {
        const int shown = ui::messagesShown();
        if (textEnter())
            return true;
        // A command stopped by the cell says why, where the cell's own rule
        // refused without a word.
        if (ui::messagesShown() == shown) {
            const QString label = numberRule(col()).label;
            const bool zero = m_numericEditor && ui::numberValue(txtGrid->text()) == 0;
            ui::MsgBox(zero ? label + QStringLiteral(" can not be zero.") : QStringLiteral("Please check ") + label + QStringLiteral("."),
                       ui::vbInformation, ui::kNumberTitle);
        }
        return false;
    }
    if (DTPFgDate->isVisible())
        return dateEnter();
    for (const auto& [editor, commit] : m_listCommits)
        if (editor->isVisible())
            return commit();
    return true;
}

bool ItemGrid::isEditor(const QWidget* w) const
{
    for (const QWidget* p = w; p; p = p->parentWidget())
        for (const QWidget* e : m_editors)
            if (p == e)
                return true;
    return false;
}

void ItemGrid::setColumnNames(std::vector<QString> names) { m_names = std::move(names); }

int ItemGrid::colOf(const QString& name) const
{
    for (size_t c = 0; c < m_names.size(); ++c)
        if (m_names[c] == name)
            return int(c);
    return -1;
}

QString ItemGrid::colName(int col) const
{
    return col >= 0 && size_t(col) < m_names.size() ? m_names[size_t(col)] : QString();
}

void ItemGrid::setColKind(int col, int kind)
{
    if (col < 0)
        return;
    if (m_kinds.size() <= size_t(col))
        m_kinds.resize(size_t(col) + 1, KindNone);
    m_kinds[size_t(col)] = kind;
}

int ItemGrid::colKind(int col) const
{
    return col >= 0 && size_t(col) < m_kinds.size() ? m_kinds[size_t(col)] : KindNone;
}

void ItemGrid::setColSigned(int col, bool on)
{
    if (col < 0)
        return;
    if (m_signed.size() <= size_t(col))
        m_signed.resize(size_t(col) + 1, false);
    m_signed[size_t(col)] = on;
}

bool ItemGrid::colSigned(int col) const { return col >= 0 && size_t(col) < m_signed.size() && m_signed[size_t(col)]; }

void ItemGrid::setColWhole(int col, bool on)
{
    if (col < 0)
        return;
    if (m_whole.size() <= size_t(col))
        m_whole.resize(size_t(col) + 1, false);
    m_whole[size_t(col)] = on;
}

bool ItemGrid::colWhole(int col) const { return col >= 0 && size_t(col) < m_whole.size() && m_whole[size_t(col)]; }

void ItemGrid::setColAsTyped(int col, bool on)
{
    if (col < 0)
        return;
    if (m_asTyped.size() <= size_t(col))
        m_asTyped.resize(size_t(col) + 1, false);
    m_asTyped[size_t(col)] = on;
}

bool ItemGrid::colAsTyped(int col) const
{
    return col >= 0 && size_t(col) < m_asTyped.size() && m_asTyped[size_t(col)];
}

ui::NumberRule ItemGrid::numberRule(int col) const
{
    ui::NumberRule rule = ui::FlexGrid::numberRule(col);
    rule.negative = colSigned(col);
    if (colWhole(col)) {
        rule.fraction = false;
        rule.digits = ui::WholeNumberDigits;
    }
    // As many decimals as a double holds: the figure stays as typed.
    if (colAsTyped(col))
        rule.decimals = 15;
    return rule;
}

bool ItemGrid::editorOpen() const
{
    for (const QWidget* e : m_editors)
        if (e->isVisible())
            return true;
    return false;
}

void ItemGrid::editorEscaped(QWidget* editor)
{
    if (auto* list = qobject_cast<QComboBox*>(editor); list && list->view()->isVisible())
        list->hidePopup();
    cancelEdit();
}

void ItemGrid::cancelEdit()
{
    // The editors' lost-focus handlers have nothing left to do; the grid
    // takes the keyboard before they go, so it passes through no other control.
    m_cellDone = true;
    if (isEnabled())
        setFocus();
    for (QWidget* e : m_editors)
        if (e->isVisible())
            e->hide();
    if (m_editRow > 0 && m_editRow < rows() && m_editCells.size() == cols())
        setRowCells(m_editRow, m_editCells);
    m_editRow = -1;
    m_editCells.clear();
    m_cellDone = false;
    if (isEnabled())
        setFocus();
}

QString ItemGrid::batchCaption()
{
    const QString& cap = ctx().gBatchCap;
    return cap.isEmpty() ? QStringLiteral("Batch No.     ") : cap;
}

QString ItemGrid::expiryCaption()
{
    const QString& cap = ctx().gExpiryCap;
    return cap.isEmpty() ? QStringLiteral("Expiry Date   ") : cap;
}

void ItemGrid::resetGrid(int cols)
{
    clearRowKeys();
    clear();
    setRows(2);
    setCols(cols);
}

QString ItemGrid::dateText(const QDate& d)
{
    return d.isValid() ? QLocale::c().toString(d, QStringLiteral("dd/MMM/yyyy")) : QString();
}

double ItemGrid::num(int row, int col) const { return db::leadingNumber(textMatrix(row, col)); }

void ItemGrid::setNum(int row, int col, double value, int decimals) { setTextMatrix(row, col, FmtNum(value, decimals)); }

QStringList ItemGrid::rowCells(int row) const
{
    QStringList cells;
    for (int c = 0; c < cols(); ++c)
        cells << textMatrix(row, c);
    return cells;
}

void ItemGrid::setRowCells(int row, const QStringList& cells)
{
    const Quiet quiet(*this);
    for (int c = 0; c < cols() && c < cells.size(); ++c)
        if (textMatrix(row, c) != cells[c])
            setTextMatrix(row, c, cells[c]);
}

bool ItemGrid::ensureEntryRow(int idCol)
{
    const Quiet quiet(*this);
    const int last = rows() - 1;
    if (last < 1 || textMatrix(last, idCol).trimmed().isEmpty())
        return false;
    setRows(last + 2);
    setTextMatrix(last + 1, 0, QString::number(last + 1));
    return true;
}

void ItemGrid::focusInEvent(QFocusEvent* event)
{
    ui::FlexGrid::focusInEvent(event);
    if (col() == 1 && colWidth(1) == 0 && row() >= 1)
        moveRight();
}

void ItemGrid::resetLines()
{
    const Quiet quiet(*this);
    hideEditors();
    clearRowKeys();
    setRows(1);
    setRows(2);
    setTextMatrix(1, 0, QStringLiteral("1"));
    m_rowLeft = 0;
    setCurrentCell(1, 1);
}

void ItemGrid::RemoveGridRow(int row, int lastLine, int lastCol)
{
    const Quiet quiet(*this);
    for (int r = row; r <= lastLine; ++r) {
        for (int c = 1; c <= lastCol; ++c)
            setTextMatrix(r, c, textMatrix(r + 1, c));
        setRowKey(r, rowKey(r + 1));
    }
    setRowKey(rows() - 1, 0);
    m_rowLeft = 0;
    setRows(rows() - 1);
}

qint64 ItemGrid::rowKey(int row) const
{
    return row >= 0 && size_t(row) < m_rowKeys.size() ? m_rowKeys[size_t(row)] : 0;
}

void ItemGrid::setRowKey(int row, qint64 key)
{
    if (row < 0)
        return;
    if (size_t(row) >= m_rowKeys.size()) {
        if (key == 0)
            return;
        m_rowKeys.resize(size_t(row) + 1, 0);
    }
    m_rowKeys[size_t(row)] = key;
}

bool ItemGrid::openText(int keyAscii, bool numeric)
{
    m_cellDone = false;
    m_editRow = row();
    m_editCells = rowCells(row());
    m_numericEditor = numeric;
    txtGrid->setAlignment(numeric ? Qt::AlignRight : Qt::AlignLeft);
    return openTextEditor(txtGrid, keyAscii, numeric);
}

bool ItemGrid::openDate(int keyAscii)
{
    m_cellDone = false;
    m_editRow = row();
    m_editCells = rowCells(row());
    return openDateEditor(DTPFgDate, keyAscii);
}

void ItemGrid::hideEditors()
{
    txtGrid->hide();
    DTPFgDate->hide();
}

void ItemGrid::onKeyPress(int k)
{
    if (!m_acceptKeys)
        return;
    const int r = row(), c = col();
    if (k == ui::KeyAsciiEnter) {
        if (onEnter)
            onEnter(r, c);
        nextLineAfterLastCell(r, c);
        return;
    }
    // Escape on a cell opens no editor or list: it is the window's.
    if (k == ui::KeyAsciiEscape)
        return;
    if (keyGuard && !keyGuard(r, c, k))
        return;
    const int kind = colKind(c);
    if (kind == KindLocked || kind == KindNone || colWidth(c) == 0)
        return;
    if (k == '\'')
        return;
    switch (kind) {
    case KindText: openText(k, false); break;
    case KindNumber: openText(k, true); break;
    case KindList:
        m_cellDone = false;
        m_editRow = r;
        m_editCells = rowCells(r);
        if (openList)
            openList(r, c, k);
        break;
    case KindDate: openDate(k); break;
    default: break;
    }
}

// Enter on a line's last cell goes on to the first cell of the next line,
// whatever the kind did on the line: a kind that went back to the line's
// first cell, or left the cursor on its last cell. A kind that moved to
// another row or gave the keyboard away is left alone, and the line check
// on leaving the row may still keep the cursor.
void ItemGrid::nextLineAfterLastCell(int row, int col)
{
    if (this->row() != row || row + 1 >= rows() || !hasFocus())
        return;
    const bool wrapped = this->col() < col;
    const bool stayed = this->col() == col && IsLastCol(col);
    if (!wrapped && !stayed)
        return;
    moveHome();
    moveDown();
}

bool ItemGrid::textEnter()
{
    const int r = row(), c = col();
    m_cellDone = true;
    // An empty editor runs the column's routine and closes whatever it
    // answers; the cell keeps what the routine left in it.
    if (txtGrid->text().isEmpty()) {
        if (commitText)
            commitText(r, c, QString());
        closeTextEditor();
        return true;
    }
    if (m_numericEditor && !takeNumber(txtGrid))
        return refuseText();
    const QString taken = txtGrid->text();
    if (m_numericEditor && discountTooLarge(r, c, ui::numberValue(taken))) {
        ui::MsgBox(kDiscountTooLarge, ui::vbExclamation,
                   QStringLiteral("Validation Message"));
        return refuseText();
    }
    // A figure kept as 0 is refused as 0 is, whatever was typed.
    const bool typedCounts = commitsTypedNumber && m_numericEditor && !numberTyped().isEmpty()
                             && ui::numberValue(taken) != 0;
    const QString given = typedCounts ? numberTyped() : taken;
    const bool accepted = !commitText || commitText(r, c, given);
    // The cell shows the figure kept where the kind wrote the typed one.
    if (accepted && typedCounts && ui::numberValue(textMatrix(r, c)) == ui::numberValue(given))
        setTextMatrix(r, c, taken);
    if (!accepted) {
        // What the window refuses stays as it was typed, to be typed over.
        if (m_numericEditor && !numberTyped().isEmpty() && txtGrid->isVisible() && txtGrid->text() == taken)
            txtGrid->setText(numberTyped());
        return refuseText();
    }
    closeTextEditor();
    return true;
}

void ItemGrid::closeTextEditor()
{
    if (txtGrid->isVisible()) {
        txtGrid->clear();
        txtGrid->hide();
    }
    if (isEnabled() && !hasFocus())
        setFocus();
}

// A line's discount never comes to more than what it comes off: a rate
// above 100 per cent, the first discount's value above the line's amount,
// the second's above what the first leaves of it (compared in whole paise).
bool ItemGrid::discountTooLarge(int row, int col, double value) const
{
    const QString name = colName(col);
    if (name == QLatin1String("colDiscRate") || name == QLatin1String("colDiscRate2"))
        return RoundNum(value, 2) > 100;
    const int amount = colOf(QStringLiteral("colAmount"));
    if (amount < 0)
        return false;
    double base = num(row, amount);
    if (name == QLatin1String("colDiscVal2"))
        base -= num(row, colOf(QStringLiteral("colDiscVal")));
    else if (name != QLatin1String("colDiscVal"))
        return false;
    return std::llround(value * 100) > std::llround(base * 100);
}

bool ItemGrid::refuseText()
{
    m_cellDone = false;
    if (txtGrid->isVisible()) {
        txtGrid->setFocus();
        txtGrid->selectAll();
    }
    return false;
}

// Enter in the date editor: the date typed (or picked) is the cell's and the
// cursor goes on past the read-only cells to the next one that takes typing;
// a text that is no date is refused with the picker's message and the cell
// keeps what it held; no date empties the cell.
bool ItemGrid::dateEnter()
{
    const int r = row(), c = col();
    if (!DTPFgDate->commitTyping()) {
        m_cellDone = false;
        return false;
    }
    const QDate d = DTPFgDate->value();
    if (!d.isValid()) {
        setTextMatrix(r, c, QString());
    } else {
        m_cellDone = true;
        setTextMatrix(r, c, dateText(d));
        moveRight();
        while (colKind(col()) == KindLocked && !IsLastCol(col()))
            moveRight();
    }
    DTPFgDate->hide();
    setFocus();
    if (afterDate)
        afterDate(r, c);
    return true;
}

} // namespace vv::entries
