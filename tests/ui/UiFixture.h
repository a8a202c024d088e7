#pragma once

#include "strings/StringsTestSupport.h"

#include <windows.h>

#include <string>

namespace uitest {

/// The English library beside the plug-in of the tree this test program is
/// in (its folder tests\, the library's plugin\Tolvane\1033\).
std::string EnglishLibraryPath();

/// The string table and dialogs of the test program itself as the plug-in's
/// own module, and a shown top-level window standing for the host's main
/// window, on the test's thread.
class UiFixture : public testing_support::ModulesFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    HWND m_hostWindow = nullptr;
};

}  // namespace uitest
