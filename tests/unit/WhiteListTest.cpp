/*
 * Checks what WhiteList promises its callers: the text form it reads and writes, the address
 * lookup, the note rule of the automatic add, sorting, and laying one list's changes over another.
 * Tests that need a file write its bytes into a TempFolder and load them through LoadFrom; the
 * others fill a list with AddOrUpdate or Parse. Two orders run through the expectations: Entries,
 * EntryAt and IndexOf follow the display order, while Serialize and Save write the keys in byte
 * order. Texts are raw bytes, with double-byte characters spelled as hex escapes.
 */
#include "lists/WhiteList.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using testing_support::TempFolder;
using namespace std::string_literals;

// A failed load is recorded but does not stop the test, which goes on with the list as it is. The
// file name is the same on each call, so a loop over cases can share one folder.
WhiteList LoadFrom(const TempFolder& folder, const std::string& content) {
    folder.Write("WhiteList.txt", content);
    WhiteList list;
    EXPECT_TRUE(list.Load(folder.Core("WhiteList.txt")).ok);
    return list;
}

TEST(WhiteList, LoadReadsLinesInFileOrder) {
    struct Case {
        const char* name;
        std::string content;
        std::vector<WhiteListEntry> entries;  // in display order
    };
    const Case cases[] = {
        {"address alone", "a@x.jp\r\n", {{"a@x.jp", "", AddrTypeEmail}}},
        {"domain with remark, blanks dropped", "  x.jp \t  shop  \r\n", {{"x.jp", "shop", AddrTypeDomain}}},
        // The line is trimmed before it is split: an empty first column is no field.
        {"leading tab read from the first field, blank lines add nothing", "\ta@x\tshop\r\n\r\n   \r\nb@y\r\n",
         {{"a@x", "shop", AddrTypeEmail}, {"b@y", "", AddrTypeEmail}}},
        {"later line wins, first position stays", "b@y\tone\r\na@x\r\nb@y\ttwo\r\n",
         {{"b@y", "two", AddrTypeEmail}, {"a@x", "", AddrTypeEmail}}},
        {"last line without a line end, LF alone", "z@z\na@a", {{"z@z", "", AddrTypeEmail}, {"a@a", "", AddrTypeEmail}}},
        {"inner tabs and a lone CR of the note become spaces", "a@x\tp\tq\rr\r\n", {{"a@x", "p q r", AddrTypeEmail}}},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        WhiteList list = LoadFrom(folder, c.content);
        EXPECT_EQ(list.Entries(), c.entries) << c.name;
        // Count itself is the first index past the end; EntryAt answers it with a default entry,
        // so callers need no range check of their own.
        EXPECT_EQ(list.EntryAt(list.Count()), WhiteListEntry()) << c.name;
    }
}

TEST(WhiteList, LoadCutsLongFieldsOnCharacterBoundaries) {
    TempFolder folder;
    // Both fields of the first line are too long: 300 bytes are cut to 256, and 600 to 512. The
    // second address has 255 + 2 = 257 bytes; a plain cut at 256 would leave the lead byte 0x82
    // without its trail byte, so the cut steps back to 255.
    WhiteList list = LoadFrom(folder, std::string(300, 'a') + "\t" + std::string(600, 'n') + "\r\n" +
                                          std::string(255, 'b') + "\x82\xA0" + "\r\n");
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.EntryAt(0).emailAddr, std::string(256, 'a'));
    EXPECT_EQ(list.EntryAt(0).note, std::string(512, 'n'));
    // The double-byte character across the 256th byte is left out whole.
    EXPECT_EQ(list.EntryAt(1).emailAddr, std::string(255, 'b'));
}

TEST(WhiteList, MissingFileLoadsEmpty) {
    TempFolder folder;
    WhiteList list;
    // The entry put in first shows that a missing file replaces the old content; with a fresh list
    // the count would be 0 either way.
    list.AddOrUpdate("a@x", "");
    EXPECT_TRUE(list.Load(folder.Core("none.txt")).ok);
    EXPECT_EQ(list.Count(), 0);
}

