// The white list page in the real settings sheet under Wine: opening it and
// sorting it by each column, with 1,000 and with 100,000 entries. The list
// view asks the page only for the rows it draws, so the cost should grow as
// the sort does (about n log n), not with the number of rows. Prints the
// times and the ratio of the large list to the small one beside n log n's;
// never fails on time.

#include "Locks.h"
#include "Paths.h"
#include "ResourceModule.h"
#include "config/Settings.h"
#include "lists/WhiteList.h"
#include "resources/ResourceIds.h"
#include "settings/SettingsSheet.h"
#include "settings/win32/SettingsSheetWin32.h"
#include "support/SettingsFiles.h"
#include "support/TempFolder.h"
#include "ui/win32/Win32UserInterface.h"
#include "win32/WindowWatcher.h"

#include <commctrl.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kColumns = 3;

struct Figures {
    double openMs = -1;
    double sortMs[kColumns] = {-1, -1, -1};
};

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// The list view's waiting paint done, as the user would see it.
void Paint(HWND list) { RedrawWindow(list, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); }

void ClickColumn(HWND page, int column) {
    NMLISTVIEW message = {};
    message.hdr.hwndFrom = GetDlgItem(page, IDC_WHITE_LIST_VIEW);
    message.hdr.idFrom = IDC_WHITE_LIST_VIEW;
    message.hdr.code = LVN_COLUMNCLICK;
    message.iSubItem = column;
    SendMessageA(page, WM_NOTIFY, IDC_WHITE_LIST_VIEW, reinterpret_cast<LPARAM>(&message));
}

/// Opens the sheet over a white list of `count` entries and times the page.
Figures Measure(int count) {
    g_whiteList.Clear();
    // Keys in an order unlike any column's, notes and types mixed.
    for (int i = 0; i < count; ++i) {
        const int k = static_cast<int>((static_cast<long long>(i) * 7919) % count);
        const std::string key = k % 5 == 0 ? "domain" + std::to_string(k) + ".jp" : "user" + std::to_string(k) + "@x.jp";
        g_whiteList.AddOrUpdate(key, "note " + std::to_string((k * 31) % 1000));
    }
    Figures figures;
    std::thread driver([&] {
        HWND sheet = nullptr;
        watch::WaitUntil("the settings sheet", [&] {
            for (HWND dialog : watch::OwnDialogs()) sheet = dialog;
            return sheet != nullptr;
        }, 60000);
        if (!sheet) return;
        const Clock::time_point opening = Clock::now();
        SendMessageA(sheet, PSM_SETCURSEL, 2, 0);
        HWND page = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
        HWND list = GetDlgItem(page, IDC_WHITE_LIST_VIEW);
        Paint(list);
        figures.openMs = MsSince(opening);
        for (int column : {1, 2, 0}) {
            const Clock::time_point sorting = Clock::now();
            ClickColumn(page, column);
            Paint(list);
            figures.sortMs[column] = MsSince(sorting);
        }
        PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    });
    OnPlugInSetup(ui::Current(), nullptr);
    driver.join();
    return figures;
}

}  // namespace

int main() {
    g_ownModule = g_resourceModule = GetModuleHandleA(nullptr);
    testing_support::TempFolder folder;
    testing_support::UseSettingsFilesIn(folder);
    g_settingsLock.emplace();
    ui::Win32UserInterface userInterface;
    ui::Install(&userInterface);

    const int small = 1000, large = 100000;
    const Figures baseline = Measure(small);
    const Figures measured = Measure(large);
    const double nLogN = (large * std::log2(large)) / (small * std::log2(small));
    std::printf("white list page under Wine, ms for %d entries / %d entries (ratio; n log n ratio %.0f, n ratio %d)\n",
                small, large, nLogN, large / small);
    std::printf("  open the page:        %8.1f / %8.1f (%.0f)\n", baseline.openMs, measured.openMs,
                measured.openMs / baseline.openMs);
    const char* names[kColumns] = {"type", "address", "note"};
    for (int column : {1, 2, 0}) {
        std::printf("  sort by %-8s      %8.1f / %8.1f (%.0f)\n", names[column], baseline.sortMs[column],
                    measured.sortMs[column], measured.sortMs[column] / baseline.sortMs[column]);
    }
    ui::Install(nullptr);
    return 0;
}
