// The font of a dialog template in memory: read from a page's template,
// written into the sheet's, the items after it kept whole.

#include "ui/DialogTemplateFont.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using ui::dialog_template::Font;

// A template as the resource compiler lays it out, built word by word.
class TemplateBytes {
public:
    // Low byte first, as Windows reads the template: 0x0080 becomes 80 00.
    TemplateBytes& Word(std::uint16_t value) {
        bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(value >> 8));
        return *this;
    }
    // Low word first, so the style 0x80C80000 is stored as 00 00 C8 80 and its highest byte comes
    // last.
    TemplateBytes& Dword(std::uint32_t value) { return Word(value & 0xFFFF).Word(value >> 16); }
    // Ends with a zero word, so an empty text is that one word and still takes two bytes.
    TemplateBytes& Text(const std::u16string& text) {
        for (char16_t c : text) Word(c);
        return Word(0);
    }
    // Pads to a multiple of four counted from the start of this vector, so the result fits a
    // template only if the vector starts where the template does, or at an aligned place in it.
    TemplateBytes& Align() {
        while (bytes.size() % 4) bytes.push_back(0);
        return *this;
    }
    std::vector<std::uint8_t> bytes;
};

constexpr std::uint32_t kSetFont = 0x40;
// Contains the kSetFont bit (0x48 is 0x40 plus 0x08), so a style with it also announces a font.
constexpr std::uint32_t kShellFont = 0x48;

// Two items: a button with a text and a class given by ordinal, and a
// control with a class name, an empty title and two bytes of creation data.
void AddItems(TemplateBytes& t, bool extended) {
    for (int item = 0; item < 2; ++item) {
        t.Align();
        // The extended item has a help id, the extended style and then the style; the plain one
        // has the style first and no help id.
        if (extended) t.Dword(0).Dword(0).Dword(0x50010000);
        else t.Dword(0x50010000).Dword(0);
        t.Word(4).Word(4 + 20 * item).Word(50).Word(14);
        // The id takes four bytes in the extended form and two in the plain one.
        if (extended) t.Dword(1 + item);
        else t.Word(static_cast<std::uint16_t>(1 + item));
        if (item == 0) {
            // 0xFFFF says that an ordinal follows instead of a class name. The closing zero says
            // there is no creation data.
            t.Word(0xFFFF).Word(0x0080).Text(u"OK").Word(0);
        } else {
            t.Text(u"SysTabControl32").Text(u"").Word(2).Word(0xBEEF);
        }
    }
}

std::vector<std::uint8_t> MakeTemplate(bool extended, std::uint32_t style, const std::u16string& face) {
    TemplateBytes t;
    // The style lies at bytes 12 to 15 in the extended header and at bytes 0 to 3 in the plain
    // one; the test finds its highest byte by these offsets.
    if (extended) t.Word(1).Word(0xFFFF).Dword(0).Dword(0).Dword(style);
    else t.Dword(style).Dword(0);
    // The leading 2 is the item count and has to agree with what AddItems appends.
    t.Word(2).Word(0).Word(0).Word(212).Word(140);
    t.Word(0).Word(0).Text(u"Properties");
    // Without this bit there is no point size and no face: the items follow the title directly.
    if (style & kSetFont) {
        t.Word(8);
        if (extended) t.Word(400).Word(0x0100);  // weight, not italic, charset 1
        t.Text(face);
    }
    AddItems(t, extended);
    return t.bytes;
}

// The items as they follow the header: what a rewrite must keep.
std::vector<std::uint8_t> Items(const std::vector<std::uint8_t>& bytes, bool extended, std::size_t length) {
    TemplateBytes items;
    AddItems(items, extended);
    // The items begin aligned where the header ends; they are the last bytes.
    const std::size_t size = items.bytes.size();
    // Counted back from the template's length, not from the end of the buffer: a rewrite with a
    // shorter face leaves the vector's size as it was, with unused bytes behind the template.
    return std::vector<std::uint8_t>(bytes.begin() + (length - size), bytes.begin() + length);
}

