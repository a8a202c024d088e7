#pragma once

#include "Paths.h"
#include "bsfilter/Bsfilter.h"
#include "config/Settings.h"
#include "platform/Files.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace testing_support {

/// Whether Debian's bsfilter and ruby are installed (Linux only).
inline bool DebianBsfilterInstalled() {
    return std::filesystem::exists("/usr/bin/bsfilter") && std::filesystem::exists("/usr/bin/ruby");
}

/// Runs bsfilter as the plug-in does in script mode, on Debian's script
/// copied to `folder`'s "Tolvane" folder, with an empty database and the
/// default configuration file in `folder`; a fatal failure when bsfilter
/// is then not available.
inline void UseDebianBsfilter(const TempFolder& folder) {
    std::filesystem::create_directories(folder.Native() / "Tolvane");
    std::filesystem::copy_file("/usr/bin/bsfilter", folder.Native() / "Tolvane" / "bsfilter");
    g_bsfilterScript = folder.Core("Tolvane\\bsfilter");
    g_bsfilterDb = folder.Core("bsfilterdb");
    g_bsfilterConfig = folder.Core("bsfilter.conf");
    ASSERT_TRUE(platform::MakeSureDirectoryPathExists(g_bsfilterDb + "\\").ok);
    CreateBsfilterConfig();
    g_execBsfilterScriptProfile.SetUseBsfilterScript(true);
    g_execBsfilterScriptProfile.SetRubyModulePath("/usr/bin/ruby");
    ASSERT_TRUE(IsBsfilterAvailable(g_bsfilterExe, g_bsfilterScript, g_iconvDll));
}

}  // namespace testing_support
