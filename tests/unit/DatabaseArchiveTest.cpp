// The database backup and restore: the workers against real files, archives
// made by hand (damaged and hostile ones too), and the two buttons' dialogs
// and boxes through the scripted user interface.
#include "LoadMessage.h"
#include "ResourceModule.h"
#include "archive/BackupToArchive.h"
#include "archive/RestoreFromArchive.h"
#include "log/Logger.h"
#include "platform/FileFaults.h"
#include "platform/Files.h"
#include "platform/Module.h"
#include "resources/ResourceIds.h"
#include "support/CoreFiles.h"
#include "support/GlobalScopes.h"
#include "support/TempFolder.h"
#include "support/ZipBuilder.h"
#include "text/Cp932.h"
#include "ui/ScriptedUserInterface.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <map>
#include <new>

namespace {

using testing_support::BuildZip;
using testing_support::ReadCoreFile;
using testing_support::TempFolder;
using testing_support::WriteCoreFile;
using testing_support::ZipItem;


/// Every file below `folder` by its relative path, with its content; folders end with `\`.
void Snapshot(const std::string& folder, const std::string& prefix, std::map<std::string, std::string>& files) {
    // Lists one level only; the sub-folders are reached by the recursion below, which extends the
    // prefix by a folder name each time. The map sorts by path, so two snapshots compare equal
    // whatever order the folders are listed in.
    std::vector<platform::FolderEntry> entries;
    platform::ListFolder(folder, entries);
    for (const platform::FolderEntry& entry : entries) {
        const std::string path = folder + "\\" + entry.name;
        if (entry.isFolder) {
            // A folder gets an entry of its own with empty content, so an empty folder that was
            // left behind or removed shows up in a comparison too.
            files[prefix + entry.name + "\\"] = "";
            Snapshot(path, prefix + entry.name + "\\", files);
        } else {
            files[prefix + entry.name] = ReadCoreFile(path);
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
    // `workFolder` ends with a backslash and `databaseFolder` does not, so the tests append bare
    // names to the first and names with a leading backslash to the second.
    void SetUp() override {
        files.workFolder = folder.Core("work") + "\\";
        files.configFile = files.workFolder + "bsfilter.conf";
        files.databaseFolder = files.workFolder + "bsfilterdb";
        ASSERT_TRUE(WriteCoreFile(files.configFile, "homedir old\n"));
        ASSERT_TRUE(WriteCoreFile(files.databaseFolder + "\\ja.db", "old ja"));
        ASSERT_TRUE(WriteCoreFile(files.databaseFolder + "\\en.db", "old en"));
    }

    // The archive lies beside the work folder, not in it, so a snapshot of "work" does not contain
    // it.
    std::string Archive() const { return folder.Core("backup.zip"); }

    // A fatal check inside a helper ends only the helper: the calling test is marked as failed but
    // runs on.
    void WriteArchive(const std::vector<ZipItem>& items) const {
        ASSERT_TRUE(WriteCoreFile(Archive(), BuildZip(items)));
    }

    /// The names in the archive, in order, as libzip reads them.
    std::vector<std::string> ArchiveNames() const {
        std::vector<std::string> names;
        zip_t* archive = zip_open(platform::ToUtf8SystemPath(Archive()).c_str(), ZIP_RDONLY, nullptr);
        // An archive that cannot be opened gives an empty list, which the callers' comparisons
        // then report as a failure.
        if (!archive) return names;
        // The pointer from zip_get_name belongs to the open archive, so each name is copied into a
        // string before the archive is discarded.
        for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) names.push_back(zip_get_name(archive, i, 0));
        // Closes the archive without writing anything back.
        zip_discard(archive);
        return names;
    }

    TempFolder folder;
    BsfilterFiles files;
};

TEST_F(DatabaseArchive, RestoresWhatTheBackupSaved) {
    // A backup takes the files directly in the database folder only. This one must be missing from
    // the saved names, but it stays on disk and so appears in both snapshots compared at the end.
    ASSERT_TRUE(WriteCoreFile(files.databaseFolder + "\\sub\\skipped.db", "in a sub-folder"));
    const std::string big(300000, 'x');
    ASSERT_TRUE(WriteCoreFile(files.databaseFolder + "\\big.db", big));
    std::vector<std::string> saved;
    ASSERT_TRUE(BackupToArchive(files, Archive(), saved));
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.front(), "bsfilter.conf");
    std::vector<std::string> expectedNames = {"bsfilter.conf"};
    // The report uses a backslash and the archive a forward slash. "bsfilterdb\" is 11 characters
    // long, so substr(11) leaves the bare file name: "bsfilterdb\ja.db" is expected in the archive
    // as "bsfilterdb/ja.db". The order is taken from the report, so the test does not depend on
    // how the folder is listed.
    for (std::size_t i = 1; i < saved.size(); ++i) {
        EXPECT_EQ(saved[i].rfind("bsfilterdb\\", 0), 0u) << saved[i];
        expectedNames.push_back("bsfilterdb/" + saved[i].substr(11));
    }
    // The configuration file plus ja.db, en.db and big.db.
    EXPECT_EQ(saved.size(), 4u);
    EXPECT_EQ(ArchiveNames(), expectedNames);
    // Plain ZIP, no ZIP64: the version needed to extract is 2.0, and no ZIP64 end record.
    const std::string bytes = ReadCoreFile(Archive());
    // A local file header has 30 fixed bytes before the name, so a real archive is longer than
    // that.
    ASSERT_GT(bytes.size(), 30u);
    // The explicit length 6 keeps the zero byte at the end of the literal. The bytes 0x14 0x00 are
    // the number 20, low byte first, which stands for version 2.0.
    EXPECT_EQ(bytes.compare(0, 6, std::string("PK\x03\x04\x14\x00", 6)), 0);
    EXPECT_EQ(bytes.find(std::string("PK\x06\x06", 4)), std::string::npos);

    const auto before = Snapshot(folder.Core("work"));
    // Has to be read before ja.db is overwritten below, because that gives the file a new time.
    const std::int64_t stamp = platform::GetFileState(files.databaseFolder + "\\ja.db").modificationTime;
    ASSERT_TRUE(WriteCoreFile(files.configFile, "homedir new\n"));
    ASSERT_TRUE(WriteCoreFile(files.databaseFolder + "\\ja.db", "trained further"));
    // Together with the two overwritten files and the added one, this covers a file that the
    // restore must change back, one that it must create again and one that it must leave alone.
    platform::DeleteFileAt(files.databaseFolder + "\\en.db");
    ASSERT_TRUE(WriteCoreFile(files.databaseFolder + "\\new.db", "not in the backup"));

    RestoreResult restored;
    ASSERT_TRUE(RestoreFromArchive(files, Archive(), restored));
    // The restore reports names as the archive spells them, with forward slashes and in archive
    // order.
    EXPECT_EQ(restored.done, expectedNames);
    EXPECT_TRUE(restored.skipped.empty());
    auto after = Snapshot(folder.Core("work"));
    EXPECT_EQ(after["bsfilterdb\\new.db"], "not in the backup");
    // Taken out so that the rest can be compared in one step with the snapshot from before the
    // changes.
    after.erase("bsfilterdb\\new.db");
    EXPECT_EQ(after, before);
    // DOS time stamps keep even seconds.
    EXPECT_NEAR(static_cast<double>(platform::GetFileState(files.databaseFolder + "\\ja.db").modificationTime),
                static_cast<double>(stamp), 2.0);
}

TEST_F(DatabaseArchive, BackupWithoutConfigurationFileFailsAndKeepsTheOldArchive) {
    // The file need not be a real archive: the test only asks whether its bytes survive a backup
    // that fails.
    ASSERT_TRUE(WriteCoreFile(Archive(), "an older backup"));
    platform::DeleteFileAt(files.configFile);
    std::vector<std::string> saved;
    EXPECT_FALSE(BackupToArchive(files, Archive(), saved));
    EXPECT_EQ(ReadCoreFile(Archive()), "an older backup");
    // Counting the whole scratch folder also shows that no half-written archive stays behind next
    // to the old one.
    EXPECT_EQ(Snapshot(folder.Core()).size(), 5u);  // work\, the archive, bsfilterdb\ and its two files
}

TEST_F(DatabaseArchive, BackupOverAnArchiveReplacesIt) {
    ASSERT_TRUE(WriteCoreFile(Archive(), "an older backup"));
    std::vector<std::string> saved;
    ASSERT_TRUE(BackupToArchive(files, Archive(), saved));
    // The configuration file and the two database files. ArchiveNames returns nothing for a file
    // that is not a ZIP, so this also shows that the old text is gone.
    EXPECT_EQ(ArchiveNames().size(), 3u);
}

/// The two buttons through the scripted user interface and the test
/// program's own string table.
class DatabaseButtons : public DatabaseArchive {
protected:
    // The base class creates the files first. Members are constructed before SetUp runs, so
    // `m_modules` already exists when the two module handles are changed here.
    void SetUp() override {
        DatabaseArchive::SetUp();
        g_ownModule = g_resourceModule = platform::MainProgramModule();
    }

