// LoadMessage on both builds: the texts of the string table as exact code
// page 932 bytes, formatted with their arguments; the resource module before
// the own module; the empty text for an id in neither. The expected bytes were
// converted once from the Japanese texts with `iconv -f UTF-8 -t CP932`; each
// double-byte character is written as its two escaped bytes.

#include "LoadMessage.h"
#include "resources/ResourceIds.h"

#include "StringsTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::ModulesFixture;

using LoadMessageTest = ModulesFixture;

// Ids that no name stands for: one only in the second module (Fixture.rc), one
// in neither string table.
constexpr unsigned kOnlyInLanguageLibrary = 2020;
constexpr unsigned kInNeitherTable = 2115;

TEST_F(LoadMessageTest, TextsWithoutArguments) {
    struct Case {
        unsigned id;
        const char* utf8;  // the text as the user reads it
        std::string expected;
    };
    const Case cases[] = {
        {IDS_MENU_TITLE, "bsfilter (Tolvane)", "bsfilter (Tolvane)"},
        {IDS_MENU_JUDGE_AND_PROCESS, "メールを判定・処置",
         "\x83\x81\x81\x5b\x83\x8b\x82\xf0\x94\xbb\x92\xe8\x81\x45\x8f\x88\x92\x75"},
        {IDS_NG_FLAG_MARK, "○", "\x81\x9b"},
        {IDS_BSFILTER_UNAVAILABLE, "bsfilter が利用できません。\\r\\n設定を確認してください。",
         "bsfilter \x82\xaa\x97\x98\x97\x70\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1\x81\x42\r\n"
         "\x90\xdd\x92\xe8\x82\xf0\x8a\x6d\x94\x46\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81\x42"},
        {IDS_WHITE_LIST_ADD_LISTED, "アドレスは既に登録されています。\\r\\n更新しますか?。",
         "\x83\x41\x83\x68\x83\x8c\x83\x58\x82\xcd\x8a\xf9\x82\xc9\x93\x6f\x98\x5e\x82\xb3\x82\xea\x82\xc4\x82\xa2"
         "\x82\xdc\x82\xb7\x81\x42\r\n\x8d\x58\x90\x56\x82\xb5\x82\xdc\x82\xb7\x82\xa9?\x81\x42"},
        // File-dialog filters keep their "|" here; the dialogs turn them into zero bytes.
        {IDS_WHITE_LIST_IMPORT_FILTER, "テキストファイル (*.txt)|*.txt|すべてのファイル (*.*)|*.*||",
         "\x83\x65\x83\x4c\x83\x58\x83\x67\x83\x74\x83\x40\x83\x43\x83\x8b (*.txt)|*.txt|"
         "\x82\xb7\x82\xd7\x82\xc4\x82\xcc\x83\x74\x83\x40\x83\x43\x83\x8b (*.*)|*.*||"},
        {IDS_RESTORE_FILTER, "ZIP ファイル (*.zip)|*.zip|すべてのファイル (*.*)|*.*||",
         "ZIP \x83\x74\x83\x40\x83\x43\x83\x8b (*.zip)|*.zip|"
         "\x82\xb7\x82\xd7\x82\xc4\x82\xcc\x83\x74\x83\x40\x83\x43\x83\x8b (*.*)|*.*||"},
        {IDS_OTHER_RUBY_FILTER, "ファイル (*.exe)|*.exe|すべてのファイル (*.*)|*.*||",
         "\x83\x74\x83\x40\x83\x43\x83\x8b (*.exe)|*.exe|"
         "\x82\xb7\x82\xd7\x82\xc4\x82\xcc\x83\x74\x83\x40\x83\x43\x83\x8b (*.*)|*.*||"},
        {IDS_BACKUP_FILTER, "ZIP ファイル (*.zip)|*.zip||", "ZIP \x83\x74\x83\x40\x83\x43\x83\x8b (*.zip)|*.zip||"},
    };
    for (const Case& c : cases) EXPECT_EQ(LoadMessage(c.id), c.expected) << c.id << " " << c.utf8;
}