TEST(DialogTemplateFont, ReadsAndRewritesThePlainAndTheExtendedForm) {
    struct Case {
        const char* what;
        bool extended;
        std::u16string oldFace, newFace;
        std::uint32_t newBits;
        // Only a permission: the title is given up when the new face does not fit otherwise, so
        // "plain, shorter" allows it and still keeps the title.
        bool mayDropTitle;
        bool written;
        bool titleKept;
    } cases[] = {
        {"plain, same length", false, u"MS Shell Dlg", u"MS UI Gothic", kSetFont, false, true, true},
        {"extended, same length, the shell's font asked for", true, u"MS Shell Dlg", u"MS UI Gothic", kShellFont,
         false, true, true},
        {"plain, shorter: the items move up", false, u"MS Shell Dlg", u"Tahoma", kSetFont, true, true, true},
        {"extended, shorter", true, u"MS Shell Dlg", u"Arial", kSetFont, false, true, true},
        {"longer within the old alignment padding", false, u"Arial", u"Tahoma", kSetFont, false, true, true},
        {"longer than the room there is: refused", true, u"Tahoma", u"MS Shell Dlg 2", kShellFont, false, false,
         true},
        {"longer, in the room of the title", true, u"MS Shell Dlg", u"MS Shell Dlg 2", kShellFont, true, true,
         false},
        {"longer than the title's room too: refused", false, u"Tahoma", u"A face name far longer than the title",
         kSetFont, true, false, true},
    };
    // In the plain form the face starts at byte 46. "Arial" ends at 58 and is padded to 60, where
    // "Tahoma" ends exactly, so it fits. In the extended form it starts at 58: "MS Shell Dlg" ends
    // at 84, "MS Shell Dlg 2" would end at 88, and only the 20 bytes of "Properties" make room.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> bytes = MakeTemplate(c.extended, 0x80C80000 | kSetFont, c.oldFace);
        const std::size_t length = ui::dialog_template::TemplateLength(bytes.data(), bytes.size());
        ASSERT_EQ(length, bytes.size());
        const std::vector<std::uint8_t> items = Items(bytes, c.extended, length);
        const std::vector<std::uint8_t> before = bytes;

        Font font;
        font.pointSize = 9;
        font.weight = 700;
        font.italic = 1;
        font.charset = 128;
        font.face = c.newFace;
        font.styleBits = c.newBits;
        ASSERT_EQ(ui::dialog_template::WriteFont(bytes.data(), bytes.size(), font, c.mayDropTitle), c.written);
        if (!c.written) {
            // A refusal must come before any byte is changed, the style included.
            EXPECT_EQ(bytes, before);
            continue;
        }
        Font read;
        ASSERT_TRUE(ui::dialog_template::ReadFont(bytes.data(), bytes.size(), read));
        EXPECT_EQ(read.pointSize, 9);
        EXPECT_TRUE(read.face == c.newFace);
        EXPECT_EQ(read.styleBits, c.newBits);
        // The plain form has no place for weight and charset, so the 700 and 128 asked for are
        // lost and reading gives 0 and 1.
        EXPECT_EQ(read.weight, c.extended ? 700 : 0);
        EXPECT_EQ(read.charset, c.extended ? 128 : 1);
        const std::size_t newLength = ui::dialog_template::TemplateLength(bytes.data(), bytes.size());
        // Zero means no valid template, and Items would then count back to before the buffer.
        ASSERT_NE(newLength, 0u);
        EXPECT_EQ(Items(bytes, c.extended, newLength), items);
        // The rest of the style is kept, and the title unless it gave up its room.
        EXPECT_EQ(bytes[c.extended ? 15 : 3], 0x80);
        // Extended: 16 bytes up to the style's end, 10 for count and position, 4 for menu and
        // class make 30. Plain: 8 + 10 + 4 = 22. A title given up leaves a zero there instead of
        // 'P'.
        const std::size_t titleAt = c.extended ? 30 : 22;
        EXPECT_EQ(bytes[titleAt] == 'P', c.titleKept);
    }
}

TEST(DialogTemplateFont, ATemplateWithoutAFontOrCutShortIsLeftAlone) {
    std::vector<std::uint8_t> noFont = MakeTemplate(false, 0x80C80000, u"");
    Font font;
    EXPECT_FALSE(ui::dialog_template::ReadFont(noFont.data(), noFont.size(), font));
    // With a face set, an empty name cannot be the reason for the refusal below.
    font.face.push_back(u'X');
    const std::vector<std::uint8_t> before = noFont;
    EXPECT_FALSE(ui::dialog_template::WriteFont(noFont.data(), noFont.size(), font));
    EXPECT_EQ(noFont, before);

    std::vector<std::uint8_t> whole = MakeTemplate(true, 0x80C80000 | kSetFont, u"MS Shell Dlg");
    // The cuts fall in the fixed header, inside the title (bytes 30 to 51) and one byte before the
    // end of the last item's creation data.
    for (std::size_t cut : {std::size_t{10}, std::size_t{40}, whole.size() - 1}) {
        SCOPED_TRACE(cut);
        EXPECT_EQ(ui::dialog_template::TemplateLength(whole.data(), cut), 0u);
        std::vector<std::uint8_t> shortened(whole.begin(), whole.begin() + cut);
        EXPECT_FALSE(ui::dialog_template::WriteFont(shortened.data(), shortened.size(), font));
    }
}

}  // namespace
