// The database backup and restore: the workers against real files, archives
// made by hand (damaged and hostile ones too), and the two buttons' dialogs
// and boxes through the scripted user interface.
#include "LoadMessage.h"
#include "ResourceModule.h"
#include "platform/Files.h"
#include "platform/Module.h"
#include "settings/DatabaseArchive.h"
#include "support/TempFolder.h"
#include "support/ZipBuilder.h"
#include "text/Cp932.h"
#include "ui/ScriptedUserInterface.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <map>

namespace {

using testing_support::BuildZip;
using testing_support::TempFolder;
using testing_support::ZipItem;

void WriteFile(const std::string& path, const std::string& content) {
    platform::MakeSureDirectoryPathExists(path);
    platform::FileHandle file = platform::CreateFileForWrite(path);
    ASSERT_NE(file, platform::kInvalidFile) << path;
    std::uint32_t written = 0;
    platform::WriteAll(file, content.data(), static_cast<std::uint32_t>(content.size()), written);
    platform::CloseFile(file);
}

std::string ReadFile(const std::string& path) {
    std::string content;
    platform::ReadWholeFile(path, content);
    return content;
}

/// Every file below `folder` by its relative path, with its content; folders end with `\`.
void Snapshot(const std::string& folder, const std::string& prefix, std::map<std::string, std::string>& files) {
    std::vector<platform::FolderEntry> entries;
    platform::ListFolder(folder, entries);
    for (const platform::FolderEntry& entry : entries) {
        const std::string path = folder + "\\" + entry.name;
        if (entry.isFolder) {
            files[prefix + entry.name + "\\"] = "";
            Snapshot(path, prefix + entry.name + "\\", files);
        } else {
            files[prefix + entry.name] = ReadFile(path);
        }
    }
}

std::map<std::string, std::string> Snapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    Snapshot(folder, "", files);
    return files;
}

/// A work folder inside a scratch folder, with bsfilter's files in it.
class DatabaseArchive : public ::testing::Test {
protected:
    void SetUp() override {
        files.workFolder = folder.Core("work") + "\\";
        files.configFile = files.workFolder + "bsfilter.conf";
        files.databaseFolder = files.workFolder + "bsfilterdb";
        WriteFile(files.configFile, "homedir old\n");
        WriteFile(files.databaseFolder + "\\ja.db", "old ja");
        WriteFile(files.databaseFolder + "\\en.db", "old en");
    }

    std::string Archive() const { return folder.Core("backup.zip"); }

    void WriteArchive(const std::vector<ZipItem>& items) const { WriteFile(Archive(), BuildZip(items)); }

    /// The names in the archive, in order, as libzip reads them.
    std::vector<std::string> ArchiveNames() const {
        std::vector<std::string> names;
        zip_t* archive = zip_open(platform::ToUtf8SystemPath(Archive()).c_str(), ZIP_RDONLY, nullptr);
        if (!archive) return names;
        for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) names.push_back(zip_get_name(archive, i, 0));
        zip_discard(archive);
        return names;
    }

    TempFolder folder;
    BsfilterFiles files;
};

TEST_F(DatabaseArchive, RestoresWhatTheBackupSaved) {
    WriteFile(files.databaseFolder + "\\sub\\skipped.db", "in a sub-folder");
    const std::string big(300000, 'x');
    WriteFile(files.databaseFolder + "\\big.db", big);
    std::vector<std::string> saved;
    ASSERT_TRUE(BackupToArchive(files, Archive(), saved));
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.front(), "bsfilter.conf");
    std::vector<std::string> expectedNames = {"bsfilter.conf"};
    for (std::size_t i = 1; i < saved.size(); ++i) {
        EXPECT_EQ(saved[i].rfind("bsfilterdb\\", 0), 0u) << saved[i];
        expectedNames.push_back("bsfilterdb/" + saved[i].substr(11));
    }
    EXPECT_EQ(saved.size(), 4u);
    EXPECT_EQ(ArchiveNames(), expectedNames);

    const auto before = Snapshot(folder.Core("work"));
    const std::int64_t stamp = platform::GetFileState(files.databaseFolder + "\\ja.db").modificationTime;
    WriteFile(files.configFile, "homedir new\n");
    WriteFile(files.databaseFolder + "\\ja.db", "trained further");
    platform::DeleteFileAt(files.databaseFolder + "\\en.db");
    WriteFile(files.databaseFolder + "\\new.db", "not in the backup");

    std::vector<std::string> restored;
    ASSERT_TRUE(RestoreFromArchive(files, Archive(), restored));
    EXPECT_EQ(restored, expectedNames);
    auto after = Snapshot(folder.Core("work"));
    EXPECT_EQ(after["bsfilterdb\\new.db"], "not in the backup");
    after.erase("bsfilterdb\\new.db");
    EXPECT_EQ(after, before);
    // DOS time stamps keep even seconds.
    EXPECT_NEAR(static_cast<double>(platform::GetFileState(files.databaseFolder + "\\ja.db").modificationTime),
                static_cast<double>(stamp), 2.0);
}