TEST(WhiteList, LoadSaveLoadKeepsBytes) {
    // Map order, CR LF, a TAB also before an empty note, double-byte texts.
    const std::string canonical =
        "Z@x\t\r\n"
        "a@\x83\x5C.jp\t\x93\xFA\x96\x7B\r\n"
        "x.jp\tshop\r\n";
    TempFolder folder;
    // Differs from the canonical text in three ways that Save has to level out: reversed key
    // order, a bare LF after the second line, and no TAB behind Z@x. The trail byte 0x5C is also
    // the code of a backslash and has to come through unchanged.
    WhiteList list = LoadFrom(folder, "x.jp\tshop\r\na@\x83\x5C.jp\t\x93\xFA\x96\x7B\nZ@x\r\n");
    ASSERT_TRUE(list.Save(folder.Core("saved.txt")));
    EXPECT_EQ(folder.Read("saved.txt"), canonical);
    WhiteList again = LoadFrom(folder, canonical);
    ASSERT_TRUE(again.Save(folder.Core("again.txt")));
    EXPECT_EQ(folder.Read("again.txt"), canonical);
    // Save may leave no temporary file beside its target once it has succeeded.
    EXPECT_FALSE(std::filesystem::exists(folder.Native() / "again.txt.tmp"));
}

TEST(WhiteList, ParseAndSerializeBytes) {
    struct Case {
        const char* name;
        std::string content;
        std::string serialized;
    };
    // The NUL case needs the s suffix: built from a plain literal, the string would end at the
    // first NUL and hold just "a".
    const Case cases[] = {
        {"nothing", "", ""},
        {"LF, CR LF, no final line end", "c@z\nb@y\tnote\r\na@x", "a@x\t\r\nb@y\tnote\r\nc@z\t\r\n"},
        {"a CR alone ends no line, it becomes a space", "a@x\rb@y\r\n", "a@x b@y\t\r\n"},
        {"NUL bytes are kept", "a\0@x\tn\0te\r\n"s, "a\0@x\tn\0te\r\n"s},
    };
    for (const Case& c : cases) {
        WhiteList list;
        list.AddOrUpdate("old@x", "");  // replaced by what is parsed
        list.Parse(c.content);
        EXPECT_EQ(list.Serialize(), c.serialized) << c.name;
        // What Serialize wrote has to parse back to the same bytes, so one pass reaches the final
        // form.
        WhiteList again;
        again.Parse(c.serialized);
        EXPECT_EQ(again.Serialize(), c.serialized) << c.name;
    }
}

