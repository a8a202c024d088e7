// The restore journal's text: only a whole journal naming bsfilter's own
// files is read back.
#include "archive/RestoreJournal.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

// Checks the format from both sides: a journal written here reads back field by field, and text
// that departs from the format in one place is refused as a whole.
TEST(RestoreJournal, OnlyAWholeJournalOfBsfilterFilesIsRead) {
    RestoreJournal written;
    written.archive = "C:\\backup\\db\tof\r\nmonday.zip";
    // Indexes may leave gaps, here 0, 2, 3, and one name may stand under two indexes; an index
    // used twice is what the table below refuses.
    written.items = {{0, "bsfilter.conf", true}, {2, "bsfilterdb\\ja.db", false}, {3, "bsfilterdb\\ja.db", true}};
    const std::string text = FormatRestoreJournal(written);
    RestoreJournal read;
    ASSERT_TRUE(ParseRestoreJournal(text, read));
    EXPECT_EQ(read.archive, "C:\\backup\\db?of??monday.zip");
    ASSERT_EQ(read.items.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(read.items[i].index, written.items[i].index);
        EXPECT_EQ(read.items[i].name, written.items[i].name);
        EXPECT_EQ(read.items[i].movesAside, written.items[i].movesAside);
    }
    // Cut off anywhere, it is not a journal.
    for (std::size_t length = 0; length < text.size(); ++length) {
        // The loop goes up to one byte short of the whole text, so losing only the last LF is
        // enough for refusal.
        EXPECT_FALSE(ParseRestoreJournal(text.substr(0, length), read)) << length;
    }

    const std::string head = "Tolvane restore journal 1\r\narchive\ta.zip\r\n";
    // The names refused are other files, "..", a forward slash, a deeper folder, the database
    // folder itself and a staging path. The rest break the line format: an unknown word, a
    // negative or repeated index, an extra field, a wrong total, lines after the end, and LF
    // without CR.
    const char* const damaged[] = {
        "item\t0\taside\tTolvane.ini\r\nend\t1\r\n",
        "item\t0\taside\tbsfilterdb\\..\\Tolvane.ini\r\nend\t1\r\n",
        "item\t0\taside\tbsfilterdb/ja.db\r\nend\t1\r\n",
        "item\t0\taside\tbsfilterdb\\sub\\ja.db\r\nend\t1\r\n",
        "item\t0\taside\tbsfilterdb\r\nend\t1\r\n",
        "item\t0\taside\tRestoreStaging.0\\o1\r\nend\t1\r\n",
        "item\t0\tmoved\tbsfilter.conf\r\nend\t1\r\n",
        "item\t-1\taside\tbsfilter.conf\r\nend\t1\r\n",
        "item\t1\taside\tbsfilter.conf\r\nitem\t1\tnew\tbsfilterdb\\ja.db\r\nend\t2\r\n",
        "item\t0\taside\tbsfilter.conf\textra\r\nend\t1\r\n",
        "item\t0\taside\tbsfilter.conf\r\nend\t2\r\n",
        "item\t0\taside\tbsfilter.conf\r\nend\t1\r\nitem\t1\tnew\tbsfilterdb\\ja.db\r\n",
        "item\t0\taside\tbsfilter.conf\nend\t1\n",
    };
    for (const char* items : damaged) EXPECT_FALSE(ParseRestoreJournal(head + items, read)) << items;
    // The head with no items is a valid journal, which shows that the refusals above come from the
    // lines added to it.
    EXPECT_TRUE(ParseRestoreJournal(head + "end\t0\r\n", read));
}

}  // namespace
