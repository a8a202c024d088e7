// The file dialogs' filter as the system takes it, from the seam's "|" text.
#include "ui/win32/Win32UserInterface.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FileDialogFilterTest, EachBarIsAZeroAndTheListEndsWithTwoMore) {
    using namespace std::string_literals;
    const struct Case {
        std::string filter, pairs;
    } cases[] = {
        {"Text|*.txt|All|*.*||", "Text\0*.txt\0All\0*.*\0\0\0\0"s},
        {"Text|*.txt", "Text\0*.txt\0\0"s},
        {"", "\0\0"s},
        // "\x83\x7c" is one double-byte character whose second byte is "|".
        {"\x83\x7c|*.zip|", "\x83\x7c\0*.zip\0\0\0"s},
    };
    for (const Case& c : cases) EXPECT_EQ(ui::detail::FilterPairs(c.filter), c.pairs) << c.filter;
}

}  // namespace