TEST(WhiteList, IsWhiteListedMatchesExactly) {
    WhiteList list;
    list.AddOrUpdate("example.jp", "");
    list.AddOrUpdate("one@other.jp", "");
    struct Case {
        const char* address;
        bool listed;
    };
    const Case cases[] = {
        {"one@other.jp", true},     {"x@example.jp", true},     {"x@ example.jp ", true},
        {"x@Example.jp", false},    {"x@mail.example.jp", false}, {"x@jp", false},
        {"ONE@other.jp", false},    {"example.jp", true},       {"x@example.jp@evil", false},
        {"nobody", false},          {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(list.IsWhiteListed(c.address), c.listed) << c.address;
    // With two "@" the domain part still holds the second one.
    list.AddOrUpdate("b@c", "");
    EXPECT_TRUE(list.IsWhiteListed("a@b@c"));
}

// No "@" at all and nothing behind the "@" both give an empty string, so the result cannot tell
// these two apart.
TEST(WhiteList, GetDomainPart) {
    EXPECT_EQ(GetDomainPart("a@ x.jp \t\r\n"), "x.jp");
    EXPECT_EQ(GetDomainPart("a@b@c"), "b@c");
    EXPECT_EQ(GetDomainPart("example.jp"), "");
    EXPECT_EQ(GetDomainPart("a@"), "");
}

TEST(WhiteList, TypeFollowsTheAtSign) {
    WhiteList list;
    list.AddOrUpdate("x.jp", "");
    // In byte order "@x.jp" would come before "x.jp"; that it is read at index 1 below also shows
    // that new entries are appended.
    list.AddOrUpdate("@x.jp", "");
    EXPECT_EQ(list.EntryAt(0).addrType, AddrTypeDomain);
    EXPECT_EQ(list.EntryAt(1).addrType, AddrTypeEmail);
}

TEST(WhiteList, AutomaticAddNeverTouchesAnAnnotatedEntry) {
    WhiteList list;
    list.AddOrUpdate("noted@x", "mine");
    list.AddOrUpdate("bare@x", "");
    struct Case {
        const char* address;
        const char* note;
        bool changed;
        const char* noteAfter;
    };
    // The cases share one list, so their order matters: bare@x must still lack a note when "Taro"
    // arrives, and from then on it counts as annotated.
    const Case cases[] = {
        {"new@x", "", true, ""},           // absent: added even without a note
        {"bare@x", "  ", false, ""},       // no note known: left alone
        {"bare@x", " Taro \r\n", true, "Taro"},
        {"noted@x", "Other", false, "mine"},
        // A folded display name stays one note; a TAB in it is no field break.
        {"folded@x", "Yamada\r\n Taro\tx.test", true, "Yamada Taro x.test"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(list.AddAutomatically(c.address, c.note), c.changed) << c.address;
        EXPECT_EQ(list.EntryAt(list.IndexOf(c.address)).note, c.noteAfter) << c.address;
    }
    // Starts as true so that the call is seen to reset it. The flag does not simply mean "in the
    // list": for noted@x it ends false along with the result, and it is true just for an entry
    // that is present and may be overwritten.
    bool exists = true;
    EXPECT_TRUE(list.CanAddOrUpdate("absent@x", exists));
    EXPECT_FALSE(exists);
    EXPECT_FALSE(list.CanAddOrUpdate("noted@x", exists));
    EXPECT_FALSE(exists);
    list.AddOrUpdate("empty@x", "");
    EXPECT_TRUE(list.CanAddOrUpdate("empty@x", exists));
    EXPECT_TRUE(exists);
}

TEST(WhiteList, SortByEachColumnAndDirection) {
    WhiteList list;
    list.AddOrUpdate("b@x", "2");
    list.AddOrUpdate("x.jp", "1");
    list.AddOrUpdate("a@x", "3");
    list.AddOrUpdate("\x82\xA0@x", "1");  // a high byte sorts after ASCII
    // The first byte differs in all four keys, so a short string of these bytes states the whole
    // order.
    auto order = [&list] {
        std::string keys;
        for (const WhiteListEntry& e : list.Entries()) keys += e.emailAddr.substr(0, 1);
        return keys;
    };
    struct Case {
        // 0 sorts by type, addresses before domains, 1 by address and 2 by note; 7 names no column
        // and sorts like 0.
        int column;
        bool ascending;
        const char* order;
    };
    // By note ascending the values run 1, 1, 2, 3; the two entries noted "1" then follow the order
    // of column 0, which puts the address before the domain x.jp. Descending is the exact reverse,
    // ties included. The literal is split before "ba" because the hex escape would otherwise take
    // both letters as digits.
    const Case cases[] = {
        {0, true, "ab\x82x"}, {0, false, "x\x82" "ba"}, {1, true, "abx\x82"},
        {1, false, "\x82xba"}, {2, true, "\x82xba"}, {2, false, "abx\x82"}, {7, true, "ab\x82x"},
    };
    for (const Case& c : cases) {
        list.SetSortColumn(c.column);
        list.SetSortAscending(c.ascending);
        list.Sort();
        EXPECT_EQ(order(), c.order) << c.column << c.ascending;
    }
}

TEST(WhiteList, IndexOperationsAndCopy) {
    WhiteList list;
    list.AddOrUpdate("a@x", "");
    list.AddOrUpdate("b@x", "n");
    EXPECT_EQ(list.IndexOf("b@x"), 1);
    EXPECT_EQ(list.IndexOf("c@x"), -1);
    EXPECT_FALSE(list.RemoveAt(2));
    EXPECT_FALSE(list.RemoveAt(-1));
    EXPECT_EQ(list.EntryAt(-1), WhiteListEntry());

    list.SetSortColumn(2);
    list.SetSortAscending(false);
    CriticalSection lock;
    list.SetLock(&lock);
    // A copy takes the display order and the sort settings with it, and has to work while the
    // source has a lock set.
    WhiteList copy(list);
    EXPECT_EQ(copy.Entries(), list.Entries());
    EXPECT_EQ(copy.GetSortColumn(), 2);
    EXPECT_FALSE(copy.GetSortAscending());

    EXPECT_TRUE(list.RemoveAt(0));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.IndexOf("b@x"), 0);
    EXPECT_EQ(copy.Count(), 2);
    // Clear drops the entries but keeps the sort settings.
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.GetSortColumn(), 2);
    list = copy;
    EXPECT_EQ(list.Entries(), copy.Entries());
}

TEST(WhiteList, RemovedKeysLeaveTheDisplayOrder) {
    WhiteList list;
    for (const char* key : {"a@x", "b@x", "c@x", "d@x"}) list.AddOrUpdate(key, "");
    // Removing b@x and storing it again is the hard case: a display order still holding the old
    // position would show the key twice or in its former place.
    list.Remove("b@x");
    list.Remove("c@x");
    list.AddOrUpdate("b@x", "again");  // stored again: at the end
    WhiteList copy(list);
    list.Remove("d@x");
    EXPECT_EQ(list.IndexOf("b@x"), 1);
    EXPECT_EQ(list.EntryAt(1).note, "again");
    EXPECT_EQ(list.EntryAt(2), WhiteListEntry());
    std::vector<std::string> keys;
    for (const WhiteListEntry& entry : copy.Entries()) keys.push_back(entry.emailAddr);
    EXPECT_EQ(keys, (std::vector<std::string>{"a@x", "d@x", "b@x"}));
    copy = list;
    EXPECT_EQ(copy.Entries(), list.Entries());
    EXPECT_EQ(copy.Count(), 2);
}

// A list that could not be read from its file takes changes in memory; laid
// over the file's list later, they add, replace and remove there what they
// did here, whether made one by one, by Clear or by the editor's copy-back.
TEST(WhiteList, ChangesNotedWhileUnreadAreLaidOverTheFile) {
    WhiteList changes;
    // Has to come before the changes: a key that is merely absent could not be told from one this
    // list never knew, and nothing would be removed from the file's list.
    changes.NoteRemovals(true);
    changes.AddOrUpdate("gone@x", "");
    changes.AddOrUpdate("kept@x", "");
    changes.Remove("gone@x");
    changes.AddOrUpdate("back@x", "first");
    changes.Clear();
    changes.AddOrUpdate("back@x", "again");
    // The copy has to carry the noted removals too: gone@x and kept@x were dropped before it was
    // made, and it later replaces the list that noted them.
    WhiteList edited(changes);
    edited.AddOrUpdate("new@x", "");
    edited.AddOrUpdate("file@x", "mine");
    edited.Remove("back@x");
    changes = edited;  // as the settings sheet's OK puts its copy back

    WhiteList fromFile;
    fromFile.Parse("gone@x\told\r\nkept@x\told\r\nback@x\told\r\nfile@x\t\r\nother@x\t\r\n");
    // gone@x, kept@x and back@x leave the file's list, file@x gets the note "mine", new@x is
    // added, and other@x stays since no change names it.
    fromFile.TakeChanges(changes);
    EXPECT_EQ(fromFile.Serialize(), "file@x\tmine\r\nnew@x\t\r\nother@x\t\r\n");
}

}  // namespace