    /// Presses the restore button, answers the dialog with `archive` and
    /// returns the box shown.
    ui::MessageBoxRecord PressRestore(const BsfilterFiles& target, const std::string& archive) {
        // A new script for each press, so the first box in its record belongs to this press and
        // not to an earlier one.
        ui::ScriptedUserInterface script{{ui::Answer::Ok}};
        script.SetFileAnswers({archive});
        RestoreBsfilterDb(script, nullptr, "Page", target);
        // Without a box an empty record is returned, so the caller's text comparison fails instead
        // of front() being called on an empty list.
        return script.MessageBoxes().empty() ? ui::MessageBoxRecord{} : script.MessageBoxes().front();
    }

    // For tests that read the whole transcript themselves; PressRestore uses a script of its own
    // and adds nothing to this one.
    ui::ScriptedUserInterface userInterface{{ui::Answer::Ok}};
    testing_support::ModuleScope m_modules;
};

TEST_F(DatabaseButtons, BackupAsksForTheArchiveAndReportsTheNames) {
    userInterface.SetFileAnswers({Archive()});
    // The owner is an arbitrary number that the dialog's line has to repeat.
    BackupBsfilterDb(userInterface, reinterpret_cast<ui::WindowHandle>(0x10), "Page", files);
    const auto& lines = userInterface.Transcript();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("file-dialog save owner=0x10"), std::string::npos) << lines[0];
    // The literal is split because a hex escape takes in every hex digit that follows it, and the
    // next character is a "C". The `\\0` is a visible backslash and zero, which is how the
    // transcript writes the null characters of the filter.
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
    // rfind with position 0 tests for a prefix. The prefix stops after "bsfilterdb\", so it does
    // not matter which database file is listed first.
    EXPECT_EQ(userInterface.MessageBoxes().at(0).text.rfind(head + "bsfilter.conf\r\nbsfilterdb\\", 0), 0u);
}

