/*
 * Clears, locks and unlocks a window's controls, fills the cost-centre combo and sets the preview
 * options. For the control routines, controlsOf first gathers a flat list, with collect and visit
 * calling each other down through the containers; kindOf then sorts each entry, and the kind
 * decides what is done to it. Both clearing routines share clearInput, and locking and unlocking
 * share setControlEnabled. A new control class therefore has to be known to kindOf, or it is only
 * enabled and disabled as Other.
 */
#include "common/libform.h"

#include "platform/report/reportjob.h"

#include "common/context.h"
#include "common/liberrors.h"
#include "common/steps.h"
#include "platform/ui/messages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBox>

namespace vv {

namespace {

enum class Kind {
    TextBox, ComboBox, ListBox, CheckBox, OptionButton, Label, Line, Grid, DatePicker, ReportControl,
    Timer, Other
};

// Asks the meta-object, so a grid class need not be known here by name. Only a property declared
// in the class counts; one added at run time with setProperty is not found.
bool hasWritableRows(const QObject* o)
{
    const QMetaObject* mo = o->metaObject();
    const int at = mo->indexOfProperty("Rows");
    return at >= 0 && mo->property(at).isWritable();
}

bool isLine(const QWidget* w)
{
    const auto* f = qobject_cast<const QFrame*>(w);
    // The class must be exactly QFrame: QLabel and other widgets derive from it and can carry a
    // line shape without being lines.
    return f && f->metaObject() == &QFrame::staticMetaObject
           && (f->frameShape() == QFrame::HLine || f->frameShape() == QFrame::VLine);
}

// Widgets that only hold and arrange controls.
bool isContainer(const QWidget* w)
{
    // QWidget and QFrame are compared exactly, since a cast to QWidget would accept every control.
    // A subclass declared without Q_OBJECT shares its base's meta-object and so counts as the base
    // class.
    const QMetaObject* mo = w->metaObject();
    if (mo == &QWidget::staticMetaObject)
        return true;
    if (mo == &QFrame::staticMetaObject)
        return !isLine(w);
    // Casts are used for these, so their subclasses are walked through as well.
    return qobject_cast<const QGroupBox*>(w) || qobject_cast<const QTabWidget*>(w)
           || qobject_cast<const QStackedWidget*>(w) || qobject_cast<const QSplitter*>(w)
           || qobject_cast<const QScrollArea*>(w) || qobject_cast<const QToolBox*>(w);
}

Kind kindOf(QObject* o)
{
    // Timers are sorted out first because the rest of the function takes the object to be a widget
    // and uses the pointer unchecked. collect keeps to this by listing only timers and widgets.
    if (qobject_cast<QTimer*>(o))
        return Kind::Timer;
    auto* w = qobject_cast<QWidget*>(o);
    if (QByteArray(w->metaObject()->className()).startsWith("vv::report::"))
        return Kind::ReportControl;
    // Tested before the other widget classes, so whatever declares a writable "Rows" is a grid,
    // whichever class it derives from.
    if (hasWritableRows(w) || qobject_cast<QTableWidget*>(w))
        return Kind::Grid;
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
        return Kind::TextBox;
    if (qobject_cast<QComboBox*>(w))
        return Kind::ComboBox;
    if (qobject_cast<QListWidget*>(w))
        return Kind::ListBox;
    if (qobject_cast<QCheckBox*>(w))
        return Kind::CheckBox;
    if (qobject_cast<QRadioButton*>(w))
        return Kind::OptionButton;
    if (qobject_cast<QLabel*>(w))
        return Kind::Label;
    if (isLine(w))
        return Kind::Line;
    if (qobject_cast<QDateEdit*>(w))
        return Kind::DatePicker;
    return Kind::Other;
}

void collect(QWidget* holder, std::vector<QObject*>& out);

void visit(QWidget* w, std::vector<QObject*>& out)
{
    // The null test serves containers with an empty place, such as a scroll area that has no
    // widget yet. isWindow leaves out dialogs that are children of this window.
    if (!w || w->isWindow())
        return;
    // A control is taken whole and not searched further, so the line edit inside an editable combo
    // or a date picker is not listed as a text box of its own.
    if (!isContainer(w)) {
        out.push_back(w);
        return;
    }
    // Paged containers: their pages, not their own tab bars and buttons.
    if (auto* t = qobject_cast<QTabWidget*>(w)) {
        for (int i = 0; i < t->count(); ++i)
            visit(t->widget(i), out);
    } else if (auto* s = qobject_cast<QStackedWidget*>(w)) {
        for (int i = 0; i < s->count(); ++i)
            visit(s->widget(i), out);
    } else if (auto* b = qobject_cast<QToolBox*>(w)) {
        for (int i = 0; i < b->count(); ++i)
            visit(b->widget(i), out);
    } else if (auto* sp = qobject_cast<QSplitter*>(w)) {
        for (int i = 0; i < sp->count(); ++i)
            visit(sp->widget(i), out);
    } else if (auto* sa = qobject_cast<QScrollArea*>(w)) {
        visit(sa->widget(), out);
    } else {
        collect(w, out);
    }
}

// Named timers count as the window's controls; unnamed ones are inner workings.
void collect(QWidget* holder, std::vector<QObject*>& out)
{
    for (QObject* child : holder->children()) {
        if (auto* timer = qobject_cast<QTimer*>(child)) {
            if (!timer->objectName().isEmpty())
                out.push_back(timer);
        } else if (auto* w = qobject_cast<QWidget*>(child)) {
            visit(w, out);
        }
    }
}

// A null window gives an empty list, so the clearing and locking routines then do nothing.
std::vector<QObject*> controlsOf(QWidget* window)
{
    std::vector<QObject*> out;
    if (window)
        collect(window, out);
    return out;
}

QString trimBlanks(const QString& s)
{
    qsizetype from = 0, to = s.size();
    while (from < to && s[from] == u' ')
        ++from;
    while (to > from && s[to - 1] == u' ')
        --to;
    return s.mid(from, to - from);
}

void clearText(QObject* o)
{
    if (auto* e = qobject_cast<QLineEdit*>(o))
        e->clear();
    else if (auto* t = qobject_cast<QTextEdit*>(o))
        t->clear();
    else if (auto* p = qobject_cast<QPlainTextEdit*>(o))
        p->clear();
}

void clearCombo(QComboBox* c)
{
    // This empties the edit text only if the index changes. In an editable combo already at -1,
    // typed text would stay, hence the second step.
    c->setCurrentIndex(-1);
    if (c->isEditable())
        c->clearEditText();
}

void clearList(QListWidget* l)
{
    // Qt keeps the selection and the current row apart: clearing one leaves the other, so both are
    // reset.
    l->clearSelection();
    l->setCurrentRow(-1);
}

// An option button can be unset only with its group's exclusiveness lifted.
void clearOption(QRadioButton* r)
{
    if (!r->isChecked())
        return;
    QButtonGroup* group = r->group();
    // A button may be exclusive through its group or among its siblings. Both settings are read
    // before any change, so each ends as it was and a group that was not exclusive does not become
    // so.
    const bool groupExclusive = group && group->exclusive();
    const bool autoExclusive = r->autoExclusive();
    if (groupExclusive)
        group->setExclusive(false);
    r->setAutoExclusive(false);
    r->setChecked(false);
    r->setAutoExclusive(autoExclusive);
    if (groupExclusive)
        group->setExclusive(true);
}

// The fixed row and one empty row. A table widget's header is its fixed row.
void clearGrid(QWidget* g)
{
    if (g->objectName() == u"fgExt")
        return;
    if (hasWritableRows(g)) {
        // Going down to 1 drops the data rows with their contents, and going up to 2 adds one
        // empty row. Setting 2 directly would keep the old first data row. The table widget below
        // does the same with 0 and 1, as its header is not counted as a row.
        g->setProperty("Rows", 1);
        g->setProperty("Rows", 2);
    } else if (auto* t = qobject_cast<QTableWidget*>(g)) {
        t->setRowCount(0);
        t->setRowCount(1);
    }
}

// The inputs that both clearing routines empty.
void clearInput(QObject* o, Kind kind)
{
    // The static casts are sound only for the kind that kindOf gave this very object. Grids and
    // value labels fall to the default and are left to ClrCtrls; date pickers keep their date.
    switch (kind) {
    case Kind::TextBox: clearText(o); break;
    case Kind::ComboBox: clearCombo(static_cast<QComboBox*>(o)); break;
    case Kind::ListBox: clearList(static_cast<QListWidget*>(o)); break;
    case Kind::CheckBox: static_cast<QCheckBox*>(o)->setCheckState(Qt::Unchecked); break;
    case Kind::OptionButton: clearOption(static_cast<QRadioButton*>(o)); break;
    default: break;
    }
}

void setControlEnabled(QObject* o, Kind kind, bool enabled)
{
    // A QTimer is no widget and cannot be disabled, so it is stopped instead. It keeps its
    // interval, which allows a later start. A running timer is not started again, as that would
    // begin its countdown anew.
    if (kind == Kind::Timer) {
        auto* timer = static_cast<QTimer*>(o);
        if (!enabled)
            timer->stop();
        else if (timer->interval() > 0 && !timer->isActive())
            timer->start();
    } else {
        static_cast<QWidget*>(o)->setEnabled(enabled);
    }
}

void showLoopError(const QString& title)
{
    // Reads the exception being handled, so this may be called only from within a catch block.
    const ErrInfo e = currentErrInfo();
    ui::MsgBox(QStringLiteral("Please note down the following error message, and contact Vantrel.") + u'\n' + u'\n'
                   + QString::number(e.number) + QStringLiteral(", ") + e.description,
               ui::vbCritical, title);
}

} // namespace

void SelAllTxt(QWidget* textBox)
{
    if (auto* e = qobject_cast<QLineEdit*>(textBox))
        e->selectAll();
    else if (auto* t = qobject_cast<QTextEdit*>(textBox))
        t->selectAll();
    else if (auto* p = qobject_cast<QPlainTextEdit*>(textBox))
        p->selectAll();
}

void ClrCtrls(QWidget* window)
{
    // One try holds the whole loop: the first control that fails ends the clearing with a message,
    // and those after it keep their contents.
    try {
        for (QObject* o : controlsOf(window)) {
            const Kind kind = kindOf(o);
            clearInput(o, kind);
            if (kind == Kind::Grid)
                clearGrid(static_cast<QWidget*>(o));
            else if (kind == Kind::Label
                     && trimBlanks(o->property("Tag").toString()).toUpper() == u"VAL")
                static_cast<QLabel*>(o)->clear();
        }
    } catch (...) {
        showLoopError(QStringLiteral("Vantrel Libraty Procedure 01/03 Error"));
    }
}

void ClrLockCtrls(QWidget* window)
{
    for (QObject* o : controlsOf(window)) {
        const Kind kind = kindOf(o);
        // Each control has its own two tries, so one that cannot be cleared is still locked and
        // the rest still follow. Failures here are passed over without a message.
        try {
            clearInput(o, kind);
        } catch (...) {
        }
        try {
            if (kind != Kind::Line && kind != Kind::Label && kind != Kind::ReportControl)
                setControlEnabled(o, kind, false);
        } catch (...) {
        }
    }
}

void EnableCtrls(QWidget* window)
{
    try {
        for (QObject* o : controlsOf(window)) {
            const Kind kind = kindOf(o);
            // Labels are included although ClrLockCtrls does not disable them, so a label disabled
            // elsewhere is enabled again too.
            if (kind != Kind::Line && kind != Kind::ReportControl)
                setControlEnabled(o, kind, true);
        }
    } catch (...) {
        showLoopError(QStringLiteral("Vantrel Libraty Procedure 01/02 Error"));
    }
}

void PopCost(QComboBox* combo, db::Connection* cnMst)
{
    // Each step that fails says so and the next one runs; rows that were
    // never read fail the steps that use them, each with its own message.
    TrappedSteps step([](const ErrInfo& e) { showNamedError(QStringLiteral("Pop Cost"), e); });
    StepRows rs;
    step([&] {
        // A missing connection is thrown as an error, so it is reported in the same way as a
        // failed query.
        if (!cnMst)
            throw closedObjectError();
        rs.open(cnMst->query(QStringLiteral("Select * from CostMst ")));
    });
    bool empty = false;
    // The combo is refilled only if the rows could be looked at; after a failed query it keeps its
    // items.
    if (step([&] { empty = rs.rows().empty(); })) {
        // Without cost centres the combo keeps what it held.
        if (empty) {
            ui::MsgBox(QStringLiteral("You have not yet created any cost centre."), ui::vbInformation,
                       QStringLiteral("Information message"));
            // Closed here because the return skips the close at the end.
            step([&] { rs.close(); });
            return;
        }
        step([&] {
            if (!combo)
                return;
            combo->clear();
            // This entry comes first, so row i of the query stands at index i + 1: three cost
            // centres make four items.
            combo->addItem(QStringLiteral("All cost centres"), 0);
            const db::Recordset& rows = rs.rows();
            for (size_t i = 0; i < rows.size(); ++i)
                combo->addItem(rows.field(i, QStringLiteral("CostName")).toString(),
                               static_cast<int>(rows.field(i, QStringLiteral("CostId")).toInt()));
        });
    }
    step([&] { rs.close(); });
}

void PopCost(QComboBox* combo)
{
    // Only lends the pointer, which the context goes on owning; a null one ends up as the first
    // step's error message.
    PopCost(combo, ctx().gCnMst.get());
}

// Sets every field, so whatever the structure held before does not matter.
void SetCrWinOpt(ReportWindowOptions& options)
{
    options.windowState = ReportWindowOptions::WindowState::Maximised;
    options.showCloseBtn = true;
    options.showSearchBtn = true;
    options.showPrintSetupBtn = true;
    options.showRefreshBtn = true;
    options.showExportBtn = true;
    options.showZoomCtl = true;
    options.showNavigationCtls = true;
    options.showCancelBtn = true;
    options.showPrintBtn = true;
    options.showProgressCtls = true;
    options.allowDrillDown = true;
}

void SetCrWinOpt(report::ReportJob& job)
{
    ReportWindowOptions options;
    SetCrWinOpt(options);
    // The job is given only two states here, so anything but Maximised, Minimised included, would
    // become Normal.
    job.setWindowState(options.windowState == ReportWindowOptions::WindowState::Maximised
                           ? report::WindowState::Maximised
                           : report::WindowState::Normal);
    job.setPreviewParent(ctx().gMdiForm);
}

} // namespace vv
