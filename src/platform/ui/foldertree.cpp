/*
 * Shows the system's folders in a one-column tree and remembers the choice as a cleaned path,
 * since a model index dies with its row. Moves of the current row update that path through
 * currentChanged, except while rows are being removed. Model changes queue keepChosen, which sets
 * the highlight to match the path again.
 */
#include "foldertree.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>

namespace vv::ui {

FolderTree::FolderTree(QWidget* parent) : QTreeView(parent), m_model(new QFileSystemModel(this))
{
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setRootPath(QDir::rootPath());
    setModel(m_model);
    for (int col = 1; col < m_model->columnCount(); ++col)
        hideColumn(col);
    header()->hide();
    setSortingEnabled(true);
    sortByColumn(0, Qt::AscendingOrder);
    connect(m_model, &QFileSystemModel::directoryLoaded, this, [this] {
        scrollTo(currentIndex());
        keepChosenLater();
    });
    // A folder listing read before the chosen folder was made drops its row
    // until the next reading brings it back.
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] {
        m_rowsGoing = false;
        keepChosenLater();
    });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &FolderTree::keepChosenLater);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, &FolderTree::keepChosenLater);
}

void FolderTree::showFolder(const QString& path)
{
    const QModelIndex at = m_model->index(QDir::cleanPath(path));
    setCurrentIndex(at);
    scrollTo(at);
    expand(at);
    // Set last, after setCurrentIndex has run currentChanged: a path the model can't find gives an
    // invalid index, yet is still kept. "/data/../bills/" is stored as "/bills", the form
    // keepChosen compares.
    m_chosen = QDir::cleanPath(path);
}

QString FolderTree::folder() const { return m_chosen; }

void FolderTree::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeView::currentChanged(current, previous);
    if (!m_rowsGoing && current.isValid())
        m_chosen = QDir::cleanPath(m_model->filePath(current));
}

void FolderTree::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    // Must precede the base call, which may move the current row to a neighbour and so reach
    // currentChanged.
    m_rowsGoing = true;
    QTreeView::rowsAboutToBeRemoved(parent, start, end);
}

void FolderTree::keepChosenLater()
{
    // Never from inside the model's own change: finding the folder may make
    // the model add its row.
    QMetaObject::invokeMethod(this, &FolderTree::keepChosen, Qt::QueuedConnection);
}

void FolderTree::keepChosen()
{
    // Several queued calls may follow one change; those finding the highlight right end here.
    if (m_chosen.isEmpty() || (currentIndex().isValid() && QDir::cleanPath(m_model->filePath(currentIndex())) == m_chosen))
        return;
    const QModelIndex at = QFileInfo(m_chosen).isDir() ? m_model->index(m_chosen) : QModelIndex();
    if (at.isValid()) {
        setCurrentIndex(at);
        scrollTo(at);
    } else if (currentIndex().isValid()) {
        // Clears the current index too; currentChanged ignores an invalid one, so m_chosen
        // survives.
        selectionModel()->clear();
    }
}

} // namespace vv::ui
