#include "ResourceModule.h"
#include "Tolvane.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Startup, HostVersionCheck) {
    struct Case {
        const char* version;
        bool supported;
    };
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
    EXPECT_EQ(extended.size(), 9000u + 13u);
    EXPECT_EQ(extended.substr(9000), ";C:\\P\\Tolvane");
}

// The English library is installed for US English only; every other English
// takes it too, after a folder of its own.
TEST(Startup, LanguageLibraryFolders) {
    struct Case {
        unsigned language;
        std::vector<unsigned> folders;
    };
    const Case cases[] = {
        {0x0409, {1033}},       {0x0809, {2057, 1033}}, {0x0c09, {3081, 1033}}, {0x1009, {4105, 1033}},
        {0x0411, {1041}},       {0x0407, {1031}},       {0x0009, {9, 1033}},    {0, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(LanguageLibraryFolders(c.language), c.folders) << c.language;
}

}  // namespace
