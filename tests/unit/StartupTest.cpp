/*
 * Checks decisions the plug-in takes at start-up: whether the host's version is enough, how the
 * plug-in's folder joins a search path, which module supplies the user interface, and which
 * language the settings file asks for. The first three are tested with plain values, the module
 * choice through callbacks that stand in for loading libraries, while the language setting is read
 * from files in temporary folders. ReadLanguageChoice returns the LanguageChoice that
 * ChooseResourceModule takes, so the last two tests cover two halves of one decision. Each table
 * row builds its own state, so rows can be added or reordered freely.
 */
#include "ResourceModule.h"
#include "Tolvane.h"
#include "config/LanguageSetting.h"
#include "config/Settings.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

TEST(Startup, HostVersionCheck) {
    struct Case {
        const char* version;
        bool supported;
    };
    // The parts between the dots compare as whole numbers, not as decimals: "2.5" has minor 5,
    // below 50, and fails, while "2.100" has minor 100 and passes. A missing minor part does not
    // help "2", but "10" passes on its major number alone.
    const Case cases[] = {
        {"2.50", true},  {"2.50.01", true}, {"2.49.9", false}, {"3.0", true}, {"10", true},
        {"2", false},    {"1.99", false},   {"", false},       {"2.5", false}, {"2.100", true},
    };
    for (const Case& c : cases) EXPECT_EQ(IsHostVersionSupported(c.version), c.supported) << c.version;
    // A null version counts as unsupported, just like an empty one, and must not crash the check.
    EXPECT_FALSE(IsHostVersionSupported(nullptr));
}

TEST(Startup, ExtendedPathEndsWithPluginFolder) {
    EXPECT_EQ(ExtendedPath("C:\\Windows", "C:\\Becky\\PlugIns\\Tolvane"), "C:\\Windows;C:\\Becky\\PlugIns\\Tolvane");
    // A value longer than the 8190 characters of a fixed read is kept whole.
    const std::string longPath(9000, 'a');
    const std::string extended = ExtendedPath(longPath, "C:\\P\\Tolvane");
    // The 13 added characters are the separating semicolon and the 12 of "C:\P\Tolvane".
    EXPECT_EQ(extended.size(), 9000u + 13u);
    EXPECT_EQ(extended.substr(9000), ";C:\\P\\Tolvane");
}

// Which module serves the user interface, for the user's language, the
// setting and the libraries there: present with the plug-in's version, or
// refused for another one. Handles stand for the folder they came from.
TEST(Startup, ResourceModuleForLanguageAndSetting) {
    const std::string own = "0.0.0.51";
    const std::string other = "0.0.0.1";
    struct Case {
        unsigned language;
        LanguageChoice choice;
        // A folder missing here makes the load fail quietly. A folder with another version loads,
        // but has to be refused and released.
        std::map<unsigned, std::string> libraries;  // folder -> version
        unsigned module;                            // folder of the library taken, 0 for the own module
        std::vector<unsigned> refused;
    };
    const LanguageChoice automatic = LanguageChoice::Auto;
    const LanguageChoice english = LanguageChoice::English;
    const LanguageChoice japanese = LanguageChoice::Japanese;
    // Under Auto, 1031 tries its own folder and then 1033, while 1041 and 0 without a library of
    // their own go straight to the own module. Under English, 2057 keeps its own library but 1031
    // is passed over for 1033, even when its library is there.
    const Case cases[] = {
        // Windows decides.
        {1033, automatic, {{1033, own}}, 1033, {}},
        {1041, automatic, {{1033, own}}, 0, {}},
        {1041, automatic, {{1041, own}, {1033, own}}, 1041, {}},
        {2057, automatic, {{1033, own}}, 1033, {}},
        {1031, automatic, {{1033, own}}, 1033, {}},
        {1036, automatic, {{1033, own}}, 1033, {}},
        {2052, automatic, {{1033, own}}, 1033, {}},
        {1031, automatic, {{1031, own}, {1033, own}}, 1031, {}},
        {1031, automatic, {{1031, other}, {1033, own}}, 1033, {1031}},
        {1031, automatic, {{1033, other}}, 0, {1033}},
        {1031, automatic, {}, 0, {}},
        {0, automatic, {{1033, own}}, 0, {}},
        // The setting decides.
        {1041, english, {{1041, own}, {1033, own}}, 1033, {}},
        {1041, english, {{1033, other}}, 0, {1033}},
        {1041, english, {}, 0, {}},
        {0, english, {{1033, own}}, 1033, {}},
        {2057, english, {{2057, own}, {1033, own}}, 2057, {}},
        {1031, english, {{1031, own}, {1033, own}}, 1033, {}},
        {1033, japanese, {{1033, own}}, 0, {}},
        {1031, japanese, {{1031, own}, {1033, own}}, 0, {}},
    };
    for (const Case& c : cases) {
        // Names the row in each failure below, since the expectations themselves show only folder
        // numbers.
        SCOPED_TRACE(testing::Message() << "language " << c.language << ", choice " << static_cast<int>(c.choice));
        // The callbacks capture these two records by reference, so they are declared inside the
        // loop to start empty for each row.
        std::map<unsigned, int> loads;
        std::vector<unsigned> released;
        // The own module is passed as nullptr below, so it maps to 0, which is what the table's
        // module column uses for it.
        auto folderOf = [](platform::ModuleHandle handle) {
            return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(handle));
        };
        const std::string prefix = "C:\\P\\Tolvane\\";
        LanguageLibraryAccess access;
        access.load = [&](const std::string& path) -> platform::ModuleHandle {
            const std::string suffix = "\\Resource.dll";
            EXPECT_EQ(path.compare(0, prefix.size(), prefix), 0) << path;
            EXPECT_EQ(path.compare(path.size() - suffix.size(), suffix.size(), suffix), 0) << path;
            // stoul stops at the backslash after the digits, so "1033\Resource.dll" gives 1033.
            const unsigned folder = static_cast<unsigned>(std::stoul(path.substr(prefix.size())));
            // Counted before the lookup, so attempts on absent libraries are seen by the checks
            // below too.
            ++loads[folder];
            if (!c.libraries.count(folder)) return nullptr;
            return reinterpret_cast<platform::ModuleHandle>(static_cast<std::uintptr_t>(folder));
        };
        // at() throws for a folder the row does not list, so asking the version of a handle that
        // load never gave out fails the test.
        access.version = [&](platform::ModuleHandle handle) { return c.libraries.at(folderOf(handle)); };
        access.release = [&](platform::ModuleHandle handle) { released.push_back(folderOf(handle)); };

        const ResourceModuleChoice chosen =
            ChooseResourceModule("C:\\P\\Tolvane", c.language, c.choice, nullptr, own, access);
        EXPECT_EQ(folderOf(chosen.module), c.module);
        std::vector<unsigned> refused;
        for (const RefusedResourceLibrary& r : chosen.refused) {
            refused.push_back(static_cast<unsigned>(std::stoul(r.path.substr(prefix.size()))));
            EXPECT_EQ(r.version, other);
            EXPECT_EQ(r.ownVersion, own);
        }
        // Compares order as well as content: refusals are listed in the order the folders were
        // tried.
        EXPECT_EQ(refused, c.refused);
        // What is refused is released; what is taken is not, and no folder is tried twice.
        EXPECT_EQ(released, c.refused);
        for (const auto& [folder, count] : loads) EXPECT_EQ(count, 1) << folder;
        // Japanese is served by the own module, so no library may even be tried, whether or not
        // one is present.
        if (c.choice == japanese) {
            EXPECT_TRUE(loads.empty());
        }
    }
}

