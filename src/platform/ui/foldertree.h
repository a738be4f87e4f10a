#pragma once

#include <QString>
#include <QTreeView>

class QFileSystemModel;

namespace vv::ui {

// The drive and folder lists as one tree of the system's folders, by name, as
// the clerk looks for them.
class FolderTree : public QTreeView {
public:
    explicit FolderTree(QWidget* parent = nullptr);

    // Highlights `path`, opens it and brings it into view, again as the tree
    // fills while its folders are read.
    void showFolder(const QString& path);
    // The highlighted folder, or empty text when none is.
    QString folder() const;

private:
    QFileSystemModel* m_model;
};

} // namespace vv::ui
