// The operation page's window: moves values between its controls and the core.

#include "settings/win32/SettingsSheetWin32.h"

#include "resources/ResourceIds.h"
#include "settings/OperationPage.h"
#include "ui/win32/Controls.h"
#include "platform/Programs.h"
#include "ui/win32/CenterOverWindow.h"

namespace {

using namespace ui::controls;

// Shows and edits what happens to mail judged spam, working on the settings in m_state.copy. Open
// fills the controls from that copy, clicks adjust the enabled controls or start a core action at
// once, and OnApply reads everything back, trims it and hands it to ApplyOperationPage. Between
// those calls the controls themselves hold the edits, so ReadControls takes a fresh snapshot each
// time. The radio table is indexed by the action value, so its order has to follow the values of
// GoTrash, NoMove, GoFolder and AddHeader.
constexpr int kActionRadios[] = {IDC_OPERATION_SPAM_GO_TRASH, IDC_OPERATION_SPAM_NO_MOVE,
                                 IDC_OPERATION_SPAM_GO_FOLDER, IDC_OPERATION_SPAM_ADD_HEADER};

// Ties a check box to its bool in OperationControls through a member pointer, so one table row
// serves both Open, which writes the box, and ReadControls, which reads it.
struct CheckBinding {
    int id;
    bool OperationControls::*value;
};

constexpr CheckBinding kChecks[] = {
    {IDC_OPERATION_SET_READ_TO_SPAM, &OperationControls::setReadToSpam},
    {IDC_OPERATION_DONT_CHECK_DB_ON_START, &OperationControls::dontCheckDbOnStart},
    {IDC_OPERATION_DISABLE_BEFORE_MSGBOX, &OperationControls::disableBeforeMsgbox},
    {IDC_OPERATION_DISABLE_RESULT_MSGBOX, &OperationControls::disableResultMsgbox},
    {IDC_OPERATION_ADD_RECIPIENTS_ON_SEND, &OperationControls::addRecipientsOnSend},
    {IDC_OPERATION_DONT_REMOVE_SPAM_HEADER, &OperationControls::dontRemoveSpamHeader},
    {IDC_OPERATION_REMOVE_SPAM_FROM_WHITE_LIST, &OperationControls::removeSpamFromWhiteList},
    {IDC_OPERATION_SAME_RELATIVE_FOLDER, &OperationControls::sameRelativeFolder},
};

// Answers the first action in the test order whose radio button is checked. With only the GoFolder
// button checked, NoMove is tried and passed over, then GoFolder is returned.
int SelectedAction(HWND page) {
    // Tested in the order NoMove, GoFolder, AddHeader, GoTrash.
    for (int action : {NoMove, GoFolder, AddHeader, GoTrash}) {
        if (Checked(page, kActionRadios[action])) return action;
    }
    // With no button checked the answer is still an action that has a radio button, so callers
    // need no "none" case.
    return GoTrash;
}

void EnableFolderControls(HWND page, int action) {
    Enable(page, {IDC_OPERATION_SPAM_FOLDER, IDC_OPERATION_CHOOSE_SPAM_FOLDER, IDC_OPERATION_SAME_RELATIVE_FOLDER},
           FolderControlsEnabled(action));
}

// The bsfilter path and note are not read back: they are display texts that Open fills, and they
// keep their default values here.
OperationControls ReadControls(HWND page) {
    OperationControls controls;
    controls.spamAction = SelectedAction(page);
    controls.spamFolderDisplayName = Text(page, IDC_OPERATION_SPAM_FOLDER);
    controls.headerName = Text(page, IDC_OPERATION_SPAM_HEADER_NAME);
    controls.headerBody = Text(page, IDC_OPERATION_SPAM_HEADER_BODY);
    for (const CheckBinding& check : kChecks) controls.*check.value = Checked(page, check.id);
    return controls;
}

class OperationPage : public SettingsPage {
public:
    explicit OperationPage(SettingsPageState& state) : SettingsPage(IDD_OPERATION_PAGE, state) {}

private:
    void Open() override {
        HWND page = Window();
        HWND sheet = GetParent(page);
        // The page's parent is the sheet, and the sheet's owner is the window it was opened over;
        // without an owner the sheet stays where it is.
        if (HWND owner = GetWindow(sheet, GW_OWNER)) ui::CenterOverWindow(owner, sheet);

        const OperationControls controls = FillOperationControls(*m_state.copy);
        // Clears every button with an id from the first to the last given, so the four radio ids
        // must lie within that range.
        CheckRadioButton(page, IDC_OPERATION_SPAM_GO_TRASH, IDC_OPERATION_SPAM_ADD_HEADER,
                         kActionRadios[controls.spamAction]);
        SetText(page, IDC_OPERATION_SPAM_FOLDER, controls.spamFolderDisplayName);
        // Checking a button from code sends no click, so the folder controls need their first
        // state set here.
        EnableFolderControls(page, controls.spamAction);
        SetText(page, IDC_OPERATION_SPAM_HEADER_NAME, controls.headerName);
        SetText(page, IDC_OPERATION_SPAM_HEADER_BODY, controls.headerBody);
        for (const CheckBinding& check : kChecks) SetChecked(page, check.id, controls.*check.value);
        SetText(page, IDC_OPERATION_BSFILTER_CONFIG_PATH, controls.bsfilterConfigPath);
        SetText(page, IDC_OPERATION_BSFILTER_NOTE, controls.bsfilterNote);
    }

    void OnClick(int id) override {
        HWND page = Window();
        switch (id) {
            case IDC_OPERATION_SPAM_GO_TRASH:
            case IDC_OPERATION_SPAM_NO_MOVE:
            case IDC_OPERATION_SPAM_GO_FOLDER:
            case IDC_OPERATION_SPAM_ADD_HEADER:
                EnableFolderControls(page, SelectedAction(page));
                break;
            case IDC_OPERATION_CHOOSE_SPAM_FOLDER: {
                // The chooser works on a snapshot, of which only the folder name goes back to the
                // page, and only when it answers true.
                OperationControls controls = ReadControls(page);
                if (ChooseSpamFolder(controls, m_state, page)) {
                    SetText(page, IDC_OPERATION_SPAM_FOLDER, controls.spamFolderDisplayName);
                }
                break;
            }
            case IDC_OPERATION_EDIT_BSFILTER_CONFIG:
                // The high bit of GetKeyState tells whether Ctrl is held down during the click.
                EditBsfilterConfig(*m_state.copy, (GetKeyState(VK_CONTROL) & 0x8000) != 0, platform::SystemPrograms());
                break;
            case IDC_OPERATION_BACKUP_DB:
                BackupBsfilterDb(*m_state.userInterface, page, m_state.caption, BsfilterFilesOf(*m_state.copy));
                break;
            case IDC_OPERATION_RESTORE_DB:
                RestoreBsfilterDb(*m_state.userInterface, page, m_state.caption, BsfilterFilesOf(*m_state.copy));
                break;
            default:
                break;
        }
    }

    bool OnApply() override {
        HWND page = Window();
        OperationControls controls = ReadControls(page);
        // Trimming comes before the write-back, so if the apply fails and the sheet stays open,
        // the header fields show the values that were checked.
        TrimOperationControls(controls);
        SetText(page, IDC_OPERATION_SPAM_HEADER_NAME, controls.headerName);
        SetText(page, IDC_OPERATION_SPAM_HEADER_BODY, controls.headerBody);
        return ApplyOperationPage(controls, m_state, page);
    }
};

}  // namespace

std::unique_ptr<SettingsPage> MakeOperationPage(SettingsPageState& state) {
    return std::make_unique<OperationPage>(state);
}