TEST_F(DatabaseButtons, FailuresShowTheirBoxes) {
    ASSERT_TRUE(WriteCoreFile(Archive(), "not a zip"));
    // One answer for each press: the first picks the broken archive, the second cancels the
    // dialog.
    userInterface.SetFileAnswers({Archive(), std::nullopt});
    RestoreBsfilterDb(userInterface, nullptr, "Page", files);
    RestoreBsfilterDb(userInterface, nullptr, "Page", files);
    const auto& lines = userInterface.Transcript();
    // The last line is the cancelled dialog, so a cancel adds neither a wait cursor nor a box. The
    // other four lines belong to the first press.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_NE(lines[0].find("file-dialog open"), std::string::npos);
    EXPECT_NE(lines[0].find("name=[bsfilterdb_*.zip] options=0x27"), std::string::npos) << lines[0];
    EXPECT_EQ(userInterface.MessageBoxes().at(0).text, LoadMessage(2236));
    EXPECT_EQ(userInterface.MessageBoxes().at(0).icon, ui::Icon::Error);
    EXPECT_NE(lines[4].find("-> cancel"), std::string::npos);
    EXPECT_EQ(ReadCoreFile(Archive()), "not a zip");
}

// An empty list gives an empty string, so a box without names ends right after its heading text.
std::string Lines(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += name + "\r\n";
    return text;
}

// One archive and what the restore button must make of it. The constructor's defaults let a row
// leave out its last columns; a row with just a label and bytes expects the report box with no
// names in it.
struct RestoreCase {
    RestoreCase(const char* name, std::string bytes, std::map<std::string, std::string> files = {},
                std::vector<std::string> restored = {}, std::vector<std::string> left = {},
                int boxId = IDS_RESTORE_DONE, std::optional<std::uint64_t> free = std::nullopt)
        : what(name), archive(std::move(bytes)), written(std::move(files)), done(std::move(restored)),
          skipped(std::move(left)), box(boxId), freeSpace(free) {}

    // Only the pointer is kept, so the label has to outlive the case; the rows use string
    // literals.
    const char* what;
    std::string archive;
    /// Files expected below the work folder afterwards (besides the old ones).
    std::map<std::string, std::string> written;
    // Names as the report lists them, in archive order. A name that occurs twice in the archive is
    // listed twice.
    std::vector<std::string> done;
    // Names that were left out, spelled as the report shows them.
    std::vector<std::string> skipped;
    /// The box: the report (IDS_RESTORE_DONE), or what refused the archive.
    int box = IDS_RESTORE_DONE;
    // The free space the restore is made to see; without a value no figure is imposed.
    std::optional<std::uint64_t> freeSpace;
};