TEST_F(DatabaseArchive, BackupWithoutConfigurationFileFailsAndKeepsTheOldArchive) {
    WriteFile(Archive(), "an older backup");
    platform::DeleteFileAt(files.configFile);
    std::vector<std::string> saved;
    EXPECT_FALSE(BackupToArchive(files, Archive(), saved));
    EXPECT_EQ(ReadFile(Archive()), "an older backup");
    EXPECT_EQ(Snapshot(folder.Core()).size(), 5u);  // work\, the archive, bsfilterdb\ and its two files
}

TEST_F(DatabaseArchive, BackupOverAnArchiveReplacesIt) {
    WriteFile(Archive(), "an older backup");
    std::vector<std::string> saved;
    ASSERT_TRUE(BackupToArchive(files, Archive(), saved));
    EXPECT_EQ(ArchiveNames().size(), 3u);
}

struct RestoreCase {
    const char* what;
    std::vector<ZipItem> items;
    /// Files expected below the work folder afterwards (besides the old ones);
    /// empty content with `ok` false: the restore fails and nothing changes.
    std::map<std::string, std::string> written;
    std::vector<std::string> done;
    bool ok = true;
};

TEST_F(DatabaseArchive, RestoresHostileAndDamagedArchivesSafely) {
    ZipItem overrun{"bsfilterdb/ja.db", std::string(100, 'z')};
    overrun.deflate = true;
    overrun.declaredSize = 10;
    ZipItem endsEarly{"bsfilterdb/ja.db", std::string(3000, 'e')};
    endsEarly.deflate = true;
    endsEarly.declaredSize = 4000;
    ZipItem badCrc{"bsfilterdb/en.db", "new en"};
    badCrc.crc = 1234;
    ZipItem link{"bsfilterdb/link", "/etc/passwd"};
    link.symlink = true;
    ZipItem utf8Name{"\xE8\xA1\xA8.txt", "utf-8 named"};
    utf8Name.utf8 = true;
    ZipItem deflated{"bsfilterdb/ja.db", std::string(5000, 'j')};
    deflated.deflate = true;

    const std::string whole = BuildZip({{"bsfilter.conf", "new"}, {"bsfilterdb/en.db", "new en"}});
    const std::vector<RestoreCase> cases = {
        {"parent steps",
         {{"../x", "1"}, {"..\\y", "2"}, {"a/../../z", "3"}},
         {{"x", "1"}, {"y", "2"}, {"z", "3"}},
         {"x", "y", "z"}},
        {"absolute and drive names",
         {{"/etc/x", "1"}, {"C:\\c1", "2"}, {"C:c2", "3"}, {"\\\\server\\share\\s", "4"}},
         {{"etc\\x", "1"}, {"c1", "2"}, {"c2", "3"}, {"server\\share\\s", "4"}},
         {"etc/x", "c1", "c2", "server/share/s"}},
        {"trail byte 0x5C",
         {{"\x95\x5C\\\x83\x5C\x94\x5C.db", "sjis"}},
         {{"\x95\x5C\\\x83\x5C\x94\x5C.db", "sjis"}},
         {"\x95\x5C/\x83\x5C\x94\x5C.db"}},
        {"UTF-8 name", {utf8Name}, {{"\x95\x5C.txt", "utf-8 named"}}, {"\x95\x5C.txt"}},
        {"the last of one name wins",
         {{"bsfilter.conf", "first"}, {"bsfilter.conf", "second"}},
         {{"bsfilter.conf", "second"}},
         {"bsfilter.conf", "bsfilter.conf"}},
        {"folder items and deflate",
         {{"empty/", ""}, deflated},
         {{"empty\\", ""}, {"bsfilterdb\\ja.db", deflated.data}},
         {"empty/", "bsfilterdb/ja.db"}},
        {"a link is a plain file", {link}, {{"bsfilterdb\\link", "/etc/passwd"}}, {"bsfilterdb/link"}},
        {"empty archive", {}, {}, {}},
        {"bad CRC after a good item", {{"bsfilter.conf", "new"}, badCrc}, {}, {}, false},
        {"data past the declared size", {overrun}, {}, {}, false},
        {"compressed data that ends early", {{"bsfilter.conf", "new"}, endsEarly}, {}, {}, false},
        {"a folder needed where a restored file went",
         {{"bsfilter.conf", "new"}, {"a/b", "1"}, {"a/b/c", "2"}},
         {},
         {},
         false},
        {"a file where a folder is", {{"bsfilter.conf", "new"}, {"bsfilterdb", "1"}}, {}, {}, false},
        {"a name with no code page 932 form", {ZipItem{"\xF0\x9F\x98\x80", "x", true}}, {}, {}, false},
    };
    for (const RestoreCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder scratch;
        BsfilterFiles target = files;
        target.workFolder = scratch.Core("work") + "\\";
        WriteFile(target.workFolder + "bsfilter.conf", "old");
        WriteFile(target.workFolder + "bsfilterdb\\en.db", "old en");
        auto expected = Snapshot(scratch.Core());
        for (const auto& [name, content] : c.written) {
            expected["work\\" + name] = content;
            // The folders the name needed.
            for (std::size_t pos = 0; pos + 1 < name.size(); pos += cp932::CharLength(name, pos)) {
                if (name[pos] == '\\') expected["work\\" + name.substr(0, pos + 1)] = "";
            }
        }

        WriteFile(scratch.Core("a.zip"), BuildZip(c.items));
        expected["a.zip"] = BuildZip(c.items);
        std::vector<std::string> done;
        EXPECT_EQ(RestoreFromArchive(target, scratch.Core("a.zip"), done), c.ok);
        EXPECT_EQ(done, c.done);
        EXPECT_EQ(Snapshot(scratch.Core()), expected);
    }

    for (const std::string& broken : {whole.substr(0, whole.size() - 10), std::string("not a zip at all")}) {
        TempFolder scratch;
        BsfilterFiles target = files;
        target.workFolder = scratch.Core("work") + "\\";
        WriteFile(target.workFolder + "bsfilter.conf", "old");
        WriteFile(scratch.Core("a.zip"), broken);
        const auto before = Snapshot(scratch.Core());
        std::vector<std::string> done;
        EXPECT_FALSE(RestoreFromArchive(target, scratch.Core("a.zip"), done));
        EXPECT_EQ(Snapshot(scratch.Core()), before);
    }
}

