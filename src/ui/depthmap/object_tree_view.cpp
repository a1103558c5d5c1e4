/*
 * Mirrors an ObjectTree as QTreeWidget items, each tagged with its node's absolute pre-order
 * index, and maps clicks and expansion changes back to nodes through that index. ShowTree rebuilds
 * all items and then reapplies the red selection marks. The rebuilding_ flag keeps the expansion
 * signals raised during a rebuild from being written back into the model.
 */
#include "ui/depthmap/object_tree_view.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>

namespace lumora {

namespace {

// The item data role that holds the node's absolute index.
constexpr int kNodeRole = Qt::UserRole + 1;

} // namespace

ObjectTreeView::ObjectTreeView(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("TreeView1"));
    setHeaderHidden(true);
    setColumnCount(1);
    // The model holds the selection; the view only marks it.
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QTreeWidget::itemPressed, this, [this](QTreeWidgetItem* item) {
        if (!item || !OnNodeClicked)
            return;
        // The modifiers are read from the application at signal time, because itemPressed carries
        // no event.
        const bool ctrl = QApplication::keyboardModifiers() & Qt::ControlModifier;
        OnNodeClicked(item->data(0, kNodeRole).toInt(), ctrl);
    });
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (OnEdit)
            OnEdit();
    });
    const auto storeExpansion = [this](QTreeWidgetItem* item, bool expanded) {
        // During ShowTree, setExpanded on new items fires these signals; the guard keeps the
        // rebuild from writing back the states it is reading.
        if (rebuilding_ || !tree_)
            return;
        const ObjectTree::NodeId node =
            tree_->NodeAtAbsoluteIndex(item->data(0, kNodeRole).toInt());
        // An index that names no node in the current model stores nothing.
        if (tree_->IsNode(node))
            tree_->SetExpanded(node, expanded);
    };
    connect(this, &QTreeWidget::itemExpanded, this,
            [storeExpansion](QTreeWidgetItem* item) { storeExpansion(item, true); });
    connect(this, &QTreeWidget::itemCollapsed, this,
            [storeExpansion](QTreeWidgetItem* item) { storeExpansion(item, false); });
}

void ObjectTreeView::ShowTree(ObjectTree* tree)
{
    // The flag is set before clear() and cleared only after all items exist.
    rebuilding_ = true;
    tree_ = tree;
    clear();
    if (tree_)
        AddItems(nullptr, tree_->TopLevel());
    rebuilding_ = false;
    ShowSelectionMarks();
}

void ObjectTreeView::AddItems(QTreeWidgetItem* parent, const std::vector<ObjectTree::NodeId>& nodes)
{
    for (ObjectTree::NodeId node : nodes) {
        const ObjectTree::Node& data = tree_->At(node);
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
        item->setText(0, data.Caption);
        item->setData(0, kNodeRole, tree_->AbsoluteIndexOf(node));
        // Children are added before setExpanded, so each item is complete when its state is
        // applied.
        AddItems(item, data.Children);
        item->setExpanded(data.Expanded);
    }
}

QTreeWidgetItem* ObjectTreeView::ItemOfNode(int32_t absoluteIndex) const
{
    // A linear search over every item; the const_cast is needed because the iterator takes a
    // non-const tree.
    for (QTreeWidgetItemIterator it(const_cast<ObjectTreeView*>(this)); *it; ++it) {
        if ((*it)->data(0, kNodeRole).toInt() == absoluteIndex)
            return *it;
    }
    return nullptr;
}

bool ObjectTreeView::IsMarked(const QTreeWidgetItem* item) const
{
    // The mark is read back from the red foreground that ShowSelectionMarks sets.
    return item && item->foreground(0).color() == Qt::red;
}

void ObjectTreeView::ShowSelectionMarks()
{
    if (!tree_)
        return;
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        const ObjectTree::NodeId node =
            tree_->NodeAtAbsoluteIndex((*it)->data(0, kNodeRole).toInt());
        // Unselected items get the palette's text colour back, so an old mark does not stay.
        const bool marked = tree_->IsNode(node) && tree_->IsSelected(node);
        (*it)->setForeground(0, marked ? QBrush(Qt::red) : palette().text());
    }
}

void ObjectTreeView::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter are consumed only when OnEdit is set; otherwise the tree handles them as
    // usual.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && OnEdit) {
        OnEdit();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

} // namespace lumora