TEST_F(LoadMessageTest, TextsFormattedWithTheirArguments) {
    // "選択中のメールを %s した後、確率データベースを --update します。\r\n処理が終了するまで Becky! を操作しないでください。"
    EXPECT_EQ(LoadMessage(IDS_LEARN_CONFIRM, "--add-spam"),
              "\x91\x49\x91\xf0\x92\x86\x82\xcc\x83\x81\x81\x5b\x83\x8b\x82\xf0 --add-spam "
              "\x82\xb5\x82\xbd\x8c\xe3\x81\x41\x8a\x6d\x97\xa6\x83\x66\x81\x5b\x83\x5e\x83\x78\x81\x5b\x83\x58\x82\xf0"
              " --update \x82\xb5\x82\xdc\x82\xb7\x81\x42\r\n"
              "\x8f\x88\x97\x9d\x82\xaa\x8f\x49\x97\xb9\x82\xb7\x82\xe9\x82\xdc\x82\xc5 Becky! "
              "\x82\xf0\x91\x80\x8d\xec\x82\xb5\x82\xc8\x82\xa2\x82\xc5\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81\x42");
    // "%d 通のうち %d 通を spam として学習しました。"
    EXPECT_EQ(LoadMessage(IDS_PROCESS_AS_SPAM_RESULT, 12, 3),
              "12 \x92\xca\x82\xcc\x82\xa4\x82\xbf 3 \x92\xca\x82\xf0 spam "
              "\x82\xc6\x82\xb5\x82\xc4\x8a\x77\x8f\x4b\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81\x42");
    // "%d / %d を処理中..."
    EXPECT_EQ(LoadMessage(IDS_PROGRESS_COUNT, 5, 10), "5 / 10 \x82\xf0\x8f\x88\x97\x9d\x92\x86...");
    EXPECT_EQ(LoadMessage(IDS_PROGRESS_COUNT, 0, 0), "0 / 0 \x82\xf0\x8f\x88\x97\x9d\x92\x86...");
    // "Tolvane 設定 - バージョン %s"
    EXPECT_EQ(LoadMessage(IDS_SETTINGS_CAPTION, TOLVANE_VERSION),
              "Tolvane \x90\xdd\x92\xe8 - \x83\x6f\x81\x5b\x83\x57\x83\x87\x83\x93 " TOLVANE_VERSION);
    // "ヘッダは %d 文字以内で指定してください。"
    EXPECT_EQ(LoadMessage(IDS_OPERATION_HEADER_NAME_TOO_LONG, 30),
              "\x83\x77\x83\x62\x83\x5f\x82\xcd 30 "
              "\x95\xb6\x8e\x9a\x88\xc8\x93\xe0\x82\xc5\x8e\x77\x92\xe8\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81\x42");

    // Arguments in code page 932 pass through unchanged, "\" trail bytes included
    // ("表示" is 0x95 0x5C 0x8E 0xA6).
    const std::string archive = "D:\\\x95\x5c\x8e\xa6\\bsfilterdb_20260102_030405.zip";
    // "以下のファイルを %s から %s にバックアップしました。\r\n\r\n"
    EXPECT_EQ(LoadMessage(IDS_BACKUP_DONE, "C:\\Becky\\PlugIns\\Tolvane", archive.c_str()),
              "\x88\xc8\x89\xba\x82\xcc\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xf0 C:\\Becky\\PlugIns\\Tolvane "
              "\x82\xa9\x82\xe7 D:\\\x95\x5c\x8e\xa6\\bsfilterdb_20260102_030405.zip "
              "\x82\xc9\x83\x6f\x83\x62\x83\x4e\x83\x41\x83\x62\x83\x76\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81\x42\r\n\r\n");
    // "マッチしません。NGワードを見直してください。\r\n\r\n%s" with "表示: 正規表現の誤り"
    const std::string what = "\x95\x5c\x8e\xa6: \x90\xb3\x8b\x4b\x95\x5c\x8c\xbb\x82\xcc\x8c\xeb\x82\xe8";
    EXPECT_EQ(LoadMessage(IDS_NG_TEST_BAD_PATTERN, what.c_str()),
              "\x83\x7d\x83\x62\x83\x60\x82\xb5\x82\xdc\x82\xb9\x82\xf1\x81\x42NG\x83\x8f\x81\x5b\x83\x68\x82\xf0"
              "\x8c\xa9\x92\xbc\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81\x42\r\n\r\n" +
                  what);
}

