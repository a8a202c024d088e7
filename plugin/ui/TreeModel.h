#pragma once

#include "ui/Dialogs.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

/// A tree control as plain data: what the scripted user interface fills where
/// the Windows build fills a real tree, so tests can read back what the
/// folder chooser put into it. An item handle points to a `TreeModel::Node`.
class TreeModel : public TreeView {
public:
    struct Node {
        std::string text;
        Node* parent = nullptr;
        std::vector<std::unique_ptr<Node>> children;
    };

    TreeItem Root() const override { return const_cast<Node*>(&m_root); }
    TreeItem InsertItem(TreeItem parent, const std::string& text) override;
    void SelectItem(TreeItem item) override { m_selected = static_cast<Node*>(item); }

    /// The selected item; null for none.
    Node* Selected() const { return m_selected; }

    /// The child of `parent` (null: the root) showing `text`; null when none does.
    Node* FindChild(const Node* parent, const std::string& text) const;

    /// The texts from the top level down to `item`, joined by "/".
    static std::string PathOf(const Node* item);

    /// Every item on a line of its own, indented by two spaces a level, each
    /// level sorted by text (the file system's listing order is no rule), the
    /// selected item marked with " *".
    std::string Dump() const;

    /// How many items the tree holds.
    std::size_t Count() const;

private:
    Node m_root;
    Node* m_selected = nullptr;
};

}  // namespace ui
