/*
 * Keeps the editor's object tree in flat vectors indexed by NodeId: nodes_ holds the data, alive_
 * and selected_ run parallel to it, and topLevel_ with each node's Children gives the order.
 * Removing a node only marks it dead, so ids stay valid indices and are not reused until Clear.
 * liveNodesOfObject_ counts live nodes per object id, raised on creation and lowered on removal.
 * Absolute indices are positions in PreOrder, which is rebuilt on every call, so those lookups
 * each walk the whole tree.
 */
#include "depthmap/object_tree.h"

#include <algorithm>
#include <iterator>

namespace lumora {

void ObjectTree::Clear()
{
    // After Clear new ids start again at 0.
    nodes_.clear();
    alive_.clear();
    selected_.clear();
    topLevel_.clear();
    liveNodesOfObject_.clear();
}

ObjectTree::NodeId ObjectTree::NewNode(const QString& caption, int32_t imageIndex, int32_t objectId,
                                       NodeId parent)
{
    Node node;
    node.Caption = caption;
    node.ImageIndex = imageIndex;
    node.SelectedImageIndex = imageIndex;
    node.ObjectId = objectId;
    node.Parent = parent;
    nodes_.push_back(std::move(node));
    alive_.push_back(true);
    selected_.push_back(false);
    // operator[] creates the entry at 0 the first time an object id appears.
    ++liveNodesOfObject_[objectId];
    // The id is the node's position in nodes_, alive_ and selected_.
    return static_cast<NodeId>(nodes_.size() - 1);
}

std::vector<ObjectTree::NodeId>& ObjectTree::SiblingsOf(NodeId node)
{
    const NodeId parent = At(node).Parent;
    // Top-level nodes have Parent NoNode, so their sibling list is topLevel_.
    return parent == NoNode ? topLevel_ : nodes_[static_cast<size_t>(parent)].Children;
}

ObjectTree::NodeId ObjectTree::InsertBefore(NodeId before, const QString& caption,
                                            int32_t imageIndex, int32_t objectId)
{
    // A removed or invalid `before` appends the node to the top level.
    if (!IsNode(before)) {
        const NodeId id = NewNode(caption, imageIndex, objectId, NoNode);
        topLevel_.push_back(id);
        return id;
    }
    const NodeId parent = At(before).Parent;
    const NodeId id = NewNode(caption, imageIndex, objectId, parent);
    // The new node has before's parent, so its sibling list is the one holding before.
    auto& siblings = SiblingsOf(id);
    // Searched from the end: a group's members go in before a placeholder
    // at the end of its children, one by one.
    const auto at = std::find(siblings.rbegin(), siblings.rend(), before);
    // std::prev(at.base()) is the forward iterator at the found element, so id goes just ahead of
    // it: siblings [a, b, P] with before P become [a, b, id, P]; if before is not found, id is
    // appended.
    siblings.insert(at == siblings.rend() ? siblings.end() : std::prev(at.base()), id);
    return id;
}

ObjectTree::NodeId ObjectTree::AddChild(NodeId parent, const QString& caption, int32_t imageIndex,
                                        int32_t objectId)
{
    // An invalid parent appends the node to the top level.
    if (!IsNode(parent))
        return InsertBefore(NoNode, caption, imageIndex, objectId);
    const NodeId id = NewNode(caption, imageIndex, objectId, parent);
    nodes_[static_cast<size_t>(parent)].Children.push_back(id);
    return id;
}

void ObjectTree::Remove(NodeId node)
{
    if (!IsNode(node))
        return;
    auto& siblings = SiblingsOf(node);
    // Only the subtree root is unlinked; its descendants stay in its Children but are no longer
    // reachable from topLevel_.
    siblings.erase(std::find(siblings.begin(), siblings.end(), node));
    std::vector<NodeId> doomed;
    // doomed holds the node and all its descendants.
    AppendPreOrder(node, doomed);
    for (NodeId n : doomed) {
        // The object count drops only for nodes still marked alive.
        if (alive_[static_cast<size_t>(n)])
            --liveNodesOfObject_[nodes_[static_cast<size_t>(n)].ObjectId];
        alive_[static_cast<size_t>(n)] = false;
        selected_[static_cast<size_t>(n)] = false;
    }
}

int32_t ObjectTree::Count() const
{
    // Dead entries stay in alive_, so the count walks the whole vector.
    return static_cast<int32_t>(std::count(alive_.begin(), alive_.end(), true));
}

bool ObjectTree::IsNode(NodeId node) const
{
    return node >= 0 && static_cast<size_t>(node) < nodes_.size() &&
           alive_[static_cast<size_t>(node)];
}

void ObjectTree::AppendPreOrder(NodeId node, std::vector<NodeId>& out) const
{
    out.push_back(node);
    // Recursion depth equals the depth of the tree.
    for (NodeId child : At(node).Children)
        AppendPreOrder(child, out);
}

std::vector<ObjectTree::NodeId> ObjectTree::PreOrder() const
{
    std::vector<NodeId> out;
    for (NodeId node : topLevel_)
        AppendPreOrder(node, out);
    return out;
}

ObjectTree::NodeId ObjectTree::NodeAtAbsoluteIndex(int32_t index) const
{
    // Absolute indices ignore Expanded, as collapsed children still count.
    const auto order = PreOrder();
    if (index < 0 || static_cast<size_t>(index) >= order.size())
        return NoNode;
    return order[static_cast<size_t>(index)];
}

int32_t ObjectTree::AbsoluteIndexOf(NodeId node) const
{
    const auto order = PreOrder();
    const auto it = std::find(order.begin(), order.end(), node);
    // Nodes not reachable in pre-order, removed ones among them, give -1.
    return it == order.end() ? -1 : static_cast<int32_t>(it - order.begin());
}

bool ObjectTree::HoldsObject(int32_t objectId) const
{
    const auto found = liveNodesOfObject_.find(objectId);
    // A count that fell to 0 stays in the map, so the check needs found->second > 0.
    return found != liveNodesOfObject_.end() && found->second > 0;
}

void ObjectTree::SetExpanded(NodeId node, bool expanded)
{
    if (IsNode(node))
        nodes_[static_cast<size_t>(node)].Expanded = expanded;
}

void ObjectTree::ClearSelection()
{
    std::fill(selected_.begin(), selected_.end(), false);
}

void ObjectTree::AddToSelection(NodeId node)
{
    if (IsNode(node))
        selected_[static_cast<size_t>(node)] = true;
}

bool ObjectTree::IsSelected(NodeId node) const
{
    return IsNode(node) && selected_[static_cast<size_t>(node)];
}

std::vector<int32_t> ObjectTree::SelectedAbsoluteIndices() const
{
    std::vector<int32_t> out;
    const auto order = PreOrder();
    for (size_t i = 0; i < order.size(); ++i) {
        // Only reachable nodes are reported, at their pre-order positions.
        if (selected_[static_cast<size_t>(order[i])])
            out.push_back(static_cast<int32_t>(i));
    }
    return out;
}

} // namespace lumora