/// The box a case shows, from the string table.
std::string ExpectedBox(const RestoreCase& c, const std::string& archive, const std::string& workFolder) {
    // The heading for skipped names appears only when there are some, so both parts are built
    // together or not at all.
    std::string skipped = c.skipped.empty() ? "" : LoadMessage(IDS_RESTORE_SKIPPED) + Lines(c.skipped);
    // The arguments have to fit the placeholders of each message: the report names the archive and
    // the work folder, the lack of space names the folder, and the general failure names nothing.
    switch (c.box) {
        case IDS_RESTORE_DONE:
            return LoadMessage(c.box, archive.c_str(), workFolder.c_str()) + Lines(c.done) + skipped;
        case IDS_RESTORE_NOTHING:
            return LoadMessage(c.box, archive.c_str()) + skipped;
        case IDS_RESTORE_FAILED:
            return LoadMessage(c.box);
        case IDS_RESTORE_NO_SPACE:
            return LoadMessage(c.box, workFolder.c_str());
        // The refusals for shared data, long names, too many items and too much data each name the
        // archive.
        default:
            return LoadMessage(c.box, archive.c_str());
    }
}

std::vector<ZipItem> ManyItems(std::size_t count, const std::string& name) {
    std::vector<ZipItem> items;
    // The running number keeps the names distinct: "bsfilterdb/f0", "bsfilterdb/f1" and so on.
    for (std::size_t i = 0; i < count; ++i) items.emplace_back(name + std::to_string(i), "x");
    return items;
}

