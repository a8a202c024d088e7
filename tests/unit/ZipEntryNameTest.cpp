// Item names of an archive made relative to the restore's destination.
#include "archive/ZipEntryName.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// ".." removes the part before it, if there is one, and is dropped otherwise. For "a/../../x" the
// first ".." takes away "a", the second finds nothing, and "x" remains. Roots, drive prefixes, "."
// and empty parts vanish too.
TEST(ZipEntryName, MakesEveryNameRelative) {
    struct Case {
        std::string stored;
        std::string path;
        bool isFolder;
    };
    const Case cases[] = {
        {"bsfilterdb/a.db", "bsfilterdb\\a.db", false},
        {"../x", "x", false},
        {"..\\x", "x", false},
        {"a/../../x", "x", false},
        {"a/b/../c", "c", false},
        {"/etc/x", "etc\\x", false},
        {"C:\\x", "x", false},
        {"C:x", "x", false},
        {"\\\\server\\share\\x", "server\\share\\x", false},
        {"./a//b", "a\\b", false},
        {"dir/", "dir", true},
        {"../", "", false},
        {"..x/y..", "..x\\y..", false},
        // The second byte of these double-byte characters is 0x5C.
        {"\x95\x5C.txt", "\x95\x5C.txt", false},
        {"\x83\x5C\x94\x5C/\x95\x5C", "\x83\x5C\x94\x5C\\\x95\x5C", false},
        {"..\\\x95\x5C\\..\\\x83\x5C", "\x83\x5C", false},
    };
    for (const Case& c : cases) {
        const zipname::RelativeName name = zipname::MakeRelative(c.stored);
        EXPECT_EQ(name.AsPath(), c.path) << c.stored;
        EXPECT_EQ(name.isFolder, c.isFolder) << c.stored;
        // A name with no parts left would mean the destination folder itself, so it does not count
        // as below it.
        EXPECT_EQ(zipname::StaysBelow(name), !c.path.empty()) << c.stored;
    }
}

// The parts are set directly, past the clean-up in MakeRelative. Windows drops dots and spaces at
// the end of a name, so ".. " could turn into "..". A part ending in the lead byte 0x9D would take
// the separator after it as its second byte.
TEST(ZipEntryName, RefusesPartsWindowsWouldNotKeep) {
    for (const char* part : {"...", ". .", ".. ", "D:", "", "a\x9d", "a\x9d/b"}) {
        zipname::RelativeName name;
        name.parts = {"a", part};
        EXPECT_FALSE(zipname::StaysBelow(name)) << part;
    }
}

// Accepted are the file bsfilter.conf, the folder bsfilterdb with its final slash, and files
// directly inside it, all in exact case. Device names are refused in either case and also before
// an extension, but COM0 and CONSOLE are none. "~" is refused only where a digit follows, as in a
// short name like JA~1.DB.
TEST(ZipEntryName, OnlyBsfilterFilesUnderNamesWindowsKeeps) {
    const std::pair<const char*, bool> cases[] = {
        {"bsfilter.conf", true},
        {"bsfilterdb/", true},
        {"bsfilterdb/.bsfilter_ja.db", true},
        {"bsfilterdb/ja.dir", true},
        {"bsfilterdb/\x83\x5C\x94\x5C.db", true},
        {"bsfilterdb/a\x81\x7E" "1", true},  // the trail byte 0x7E is no "~"
        {"bsfilterdb/a~b", true},
        {"bsfilter.conf/", false},
        {"bsfilterdb", false},
        {"BSFILTER.CONF", false},
        {"Tolvane.ini", false},
        {"Tolvane/1041/Resource.dll", false},
        {"bsfilterdb/a/b", false},
        {"bsfilterdb/a/", false},
        {"bsfilterdb/x.", false},
        {"bsfilterdb/x ", false},
        {"bsfilterdb /x", false},
        {"bsfilterdb/CON", false},
        {"bsfilterdb/con.db", false},
        {"bsfilterdb/Nul .txt", false},
        {"bsfilterdb/COM9", false},
        {"bsfilterdb/lpt1.x", false},
        {"bsfilterdb/CONOUT$", false},
        {"bsfilterdb/COM0", true},
        {"bsfilterdb/CONSOLE", true},
        {"bsfilterdb/JA~1.DB", false},
        {"bsfilterdb/restorestaging.1", false},
        {"bsfilterdb/a:b", false},
        {"bsfilterdb/a*", false},
        {"bsfilterdb/a|b", false},
        {"bsfilterdb/a\tb", false},
        {"bsfilterdb/a\x9d", false},
    };
    for (const auto& [stored, kept] : cases) {
        EXPECT_EQ(zipname::IsBsfilterItem(zipname::MakeRelative(stored)), kept) << stored;
    }
}

TEST(ZipEntryName, DecodesUtf8NamesIntoCodePage932) {
    std::string cp932;
    // The flag says whether the stored bytes are UTF-8. Without it they are passed on unchanged,
    // as the second call shows; that call also proves the output is replaced, not appended to.
    ASSERT_TRUE(zipname::DecodeStoredName({"\xE8\xA1\xA8/\xE3\x82\xBD.db", true}, cp932));
    EXPECT_EQ(cp932, "\x95\x5C/\x83\x5C.db");
    ASSERT_TRUE(zipname::DecodeStoredName({"\x95\x5C.db", false}, cp932));
    EXPECT_EQ(cp932, "\x95\x5C.db");
    // Malformed UTF-8, and a character code page 932 has no form for (U+1F600).
    EXPECT_FALSE(zipname::DecodeStoredName({"\xE8\xA1", true}, cp932));
    // An overlong form of "/" (0x2F). Decoding it would bring in a separator that the bytes do not
    // show.
    EXPECT_FALSE(zipname::DecodeStoredName({"\xC0\xAF", true}, cp932));
    EXPECT_FALSE(zipname::DecodeStoredName({"\xF0\x9F\x98\x80", true}, cp932));

    std::string utf8;
    // The way back: 0x5C after 0x95 belongs to the character and must not be converted as a
    // backslash.
    ASSERT_TRUE(zipname::Cp932ToUtf8("bsfilterdb/\x95\x5C", utf8));
    EXPECT_EQ(utf8, "bsfilterdb/\xE8\xA1\xA8");
}

}  // namespace
