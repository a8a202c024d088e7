/*
 * Checks two start-up helpers: the test for a new enough host version and the building of a search
 * path with the plug-in's folder at its end.
 */
#include "Tolvane.h"

#include <gtest/gtest.h>

namespace {

TEST(Startup, HostVersionCheck) {
    struct Case {
        const char* version;
        bool supported;
    };
    // Parts are compared as numbers against 2.50: "2.100" passes since 100 is above 50, while
    // "2.5" fails since 5 is below it.
    const Case cases[] = {
        {"2.50", true},  {"2.50.01", true}, {"2.49.9", false}, {"3.0", true}, {"10", true},
        {"2", false},    {"1.99", false},   {"", false},       {"2.5", false}, {"2.100", true},
    };
    for (const Case& c : cases) EXPECT_EQ(IsHostVersionSupported(c.version), c.supported) << c.version;
    EXPECT_FALSE(IsHostVersionSupported(nullptr));
}

TEST(Startup, ExtendedPathEndsWithPluginFolder) {
    EXPECT_EQ(ExtendedPath("C:\\Windows", "C:\\Becky\\PlugIns\\Tolvane"), "C:\\Windows;C:\\Becky\\PlugIns\\Tolvane");
    // A value longer than the 8190 characters of a fixed read is kept whole.
    const std::string longPath(9000, 'a');
    const std::string extended = ExtendedPath(longPath, "C:\\P\\Tolvane");
    // The 13 are the semicolon and the 12 characters of the folder.
    EXPECT_EQ(extended.size(), 9000u + 13u);
    EXPECT_EQ(extended.substr(9000), ";C:\\P\\Tolvane");
}

}  // namespace
