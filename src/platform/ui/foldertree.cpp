#include "foldertree.h"

#include <QDir>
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
    connect(m_model, &QFileSystemModel::directoryLoaded, this, [this] { scrollTo(currentIndex()); });
}

void FolderTree::showFolder(const QString& path)
{
    const QModelIndex at = m_model->index(QDir::cleanPath(path));
    setCurrentIndex(at);
    scrollTo(at);
    expand(at);
}

QString FolderTree::folder() const
{
    const QModelIndex at = currentIndex();
    return at.isValid() ? m_model->filePath(at) : QString();
}

} // namespace vv::ui
