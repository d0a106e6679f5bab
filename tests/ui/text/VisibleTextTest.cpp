/*
 * Checks the ui::VisibleText helpers against the shared text measurer. Laying out only the head of
 * a long text must give the same lines, starts, truncation flags and size as laying out all of it.
 * tail must return a suffix at least as wide as the asked width, or the whole text when no suffix
 * reaches that width. A run of zero-width combining marks is cut at between mostBytes and twice
 * that many bytes, from either end. graphemesUpTo counts clusters but stops at its limit.
 */
#include "platform/ui/text/VisibleText.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Concatenates piece times times; a times of zero or less gives an empty string.
std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// Laid out from a start of the text, the shown lines are those of the whole text.
TEST(VisibleTextTest, TheHeadHasTheLinesOfTheWholeText) {
    // A long mix of CJK and Latin text, so the head is cut short of the whole text at least in the
    // one-line cases.
    const std::string text = repeated("附近的美食 and good shops, 好店推荐. ", 200);
    ui::TextMeasurer& measurer = ui::TextMeasurer::shared();
    // Two widths and three line counts give six layouts; width and line count go into each failure
    // message to tell the cases apart.
    for (double width : {80.0, 345.0}) {
        for (int lines : {1, 3, 40}) {
            ui::TextStyle style{ui::Font::systemFont(15), width, lines};
            ui::TextLayout whole = measurer.layout(text, style);
            ui::TextLayout head = ui::VisibleText::head(text, style);
            // An ASSERT, not an EXPECT, because on a size mismatch the loop below would index past
            // the end of head's lines.
            ASSERT_EQ(head.lines.size(), whole.lines.size()) << width << " " << lines;
            for (std::size_t i = 0; i < whole.lines.size(); ++i) {
                EXPECT_EQ(head.lines[i].text, whole.lines[i].text) << width << " " << lines;
                // Equal line texts are not enough: each line's start and truncated flag must also
                // agree.
                EXPECT_EQ(head.lines[i].start, whole.lines[i].start);
                EXPECT_EQ(head.lines[i].truncated, whole.lines[i].truncated);
            }
            EXPECT_EQ(head.size, whole.size);
        }
    }
}

TEST(VisibleTextTest, TheTailFillsTheWidthFromTheEnd) {
    // The style's width is 0; the width tail has to fill is passed as its third argument.
    ui::TextStyle style{ui::Font::systemFont(17), 0, 1};
    ui::TextMeasurer& measurer = ui::TextMeasurer::shared();
    const std::string shortText = "13800138000";
    // A short number is expected back unchanged at width 300.
    EXPECT_EQ(ui::VisibleText::tail(shortText, style, 300), shortText);

    // A thousand copies, so that even the 5000-point width cuts the text.
    const std::string longText = repeated("电话 13800138000 ", 1000);
    for (double width : {10.0, 300.0, 5000.0}) {
        std::string_view tail = ui::VisibleText::tail(longText, style, width);
        // The tail must be a true suffix, shorter than the text, and measure at least the asked
        // width.
        EXPECT_TRUE(longText.ends_with(tail)) << width;
        EXPECT_LT(tail.size(), longText.size()) << width;
        EXPECT_GE(measurer.size(std::string(tail), style).width, width) << width;
    }
    const std::string mediumText = repeated("电话 13800138000 ", 100);
    // No suffix reaches a width of 1e9, so the whole text comes back.
    EXPECT_EQ(ui::VisibleText::tail(mediumText, style, 1e9), mediumText);
}

// A letter under 100,000 accents fills no width: what is taken of it stops at about mostBytes.
TEST(VisibleTextTest, ACharacterWithoutWidthIsTakenOnlySoFar) {
    ui::TextStyle style{ui::Font::systemFont(17), 0, 1};
    // One 'a' followed by 100,000 U+0301 marks of two bytes each: 200,001 bytes forming one
    // grapheme that never reaches 300 points.
    const std::string text = "a" + repeated("\u0301", 100000);
    std::string_view tail = ui::VisibleText::tail(text, style, 300);
    // lead is the counterpart of tail taken from the start, and it is held to the same bounds.
    std::string_view lead = ui::VisibleText::lead(text, style, 300);
    EXPECT_TRUE(text.ends_with(tail));
    EXPECT_TRUE(text.starts_with(lead));
    EXPECT_GE(tail.size(), ui::VisibleText::mostBytes);
    EXPECT_LE(tail.size(), 2 * ui::VisibleText::mostBytes);
    EXPECT_GE(lead.size(), ui::VisibleText::mostBytes);
    EXPECT_LE(lead.size(), 2 * ui::VisibleText::mostBytes);
}

TEST(VisibleTextTest, CountsGraphemesUpToALimit) {
    struct Case {
        std::string text;
        std::size_t limit;
        std::size_t expected;
    };
    // Three bytes forming one cluster.
    const std::string accented = "e\xCC\x81";      // e and a combining acute
    // Two four-byte code points forming one eight-byte cluster.
    const std::string thumb = "👍\xF0\x9F\x8F\xBD"; // with a skin tone
    // The count expected is the smaller of the grapheme count and the limit. For example, 300
    // accented e's with limit 7 give 7, and 'a' with 500 marks is one grapheme, so limit 3 gives
    // 1.
    const std::vector<Case> cases = {
        {"", 5, 0},
        {"abc", 5, 3},
        {"abc", 2, 2},
        {repeated(accented, 300), 1000, 300},
        {repeated(accented, 300), 7, 7},
        {repeated(thumb, 10000), 50, 50},
        {repeated(thumb, 10000), 100000, 10000},
        {"a" + repeated("\xCC\x81", 500), 3, 1},
    };
    for (const Case& c : cases) {
        // The message shows the byte count and the limit, not the text, since some texts run to
        // tens of thousands of bytes.
        EXPECT_EQ(ui::VisibleText::graphemesUpTo(c.text, c.limit), c.expected)
            << c.text.size() << " bytes, limit " << c.limit;
    }
}

} // namespace