TEST_F(DatabaseButtons, RestoresOnlyBsfilterFilesFromHostileArchives) {
    ZipItem overrun{"bsfilterdb/ja.db", std::string(100, 'z')};
    overrun.deflate = true;
    // The stream unpacks to 100 bytes although the entry promises 10, so unpacking has to stop
    // with an error at the declared size.
    overrun.declaredSize = 10;
    ZipItem endsEarly{"bsfilterdb/ja.db", std::string(3000, 'e')};
    endsEarly.deflate = true;
    // The opposite case: 3000 bytes come out where 4000 are promised.
    endsEarly.declaredSize = 4000;
    ZipItem badCrc{"bsfilterdb/en.db", "new en"};
    badCrc.crc = 1234;
    // The content of a symbolic link entry is its target. The restore must write that text into an
    // ordinary file and create no link.
    ZipItem link{"bsfilterdb/link", "/etc/passwd"};
    link.symlink = true;
    // The flag marks the name as UTF-8. In code page 932 the same character is 0x95 0x5C, whose
    // trail byte is a backslash, so the converted name must not be split there.
    ZipItem utf8Name{"bsfilterdb/\xE8\xA1\xA8.db", "utf-8 named", true};
    ZipItem deflated{"bsfilterdb/ja.db", std::string(5000, 'j')};
    deflated.deflate = true;
    // One 20 MB stream of zeros and nine more entries pointing at it: 200 MB.
    std::vector<ZipItem> bomb = {ZipItem{"bsfilterdb/z0", std::string(20 << 20, '\0')}};
    bomb[0].deflate = true;
    for (std::size_t i = 1; i < 10; ++i) {
        bomb.emplace_back("bsfilterdb/z" + std::to_string(i));
        // The number is the index of the item whose data this entry points at, here the deflated
        // stream of item 0.
        bomb.back().sharesDataOf = 0;
    }
    std::vector<ZipItem> longNames;
    std::string deep = "bsfilterdb/";
    while (deep.size() < 65533) deep += "a/";
    for (int i = 0; i < 150; ++i) longNames.emplace_back(deep + static_cast<char>('a' + i % 26), "x");
    std::vector<ZipItem> huge = {{"bsfilterdb/h1", "x"}, {"bsfilterdb/h2", "x"}};
    // Each entry declares 4,026,531,840 bytes, which is below 4 GiB, but together they declare
    // 8,053,063,680. Only the sum over the archive shows that it is too large; the real data is
    // one byte each.
    huge[0].declaredSize = huge[1].declaredSize = 0xF0000000u;
    std::vector<ZipItem> tooMany = ManyItems(10001, "bsfilterdb/f");
    std::vector<ZipItem> justEnough = ManyItems(10000, "bsfilterdb/f");
    // No file system takes a name part this long: the bound is on the whole name, before it is judged.
    const std::string name1024(1024, 'n');
    // One byte over the bound refuses the whole archive, even with a good bsfilter.conf in front.
    // At 1,024 bytes the name passes the bound and is then merely skipped, as it is not one of
    // bsfilter's files.
    const std::string name1025(1025, 'n');
    // The free space must be greater than the data plus this reserve: for 200 bytes, a free space
    // of spare + 200 is refused and spare + 201 is enough.
    const std::uint64_t spare = kRestoreSpareBytes;
    const std::string plain = BuildZip({{"bsfilter.conf", "new"}});
    // An end record without a comment is 22 bytes long, so this repeats the archive's own end
    // record after it.
    const std::string twoEnds = plain + plain.substr(plain.size() - 22);

    // A row that ends in a refusal lists no written files, even when a good item comes before the
    // bad one: the restore is all or nothing. Restored names are reported in their cleaned form,
    // so "../bsfilter.conf" is listed as "bsfilter.conf", while skipped names are reported as the
    // archive spells them, such as "/etc/x".
    const std::vector<RestoreCase> cases = {
        {"settings and list files are skipped",
         BuildZip({{"Tolvane.ini", "[Tolvane]\r\nRubyModulePath=evil.exe\r\n"},
                   {"WhiteList.txt", "evil"},
                   {"NgWordList.txt", "evil"},
                   {"OkWordList.txt", "evil"},
                   {"bsfilter.conf", "new"}}),
         {{"bsfilter.conf", "new"}},
         {"bsfilter.conf"},
         {"Tolvane.ini", "WhiteList.txt", "NgWordList.txt", "OkWordList.txt"}},
        {"programs and the language library",
         BuildZip({{"bsfilter.exe", "MZ"}, {"iconv.dll", "MZ"}, {"1041/Resource.dll", "MZ"},
                   {"Tolvane/1041/Resource.dll", "MZ"}}),
         {},
         {},
         {"bsfilter.exe", "iconv.dll", "1041/Resource.dll", "Tolvane/1041/Resource.dll"},
         IDS_RESTORE_NOTHING},
        {"the log", BuildZip({{"Tolvane.log", "x"}}), {}, {}, {"Tolvane.log"}, IDS_RESTORE_NOTHING},
        {"nested, trailing dot and space, devices, short names, the staging folder",
         BuildZip({{"bsfilterdb/a/b", "1"}, {"bsfilterdb/ja.db.", "1"}, {"bsfilterdb/ja.db ", "1"},
                   {"bsfilterdb /x", "1"}, {"bsfilterdb/CON", "1"}, {"bsfilterdb/nul.txt", "1"},
                   {"bsfilterdb/com1 .db", "1"}, {"bsfilterdb/JA~1.DB", "1"}, {"RESTOR~1.0/x", "1"},
                   {"RestoreStaging.0./x", "1"}, {"bsfilterdb/RestoreStaging.0", "1"},
                   {"bsfilterdb/a:b", "1"}, {"bsfilterdb/a?", "1"}, {"bsfilter.conf/", ""},
                   {"bsfilterdb/en.db", "new en"}}),
         {{"bsfilterdb\\en.db", "new en"}},
         {"bsfilterdb/en.db"},
         {"bsfilterdb/a/b", "bsfilterdb/ja.db.", "bsfilterdb/ja.db ", "bsfilterdb /x", "bsfilterdb/CON",
          "bsfilterdb/nul.txt", "bsfilterdb/com1 .db", "bsfilterdb/JA~1.DB", "RESTOR~1.0/x", "RestoreStaging.0./x",
          "bsfilterdb/RestoreStaging.0", "bsfilterdb/a:b", "bsfilterdb/a?", "bsfilter.conf/"}},
        {"parent steps and absolute names are cleaned, then judged",
         BuildZip({{"../bsfilter.conf", "1"}, {"C:\\bsfilterdb\\x.db", "2"}, {"/etc/x", "3"}, {"..\\..\\y", "4"}}),
         {{"bsfilter.conf", "1"}, {"bsfilterdb\\x.db", "2"}},
         {"bsfilter.conf", "bsfilterdb/x.db"},
         {"/etc/x", "..\\..\\y"}},
        {"trail byte 0x5C and a UTF-8 name",
         BuildZip({{"bsfilterdb/\x83\x5C\x94\x5C.db", "sjis"}, utf8Name}),
         {{"bsfilterdb\\\x83\x5C\x94\x5C.db", "sjis"}, {"bsfilterdb\\\x95\x5C.db", "utf-8 named"}},
         {"bsfilterdb/\x83\x5C\x94\x5C.db", "bsfilterdb/\x95\x5C.db"}},
        {"the last of one name wins",
         BuildZip({{"bsfilter.conf", "first"}, {"bsfilter.conf", "second"}}),
         {{"bsfilter.conf", "second"}},
         {"bsfilter.conf", "bsfilter.conf"}},
        {"the folder item, deflate and a link as a plain file",
         BuildZip({{"bsfilterdb/", ""}, deflated, link, {"empty/", ""}}),
         {{"bsfilterdb\\ja.db", deflated.data}, {"bsfilterdb\\link", "/etc/passwd"}},
         {"bsfilterdb/", "bsfilterdb/ja.db", "bsfilterdb/link"},
         {"empty/"}},
        {"an empty archive", BuildZip({}), {}, {}, {}, IDS_RESTORE_NOTHING},
        {"only the folder", BuildZip({{"bsfilterdb/", ""}}), {}, {}, {}, IDS_RESTORE_NOTHING},
        {"bad CRC after a good item", BuildZip({{"bsfilter.conf", "new"}, badCrc}), {}, {}, {}, IDS_RESTORE_FAILED},
        {"data past the declared size", BuildZip({overrun}), {}, {}, {}, IDS_RESTORE_FAILED},
        {"compressed data that ends early", BuildZip({{"bsfilter.conf", "new"}, endsEarly}), {}, {}, {},
         IDS_RESTORE_FAILED},
        {"a folder where a restored file goes", BuildZip({{"bsfilter.conf", "new"}, {"bsfilterdb/dir", "1"}}), {},
         {}, {}, IDS_RESTORE_FAILED},
        {"a name with no code page 932 form", BuildZip({ZipItem{"\xF0\x9F\x98\x80", "x", true}}), {}, {}, {},
         IDS_RESTORE_FAILED},
        {"two end records", twoEnds, {}, {}, {}, IDS_RESTORE_FAILED},
        {"the 200 MB overlap bomb", BuildZip(bomb), {}, {}, {}, IDS_RESTORE_SHARED_DATA},
        {"150 names of 65,535 bytes", BuildZip(longNames), {}, {}, {}, IDS_RESTORE_NAME_TOO_LONG},
        {"a name of 1,025 bytes", BuildZip({{"bsfilter.conf", "new"}, {name1025, "x"}}), {}, {}, {},
         IDS_RESTORE_NAME_TOO_LONG},
        {"a name of 1,024 bytes", BuildZip({{name1024, "x"}}), {}, {}, {name1024}, IDS_RESTORE_NOTHING},
        {"10,001 items", BuildZip(tooMany), {}, {}, {}, IDS_RESTORE_TOO_MANY_ITEMS},
        {"more than 4 GiB declared", BuildZip(huge), {}, {}, {}, IDS_RESTORE_TOO_LARGE},
        {"more than the free space leaves",
         BuildZip({{"bsfilter.conf", std::string(200, 'c')}}),
         {},
         {},
         {},
         IDS_RESTORE_NO_SPACE,
         spare + 200},
        {"within the free space",
         BuildZip({{"bsfilter.conf", std::string(200, 'c')}}),
         {{"bsfilter.conf", std::string(200, 'c')}},
         {"bsfilter.conf"},
         {},
         IDS_RESTORE_DONE,
         spare + 201},
    };
    for (const RestoreCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder scratch;
        BsfilterFiles target = files;
        // Only the work folder is redirected to the scratch folder, so the restore has to derive
        // its targets from it for the expected files to appear there.
        target.workFolder = scratch.Core("work") + "\\";
        ASSERT_TRUE(WriteCoreFile(target.workFolder + "bsfilter.conf", "old"));
        ASSERT_TRUE(WriteCoreFile(target.workFolder + "bsfilterdb\\en.db", "old en"));
        ASSERT_TRUE(WriteCoreFile(target.workFolder + "Tolvane.ini", "[Tolvane]\r\n"));
        // This folder stands in the way in the row that restores a file named "bsfilterdb/dir".
        ASSERT_TRUE(platform::MakeSureDirectoryPathExists(target.workFolder + "bsfilterdb\\dir\\").ok);
        // The expected tree starts as the state before the restore; the row's files then replace
        // or extend it. For a refused archive it stays as it is, so any change at all fails the
        // row.
        auto expected = Snapshot(scratch.Core());
        for (const auto& [name, content] : c.written) expected["work\\" + name] = content;
        if (c.written.size() > 1 || (c.written.size() == 1 && c.written.begin()->first != "bsfilter.conf")) {
            expected["work\\bsfilterdb\\"] = "";
        }
        ASSERT_TRUE(WriteCoreFile(scratch.Core("a.zip"), c.archive));
        // The archive is written after the snapshot, so it is added by hand; this also checks that
        // the restore leaves it unchanged.
        expected["a.zip"] = c.archive;

        // The setting is global, so it is in force only around the press and is cleared before the
        // checks and the next row.
        platform::detail::SetFreeSpaceForTests(c.freeSpace);
        const ui::MessageBoxRecord box = PressRestore(target, scratch.Core("a.zip"));
        platform::detail::SetFreeSpaceForTests(std::nullopt);
        EXPECT_EQ(box.text, ExpectedBox(c, scratch.Core("a.zip"), target.workFolder));
        // An archive with nothing to restore counts as an error too, not only the refusals.
        EXPECT_EQ(box.icon, c.box == IDS_RESTORE_DONE ? ui::Icon::Information : ui::Icon::Error);
        // Covers the whole scratch folder, so a staging folder left behind would also fail the
        // row.
        EXPECT_EQ(Snapshot(scratch.Core()), expected);
    }

    // A local file header takes 30 bytes and the name "bsfilter.conf" 13 more, so 40 bytes end
    // inside the name, and the archive has no directory and no end record.
    for (const std::string& broken : {BuildZip({{"bsfilter.conf", "new"}}).substr(0, 40),
                                      std::string("not a zip at all")}) {
        TempFolder scratch;
        BsfilterFiles target = files;
        target.workFolder = scratch.Core("work") + "\\";
        ASSERT_TRUE(WriteCoreFile(target.workFolder + "bsfilter.conf", "old"));
        ASSERT_TRUE(WriteCoreFile(scratch.Core("a.zip"), broken));
        const auto before = Snapshot(scratch.Core());
        RestoreResult result;
        // Calls the worker directly, since only its return value and the untouched files matter
        // here.
        EXPECT_FALSE(RestoreFromArchive(target, scratch.Core("a.zip"), result));
        EXPECT_EQ(Snapshot(scratch.Core()), before);
    }
}

