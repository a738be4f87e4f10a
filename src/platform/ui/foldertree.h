#pragma once

#include <QString>
#include <QTreeView>

class QFileSystemModel;

namespace vv::ui {

// The drive and folder lists as one tree of the system's folders, by name, as
// the clerk looks for them. The folder chosen is kept by its path: folders
// made or removed beside it, by this or another workstation, and the tree
// reading its folders again move neither the choice nor its highlight.
class FolderTree : public QTreeView {
public:
    explicit FolderTree(QWidget* parent = nullptr);

    // Chooses `path`: highlights it, opens it and brings it into view, again
    // as the tree fills while its folders are read.
    void showFolder(const QString& path);
    // The folder last chosen, by the clerk's keys or clicks or by
    // showFolder; empty text before any. A chosen folder since removed stays
    // the choice, unhighlighted, so that the window's own check finds nothing
    // there and says so, and never reads a folder beside it.
    QString folder() const;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;

private:
    // Puts the highlight back on the chosen folder once the tree lists it
    // again, or takes it off a folder the clerk did not choose.
    void keepChosen();
    void keepChosenLater();

    QFileSystemModel* m_model;
    QString m_chosen;
    // The list is dropping rows: the highlight the view moves meanwhile is
    // not the clerk's choice.
    bool m_rowsGoing = false;
};

} // namespace vv::ui
