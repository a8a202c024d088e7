/*
 * Fills and reads the folder tree of the chooser dialog. DoModal stores the paths through Prepare
 * before the dialog is shown, because OnOpen starts from the root folder kept there. OnOpen and
 * OnExpanded both go through FillFolderLevel, which lists the disk, asks ItemText for a label and
 * records the outcome in the path map. OnExpanded and OnOk search that same map backwards, from
 * item to path.
 */
#include "folderchooser/BrowseBeckyFolderDlg2.h"

#include "host/HostText.h"
#include "platform/Files.h"
#include "text/Cp932.h"
#include "text/Text.h"

#include <memory>
#include <string_view>

namespace {

constexpr std::size_t kMaxPath = 1039;

std::string WithoutFinalSeparator(std::string path) {
    // Tests the last whole character, since a double-byte character may end in the byte of `\` and
    // must not be cut in half.
    if (cp932::EndsWithChar(path, '\\')) path.pop_back();
    return path;
}

// Whether `path` is the start of `text`, ASCII letters in any case.
bool StartsWithNoCase(std::string_view text, std::string_view path) {
    return text.size() >= path.size() && cp932::EqualsNoCase(path, text.substr(0, path.size()));
}

// Position of the first single-byte `ch` that is a whole character; npos when none.
std::size_t FindFirstChar(std::string_view text, char ch) {
    for (std::size_t pos = 0; pos < text.size(); pos += cp932::CharLength(text, pos)) {
        if (text[pos] == ch) return pos;
    }
    return std::string::npos;
}

}  // namespace

std::vector<std::string> ListSubFolders(const std::string& path) {
    std::vector<platform::FolderEntry> entries;
    std::vector<std::string> names;
    if (!platform::ListFolder(path, entries).ok) return names;
    for (const platform::FolderEntry& entry : entries) {
        if (entry.isFolder) names.push_back(entry.name);
    }
    return names;
}

namespace detail {

std::string FolderItemText(const std::string& displayName, bool belowMailboxes) {
    std::string text = displayName;
    if (belowMailboxes) {
        const std::size_t bracket = FindFirstChar(text, ']');
        // Below the mailboxes `[Box] Work/Inbox` becomes ` Work/Inbox` here and `Inbox` after the
        // slash step; without a bracket the whole text goes on to that step.
        text = bracket != std::string::npos ? text.substr(bracket + 1) : Util::Trim(text);
        const std::size_t slash = cp932::FindLastChar(text, '/');
        if (slash != std::string::npos) text = text.substr(slash + 1);
    }
    return Util::Trim(text);
}

}  // namespace detail

// Keeps a reference to `host`, so the table must outlive the chooser.
CBrowseBeckyFolderDlg2::CBrowseBeckyFolderDlg2(const HostInterface& host, SubFolderLister listSubFolders)
    : m_host(host), m_listSubFolders(std::move(listSubFolders)) {}

void CBrowseBeckyFolderDlg2::Prepare(const std::string& rootFolder, const std::string& initialFolder,
                                     const std::string& prompt) {
    // FillFolderLevel joins paths with its own `\`, and ItemText counts exactly one after the
    // root.
    m_rootFolder = WithoutFinalSeparator(rootFolder);
    m_initialFolder = WithoutFinalSeparator(initialFolder);
    m_prompt = prompt;
}

ui::FolderChooserResult CBrowseBeckyFolderDlg2::DoModal(ui::Dialogs& dialogs, const std::string& rootFolder,
                                                        const std::string& initialFolder, ui::WindowHandle owner,
                                                        const std::string& prompt) {
    Prepare(rootFolder, initialFolder, prompt);
    return dialogs.ShowFolderChooser(owner, *this);
}

void CBrowseBeckyFolderDlg2::OnOpen(ui::TreeView& tree) { FillFolderLevel(tree, m_rootFolder, tree.Root(), 2); }

void CBrowseBeckyFolderDlg2::OnExpanded(ui::TreeView& tree, ui::TreeItem item) {
    if (!item) return;
    for (const auto& [path, shown] : m_itemsByPath) {
        if (shown == item) {
            // A copy: the fill adds to the map that `path` lives in.
            FillFolderLevel(tree, std::string(path), item, 2);
            return;
        }
    }
}

void CBrowseBeckyFolderDlg2::OnOk(ui::TreeItem selected) {
    // Hidden folders are stored with a null item, so a null selection would otherwise match one of
    // them.
    if (!selected) return;
    for (const auto& [path, shown] : m_itemsByPath) {
        if (shown == selected) {
            m_selectedFolder = path;
            return;
        }
    }
}

std::string CBrowseBeckyFolderDlg2::ItemText(const ui::TreeView& tree, const std::string& full,
                                             const std::string& name, ui::TreeItem parent) const {
    const bool mailboxLevel = parent == tree.Root();
    if (name[0] == '!' || mailboxLevel) {
        // The host's folder path: relative to its data folder, ending in `\`.
        const std::size_t rootLength = m_rootFolder.size() + 1;
        const std::string relative = (full.size() > rootLength ? full.substr(rootLength) : std::string()) + "\\";
        const std::string answer = FolderDisplayName(m_host, relative);
        if (answer.empty()) return {};
        return detail::FolderItemText(answer, !mailboxLevel);
    }
    if (name[0] == '#' || name[0] == '.') return {};
    return name;
}

void CBrowseBeckyFolderDlg2::FillFolderLevel(ui::TreeView& tree, const std::string& path, ui::TreeItem parent,
                                             int depth) {
    // A depth of 2 fills this level and the next; at 0 only a path that the initial folder starts
    // with goes further down.
    if (depth <= 0 && !StartsWithNoCase(m_initialFolder, path)) return;
    for (const std::string& name : m_listSubFolders(path)) {
        if (name.empty()) continue;
        const std::string full = Util::CutToBytes(path + "\\" + name, kMaxPath);
        ui::TreeItem item = nullptr;
        const auto known = m_itemsByPath.find(full);
        // A known folder is not inserted again but is still descended into, which is how expanding
        // an item adds the level below its children.
        if (known != m_itemsByPath.end()) {
            item = known->second;
        } else {
            const std::string text = ItemText(tree, full, name, parent);
            if (!text.empty()) item = tree.InsertItem(parent, text);
            // Stored even when null, so a hidden folder is not asked about again.
            m_itemsByPath[full] = item;
            // Selects only on first insertion, so later fills do not move the user's selection.
            if (item && cp932::EqualsNoCase(full, m_initialFolder)) tree.SelectItem(item);
        }
        if (item) FillFolderLevel(tree, full, item, depth - 1);
    }
}
