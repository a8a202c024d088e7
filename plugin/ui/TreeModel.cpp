/*
 * Keeps a tree of texts in memory and reads it back as paths, counts or an indented listing. Each
 * node is owned by its parent's child list and points back to that parent. The root is the one
 * node without a parent; it has no text and appears in none of the results.
 */
#include "ui/TreeModel.h"

#include <algorithm>

namespace ui {

namespace {

void DumpLevel(const TreeModel::Node& parent, const TreeModel::Node* selected, int depth, std::string& out) {
    std::vector<const TreeModel::Node*> children;
    for (const auto& child : parent.children) children.push_back(child.get());
    // Sorts a list of pointers, so the tree keeps its insertion order; items with equal texts stay
    // in that order.
    std::stable_sort(children.begin(), children.end(),
                     [](const TreeModel::Node* a, const TreeModel::Node* b) { return a->text < b->text; });
    for (const TreeModel::Node* child : children) {
        out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + child->text;
        if (child == selected) out += " *";
        out += '\n';
        DumpLevel(*child, selected, depth + 1, out);
    }
}

std::size_t CountBelow(const TreeModel::Node& parent) {
    std::size_t count = parent.children.size();
    for (const auto& child : parent.children) count += CountBelow(*child);
    return count;
}

}  // namespace

TreeItem TreeModel::InsertItem(TreeItem parent, const std::string& text) {
    Node* under = parent ? static_cast<Node*>(parent) : &m_root;
    auto node = std::make_unique<Node>();
    node->text = text;
    node->parent = under;
    under->children.push_back(std::move(node));
    // The handle stays valid as more items are added, because a growing list moves the owning
    // pointers and not the nodes.
    return under->children.back().get();
}

TreeModel::Node* TreeModel::FindChild(const Node* parent, const std::string& text) const {
    const Node* under = parent ? parent : &m_root;
    // Among children with the same text the first inserted wins.
    for (const auto& child : under->children) {
        if (child->text == text) return child.get();
    }
    return nullptr;
}

std::string TreeModel::PathOf(const Node* item) {
    std::string path;
    // Climbs and puts each text in front: "Inbox", then "Main/Inbox". It stops at the root, so the
    // root and null both give an empty path.
    for (; item && item->parent; item = item->parent) path = path.empty() ? item->text : item->text + "/" + path;
    return path;
}

std::string TreeModel::Dump() const {
    std::string out;
    DumpLevel(m_root, m_selected, 0, out);
    return out;
}

std::size_t TreeModel::Count() const { return CountBelow(m_root); }

}  // namespace ui
