#pragma once
// ObjectTreeView (TreeView1): the depth objects as a tree, the topmost
// object first and the background node last, group members under their
// group. It shows the core's object tree; nodes of selected objects are
// drawn in red. Expanding or collapsing a group is written back to the
// tree model, so a rebuild keeps it.

#include "depthmap/object_tree.h"

#include <QTreeWidget>
#include <functional>

namespace lumora {

class ObjectTreeView : public QTreeWidget
{
public:
    explicit ObjectTreeView(QWidget* parent = nullptr);

    // The nodes built anew from the model; nullptr shows nothing.
    void ShowTree(ObjectTree* tree);
    // The red marks follow the model's selection.
    void ShowSelectionMarks();
    // The item of a node (absolute pre-order index), or nullptr.
    QTreeWidgetItem* ItemOfNode(int32_t absoluteIndex) const;
    bool IsMarked(const QTreeWidgetItem* item) const;

    // A click on a node (absolute pre-order index), with Ctrl held or not.
    std::function<void(int32_t node, bool ctrl)> OnNodeClicked;
    // Double click or Enter on a node.
    std::function<void()> OnEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void AddItems(QTreeWidgetItem* parent, const std::vector<ObjectTree::NodeId>& nodes);

    ObjectTree* tree_ = nullptr;
    bool rebuilding_ = false;
};

} // namespace lumora