// Renames made to fail by a test: as a virus scanner or indexer that holds a
// file open does, or with an allocation failure thrown in the middle.
struct RenameFault {
    std::string from;  ///< the end of the source path
    std::string to;    ///< the end of the target path
    // Throws out of the rename instead of reporting an error for it.
    bool throwBadAlloc = false;
};
// Searched in order, and the first entry that matches decides. While the list is empty all renames
// go through.
std::vector<RenameFault> g_renameFaults;
// Files that FaultyRename holds open. They stay locked until a test or TearDown closes them, and
// have to be closed just once.
std::vector<platform::FileHandle> g_heldFiles;

bool EndsWith(const std::string& text, const std::string& end) {
    // The size is compared first, because the subtraction would wrap around for a text shorter
    // than the end.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

unsigned long FaultyRename(const std::string& from, const std::string& to) {
    for (const RenameFault& fault : g_renameFaults) {
        // Both ends have to match, so a fault can hit one direction only: moving the old ja.db out
        // to "o2" fails while other moves of ja.db are not touched.
        if (!EndsWith(from, fault.from) || !EndsWith(to, fault.to)) continue;
        // Thrown before the rename takes place, so the file is still under its old name.
        if (fault.throwBadAlloc) throw std::bad_alloc();
#ifdef _WIN32
        // Held open without sharing, the file cannot be moved: the system refuses the rename itself.
        g_heldFiles.push_back(platform::OpenFileForAppend(from));
        return 0;
#else
        return 16;  // EBUSY
#endif
    }
    // Zero lets the real rename go ahead.
    return 0;
}

class RestoreFaults : public DatabaseButtons {
protected:
    void SetUp() override {
        DatabaseButtons::SetUp();
        ASSERT_TRUE(WriteCoreFile(files.configFile, "homedir old\n"));
        // The order matters to the tests: the staging folder numbers the items from zero, so
        // bsfilter.conf is 0, en.db is 1 and ja.db is 2, and the faults name files such as "o1"
        // and "n1" accordingly.
        WriteArchive(
            {{"bsfilter.conf", "homedir new\n"}, {"bsfilterdb/en.db", "new en"}, {"bsfilterdb/ja.db", "new ja"}});
        // The log is kept outside the work folder, so its new lines do not disturb snapshots of
        // that folder.
        Logger::Instance().Configure("DEBUG", folder.Core(), folder.Core("Tolvane.log"));
        platform::detail::SetRenameHookForTests(FaultyRename);
    }
    void TearDown() override {
        // The hook goes first, so no rename can fail any more during the clean-up. The held files
        // are closed before the members are destroyed, because Windows does not delete a file that
        // is held open without sharing. The logger is then taken off the folder that is about to
        // go.
        platform::detail::SetRenameHookForTests(nullptr);
        g_renameFaults.clear();
        for (platform::FileHandle file : g_heldFiles) platform::CloseFile(file);
        g_heldFiles.clear();
        Logger::Instance().Configure("ERROR", "", "");
        DatabaseButtons::TearDown();
    }
};

TEST_F(RestoreFaults, ARollbackStepThatFailsKeepsTheOldFiles) {
    const std::string staging = files.workFolder + "RestoreStaging.0\\";
    // The commit fails at the third item; moving the second back fails too.
    g_renameFaults = {{"\\bsfilterdb\\ja.db", "\\o2"}, {"\\bsfilterdb\\en.db", "\\n1"}};
    const ui::MessageBoxRecord box = PressRestore(files, Archive());
    // Has to come before the checks: on Windows the held files cannot be read while they are open
    // without sharing.
    for (platform::FileHandle file : g_heldFiles) platform::CloseFile(file);
    g_heldFiles.clear();

    EXPECT_EQ(box.text, LoadMessage(IDS_RESTORE_KEPT, staging.c_str()));
    EXPECT_EQ(box.icon, ui::Icon::Error);
    // The rollback goes on past the step that failed, so the first item is put back although the
    // second could not be.
    EXPECT_EQ(ReadCoreFile(files.configFile), "homedir old\n");
    EXPECT_EQ(ReadCoreFile(files.databaseFolder + "\\ja.db"), "old ja");
    EXPECT_EQ(ReadCoreFile(files.databaseFolder + "\\en.db"), "new en");
    // The only copy of the old file is kept where the box says.
    EXPECT_EQ(ReadCoreFile(staging + "o1"), "old en");
    // The log must name the same staging folder as the box, since that is where the user finds the
    // old file.
    const std::string log = ReadCoreFile(folder.Core("Tolvane.log"));
    EXPECT_NE(log.find("ERROR: RestoreTransaction.cpp"), std::string::npos) << log;
    EXPECT_NE(log.find("the old files are kept in " + staging), std::string::npos) << log;
}

TEST_F(RestoreFaults, AnAllocationFailureInTheMiddleOfTheCommitUndoesIt) {
    const auto before = Snapshot(folder.Core("work"));
    // The exception comes at the second item, when bsfilter.conf has already been replaced, so
    // there is something to undo.
    g_renameFaults = {{"\\bsfilterdb\\en.db", "\\o1", true}};
    RestoreResult result;
    // The worker undoes the commit and lets the exception pass on to its caller.
    EXPECT_THROW(RestoreFromArchive(files, Archive(), result), std::bad_alloc);
    EXPECT_EQ(Snapshot(folder.Core("work")), before);

    // The fault is still set, so the press runs into the same exception; the button has to turn it
    // into the failure box and let nothing escape.
    const ui::MessageBoxRecord box = PressRestore(files, Archive());
    EXPECT_EQ(box.text, LoadMessage(IDS_RESTORE_FAILED));
    EXPECT_EQ(Snapshot(folder.Core("work")), before);
}

TEST_F(RestoreFaults, TheLogOfAFailedRestoreRotatesNothing) {
    // The log lives in the work folder; an archive brings a log of its own
    // above the rotation size, and its commit fails.
    Logger::Instance().Configure("DEBUG", folder.Core("work"), files.workFolder + "Tolvane.log");
    ASSERT_TRUE(WriteCoreFile(files.workFolder + "Tolvane.log", "old log\r\n"));
    // A rotation would touch this older generation, so its unchanged content is part of the proof.
    ASSERT_TRUE(WriteCoreFile(files.workFolder + "Tolvane.1.log", "generation 1\r\n"));
    WriteArchive({{"Tolvane.log", std::string(Logger::kRotateSize + 4096, 'L')},
                  {"bsfilter.conf", "homedir new\n"},
                  {"bsfilterdb/en.db", "new en"}});
    // The Tolvane.log in the archive is skipped and gets no number, so bsfilter.conf is item 0 and
    // en.db item 1, and the old en.db goes to "o1".
    g_renameFaults = {{"\\bsfilterdb\\en.db", "\\o1"}};
    auto before = Snapshot(folder.Core("work"));
    const ui::MessageBoxRecord box = PressRestore(files, Archive());
    for (platform::FileHandle file : g_heldFiles) platform::CloseFile(file);
    g_heldFiles.clear();

    EXPECT_EQ(box.text, LoadMessage(IDS_RESTORE_FAILED));
    auto after = Snapshot(folder.Core("work"));
    const std::string log = after["Tolvane.log"];
    // The log still begins with its old text, so it was only appended to; the size below the limit
    // shows that the archive's large log never took its place.
    EXPECT_EQ(log.rfind("old log\r\n", 0), 0u);
    EXPECT_LT(log.size(), Logger::kRotateSize);
    EXPECT_NE(log.find("MoveFile()"), std::string::npos) << log;
    // The log has grown by the lines about the failed restore, so it is left out on both sides.
    // What remains, the older generation included, must be exactly as before.
    after.erase("Tolvane.log");
    before.erase("Tolvane.log");
    EXPECT_EQ(after, before);
}

}  // namespace
