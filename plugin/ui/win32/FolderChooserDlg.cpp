#include "ui/win32/FolderChooserDlg.h"

#include "resources/ResourceIds.h"
#include "ui/win32/CenterOverWindow.h"
#include "ui/win32/Dialog.h"
#include "ui/win32/DialogModule.h"

#include <commctrl.h>

namespace ui {

namespace {

// The tree control of an open chooser as the chooser's logic fills it.
class Win32TreeView : public ui::TreeView {
public:
    explicit Win32TreeView(HWND tree) : m_tree(tree) {}

    ui::TreeItem Root() const override { return TVI_ROOT; }

    ui::TreeItem InsertItem(ui::TreeItem parent, const std::string& text) override {
        TVINSERTSTRUCTA insert = {};
        insert.hParent = static_cast<HTREEITEM>(parent);
        insert.hInsertAfter = TVI_LAST;
        // The control ignores fields the mask does not name. Both image indexes are 0, so an item
        // keeps the same icon when selected.
        insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        // The cast only satisfies the structure's type; on insertion the control copies the text.
        insert.item.pszText = const_cast<char*>(text.c_str());
        insert.item.iImage = 0;
        insert.item.iSelectedImage = 0;
        return reinterpret_cast<HTREEITEM>(SendMessageA(m_tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    }

    void SelectItem(ui::TreeItem item) override {
        // TVGN_CARET makes the item the selected one; a null item clears the selection.
        SendMessageA(m_tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    }

private:
    HWND m_tree;
};

// The image list of one showing: icon 501 at 16 x 16.
class FolderImages {
public:
    FolderImages() : m_list(ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 0)) {
        // Without a list the chooser still works, and its tree shows no icons.
        if (!m_list) return;
        HICON icon = static_cast<HICON>(LoadImageA(ResourceModuleFor(IDI_FOLDER, RT_GROUP_ICON),
                                                   MAKEINTRESOURCEA(IDI_FOLDER), IMAGE_ICON, 16, 16, 0));
        if (icon) {
            ImageList_AddIcon(m_list, icon);
            // The image list holds its own copy, and an icon loaded without LR_SHARED has to be
            // destroyed by its loader.
            DestroyIcon(icon);
        }
    }
    ~FolderImages() {
        // A tree control does not destroy its normal image list, so this has to.
        if (m_list) ImageList_Destroy(m_list);
    }
    FolderImages(const FolderImages&) = delete;
    FolderImages& operator=(const FolderImages&) = delete;

    HIMAGELIST Get() const { return m_list; }

private:
    HIMAGELIST m_list;
};

bool IsXpOrLater() {
    OSVERSIONINFOA version = {};
    // GetVersionExA fails unless the size is filled in first.
    version.dwOSVersionInfoSize = sizeof version;
    if (!GetVersionExA(&version)) return false;
    // Version 5.0 gives false; 5.1 and everything from 6.0 up give true.
    return version.dwMajorVersion > 5 || (version.dwMajorVersion == 5 && version.dwMinorVersion > 0);
}

// The explorer look for the tree, through the theme library loaded for this
// one call; systems without it keep the classic look.
void ApplyExplorerTheme(HWND tree) {
    if (!IsXpOrLater()) return;
    HMODULE theme = LoadLibraryA("uxtheme.dll");
    if (!theme) return;
    using SetWindowThemeFunction = HRESULT(WINAPI*)(HWND, LPCWSTR, LPCWSTR);
    auto setWindowTheme =
        reinterpret_cast<SetWindowThemeFunction>(reinterpret_cast<void*>(GetProcAddress(theme, "SetWindowTheme")));
    if (setWindowTheme) setWindowTheme(tree, L"explorer", nullptr);
    // Reached with or without the function, so the load above is always balanced.
    FreeLibrary(theme);
}

// The chooser's window; its logic and the image list of its tree come with
// the object.
class FolderChooserDlg : public Dialog {
public:
    FolderChooserDlg(ui::FolderChooser& chooser, const FolderImages& images)
        : Dialog("FolderChooserDlgProc()"), m_chooser(chooser), m_images(images) {}

private:
    bool OnInit() override {
        HWND dialog = Window();
        // WM_INITDIALOG comes before the dialog is shown, so the move is not visible. With no
        // owner the position stays as it was.
        CenterOverWindow(GetWindow(dialog, GW_OWNER), dialog);
        SetDlgItemTextA(dialog, IDC_FOLDER_CHOOSER_PROMPT, m_chooser.Prompt().c_str());
        HWND tree = GetDlgItem(dialog, IDC_FOLDER_CHOOSER_TREE);
        ApplyExplorerTheme(tree);
        SendMessageA(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(m_images.Get()));
        // The view lives only for this call, so the chooser must not keep a reference to it;
        // OnNotify makes a fresh one.
        Win32TreeView view(tree);
        m_chooser.OnOpen(view);
        return true;
    }

    void OnClick(int id) override {
        if (id == IDOK) {
            HWND tree = GetDlgItem(Window(), IDC_FOLDER_CHOOSER_TREE);
            auto selected = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
            m_chooser.OnOk(selected);
            EndDialog(Window(), IDOK);
        } else if (id == IDCANCEL) {
            EndDialog(Window(), IDCANCEL);
        }
    }

    bool OnNotify(NMHDR& header) override {
        if (header.idFrom != IDC_FOLDER_CHOOSER_TREE) return false;
        // An ANSI dialog gets the ANSI notification; both carry the item the same way.
        if (header.code != TVN_ITEMEXPANDEDA && header.code != TVN_ITEMEXPANDEDW) return false;
        const auto& expanded = reinterpret_cast<const NMTREEVIEWA&>(header);
        // The action is a set of flags; a collapse lacks this one and is ignored.
        if ((expanded.action & TVE_EXPAND) == 0) return false;
        Win32TreeView view(header.hwndFrom);
        m_chooser.OnExpanded(view, expanded.itemNew.hItem);
        return false;
    }

    ui::FolderChooser& m_chooser;
    const FolderImages& m_images;
};

}  // namespace

ui::FolderChooserResult ShowFolderChooserDialog(HWND owner, ui::FolderChooser& chooser) {
    // The tree view class must be registered before the dialog is created, or the template's tree
    // control cannot be made and the dialog fails to open.
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_TREEVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    // Declared before the dialog object, which keeps a reference to it.
    FolderImages images;
    FolderChooserDlg dialog(chooser, images);
    const INT_PTR result = dialog.RunModal(IDD_FOLDER_CHOOSER, owner);
    if (result == IDOK) return ui::FolderChooserResult::Ok;
    if (result == IDCANCEL) return ui::FolderChooserResult::Cancel;
    // Any other result, such as the -1 of a failed creation, means the user was never asked, which
    // callers can tell from a cancel.
    return ui::FolderChooserResult::CannotShow;
}

}  // namespace ui