/// The two buttons through the scripted user interface and the test
/// program's own string table.
class DatabaseButtons : public DatabaseArchive {
protected:
    void SetUp() override {
        DatabaseArchive::SetUp();
        savedOwn = g_ownModule;
        savedResource = g_resourceModule;
        g_ownModule = g_resourceModule = platform::MainProgramModule();
        ui::Install(&userInterface);
    }
    void TearDown() override {
        ui::Install(nullptr);
        g_ownModule = savedOwn;
        g_resourceModule = savedResource;
    }
    ui::ScriptedUserInterface userInterface{{ui::Answer::Ok}};
    platform::ModuleHandle savedOwn{}, savedResource{};
};

TEST_F(DatabaseButtons, BackupAsksForTheArchiveAndReportsTheNames) {
    userInterface.SetFileAnswers({Archive()});
    BackupBsfilterDb(reinterpret_cast<ui::WindowHandle>(0x10), "Page", files);
    const auto& lines = userInterface.Transcript();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("file-dialog save owner=0x10"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("filter=[ZIP \x83t\x83@\x83"
                            "C\x83\x8B (*.zip)\\0*.zip\\0\\0]"),
              std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find(" ext=[zip] name=[bsfilterdb_2"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(".zip] options=0x1c"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], "wait-cursor on");
    EXPECT_EQ(lines[2], "wait-cursor off");
    const std::string head = LoadMessage(2237, files.workFolder.c_str(), Archive().c_str());
    EXPECT_NE(lines[3].find("icon=information"), std::string::npos);
    EXPECT_EQ(userInterface.MessageBoxes().at(0).text.rfind(head + "bsfilter.conf\r\nbsfilterdb\\", 0), 0u);
}

TEST_F(DatabaseButtons, FailuresShowTheirBoxes) {
    WriteFile(Archive(), "not a zip");
    userInterface.SetFileAnswers({Archive(), std::nullopt});
    RestoreBsfilterDb(nullptr, "Page", files);
    RestoreBsfilterDb(nullptr, "Page", files);
    const auto& lines = userInterface.Transcript();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_NE(lines[0].find("file-dialog open"), std::string::npos);
    EXPECT_NE(lines[0].find("name=[bsfilterdb_*.zip] options=0x27"), std::string::npos) << lines[0];
    EXPECT_EQ(userInterface.MessageBoxes().at(0).text, LoadMessage(2236));
    EXPECT_EQ(userInterface.MessageBoxes().at(0).icon, ui::Icon::Error);
    EXPECT_NE(lines[4].find("-> cancel"), std::string::npos);
    EXPECT_EQ(ReadFile(Archive()), "not a zip");
}

}  // namespace