TEST_F(LoadMessageTest, AcknowledgementsCreditWhatThePlugInShipsWith) {
    const std::string text = LoadMessage(IDS_ACKNOWLEDGEMENTS);
    for (const char* name : {"bsfilter", "Tolvane", "MinGW-w64", "winpthreads", "libstdc++", "libgcc",
                             "GCC Runtime Library Exception", "libzip", "zlib"}) {
        EXPECT_NE(text.find(name), std::string::npos) << name;
    }
    // One paragraph per item, each closed by an empty line.
    EXPECT_EQ(text.substr(0, 2), "\x81\x45");  // "・"
    EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
}

TEST_F(LoadMessageTest, IdInNeitherModuleGivesEmptyText) {
    for (unsigned id : {0u, 2000u, 2020u, 2115u, 2116u, 2124u, 2125u, 2295u, 65535u}) {
        EXPECT_EQ(LoadMessage(id), "") << id;
    }
    g_resourceModule = nullptr;
    g_ownModule = nullptr;
    EXPECT_EQ(LoadMessage(IDS_MENU_TITLE), "");
}

TEST_F(LoadMessageTest, ResourceModuleFirstThenOwnModule) {
    platform::ModuleHandle library = platform::LoadLibraryAt(TOLVANE_STRINGS_FIXTURE);
    ASSERT_NE(library, nullptr) << TOLVANE_STRINGS_FIXTURE;
    g_resourceModule = library;

    // "言語リソースの 2001": the resource module's own text wins.
    EXPECT_EQ(LoadMessage(IDS_MENU_TITLE), "\x8c\xbe\x8c\xea\x83\x8a\x83\x5c\x81\x5b\x83\x58\x82\xcc 2001");
    // "言語リソースだけの %d": only there.
    EXPECT_EQ(LoadMessage(kOnlyInLanguageLibrary, 7),
              "\x8c\xbe\x8c\xea\x83\x8a\x83\x5c\x81\x5b\x83\x58\x82\xbe\x82\xaf\x82\xcc 7");
    // Missing there: the own module's text.
    EXPECT_EQ(LoadMessage(IDS_NG_FLAG_MARK), "\x81\x9b");
    EXPECT_EQ(LoadMessage(IDS_PROGRESS_COUNT, 1, 2), "1 / 2 \x82\xf0\x8f\x88\x97\x9d\x92\x86...");
    // In neither.
    EXPECT_EQ(LoadMessage(kInNeitherTable), "");

    // Without an own module only the resource module's texts are there.
    g_ownModule = nullptr;
    EXPECT_EQ(LoadMessage(IDS_NG_FLAG_MARK), "");
    EXPECT_EQ(LoadMessage(kOnlyInLanguageLibrary, 8),
              "\x8c\xbe\x8c\xea\x83\x8a\x83\x5c\x81\x5b\x83\x58\x82\xbe\x82\xaf\x82\xcc 8");

    g_resourceModule = nullptr;
    platform::FreeLibraryHandle(library);
}

TEST_F(LoadMessageTest, FormattedTextIsCutTo8191Bytes) {
    const std::string version(9000, 'v');
    const std::string text = LoadMessage(IDS_SETTINGS_CAPTION, version.c_str());
    const std::string head = "Tolvane \x90\xdd\x92\xe8 - \x83\x6f\x81\x5b\x83\x57\x83\x87\x83\x93 ";
    ASSERT_EQ(text.size(), kMaxMessageBytes);
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_EQ(text.substr(head.size()), std::string(kMaxMessageBytes - head.size(), 'v'));
}

}  // namespace
