// Real message boxes through the Win32 user interface, read and answered by a
// watcher thread while the test's thread waits in the box's modal loop.

#include "ui/UiFixture.h"
#include "win32/WindowWatcher.h"

#include "LoadMessage.h"
#include "resources/ResourceIds.h"
#include "ui/win32/Win32UserInterface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace {

using watch::MessageBoxInfo;

// How the watcher thread answers a box: by the button whose id the case names, or by the title
// bar's close box, where the case's button id is 0 and is not used.
enum class Press { Button, CloseBox };

struct BoxCase {
    ui::Icon icon;
    ui::Buttons buttons;
    LPCTSTR systemIcon;
    std::vector<int> buttonIds;
    Press press;
    int pressedId;
    ui::Answer answer;
};

class MessageBoxTest : public uitest::UiFixture {};

TEST_F(MessageBoxTest, ShowsTextCaptionIconAndButtonsAndReturnsTheAnswer) {
    // The close box is tried only where a Cancel button exists; there Win32 reports it as
    // IDCANCEL, so Cancel is the expected answer.
    const BoxCase cases[] = {
        {ui::Icon::Information, ui::Buttons::OkCancel, IDI_INFORMATION, {IDOK, IDCANCEL}, Press::Button, IDOK,
         ui::Answer::Ok},
        {ui::Icon::Information, ui::Buttons::OkCancel, IDI_INFORMATION, {IDOK, IDCANCEL}, Press::Button, IDCANCEL,
         ui::Answer::Cancel},
        {ui::Icon::Information, ui::Buttons::OkCancel, IDI_INFORMATION, {IDOK, IDCANCEL}, Press::CloseBox, 0,
         ui::Answer::Cancel},
        {ui::Icon::Error, ui::Buttons::Ok, IDI_ERROR, {IDOK}, Press::Button, IDOK, ui::Answer::Ok},
        {ui::Icon::Warning, ui::Buttons::YesNo, IDI_WARNING, {IDYES, IDNO}, Press::Button, IDNO, ui::Answer::No},
        {ui::Icon::Question, ui::Buttons::YesNoCancel, IDI_QUESTION, {IDYES, IDNO, IDCANCEL}, Press::Button, IDYES,
         ui::Answer::Yes},
        {ui::Icon::Question, ui::Buttons::YesNoCancel, IDI_QUESTION, {IDYES, IDNO, IDCANCEL}, Press::CloseBox, 0,
         ui::Answer::Cancel},
    };
    ui::Win32UserInterface userInterface;
    const std::string text = LoadMessage(IDS_NG_ADD_LISTED);
    const std::string caption = LoadMessage(IDS_MENU_TITLE);
    int index = 0;
    for (const BoxCase& c : cases) {
        SCOPED_TRACE("case " + std::to_string(index++));
        // Filled by the watcher and read here only after the join.
        MessageBoxInfo seen;
        bool found = false;
        // The watcher must be running first, as ShowMessageBox returns only when the box has been
        // answered.
        std::thread watcher([&] {
            HWND box = watch::WaitForDialog(caption);
            found = box != nullptr;
            // A box that came up under another caption would hold the test's thread for ever, so
            // whatever dialog is open is dismissed.
            if (!found) return watch::DismissAllDialogs();
            // Everything is read before the press, since the answer destroys the box.
            seen = watch::ReadMessageBox(box);
            if (c.press == Press::Button) {
                watch::PressButton(box, c.pressedId);
            } else {
                watch::PressCloseBox(box);
            }
        });
        const ui::Answer answer = userInterface.ShowMessageBox(m_hostWindow, text, caption, c.icon, c.buttons);
        watcher.join();
        // Asserted after the join: leaving the test with a joinable thread would end the process.
        ASSERT_TRUE(found);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(seen.text, text);
        EXPECT_EQ(seen.caption, caption);
        EXPECT_EQ(seen.owner, m_hostWindow);
        // LoadIcon without a module returns the system's shared icon, so comparing handles is
        // enough.
        EXPECT_EQ(seen.icon, LoadIcon(nullptr, c.systemIcon));
        std::vector<int> ids;
        for (const watch::ButtonInfo& button : seen.buttons) ids.push_back(button.id);
        // Both lists are sorted, so the set of buttons is checked but not their order: IDYES, IDNO
        // and IDCANCEL (6, 7, 2) compare as 2, 6, 7.
        std::sort(ids.begin(), ids.end());
        std::vector<int> expected = c.buttonIds;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(ids, expected);
    }
}

}  // namespace