// The setting is read by hand from the settings file before the settings
// objects are; a sheet that saves them leaves it in place.
TEST(Startup, LanguageSettingInSettingsFile) {
    struct Case {
        const char* content;
        LanguageChoice choice;
    };
    // Section, key and value ignore letter case and blanks around the value are dropped. An
    // unknown or empty value, a missing key, or the key under another section all fall back to
    // Auto.
    const Case cases[] = {
        {"[Tolvane]\r\nLanguage=English\r\n", LanguageChoice::English},
        {"[Tolvane]\r\nLanguage=english\r\n", LanguageChoice::English},
        {"[tolvane]\r\nlanguage= JAPANESE \r\n", LanguageChoice::Japanese},
        {"[Tolvane]\r\nLanguage=Auto\r\n", LanguageChoice::Auto},
        {"[Tolvane]\r\nLanguage=German\r\n", LanguageChoice::Auto},
        {"[Tolvane]\r\nLanguage=\r\n", LanguageChoice::Auto},
        {"[Tolvane]\r\nLogLevel=DEBUG\r\n", LanguageChoice::Auto},
        {"[Other]\r\nLanguage=English\r\n", LanguageChoice::Auto},
    };
    for (const Case& c : cases) {
        testing_support::TempFolder folder;
        folder.Write("Tolvane.ini", c.content);
        EXPECT_EQ(ReadLanguageChoice(folder.Core("Tolvane.ini")), c.choice) << c.content;
    }
    // No settings file at all, as opposed to a file without the key, also means Auto.
    testing_support::TempFolder empty;
    EXPECT_EQ(ReadLanguageChoice(empty.Core("Tolvane.ini")), LanguageChoice::Auto);

    testing_support::TempFolder folder;
    folder.Write("Tolvane.ini", "[Tolvane]\r\nLanguage=English\r\n");
    KestroProfile profile;
    ContextMenuProfile menu;
    ProfileContext context;
    // SaveProfiles is given no path, only the context that went through LoadProfiles, so the load
    // has to come first. Neither call is told about Language, which is why its survival is
    // checked.
    LoadProfiles(folder.Core("Tolvane.ini"), {&profile, &menu}, context);
    SaveProfiles({&profile, &menu}, context);
    EXPECT_EQ(ReadLanguageChoice(folder.Core("Tolvane.ini")), LanguageChoice::English);
}

}  // namespace
