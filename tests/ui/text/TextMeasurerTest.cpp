/*
 * Checks the shared TextMeasurer on measured widths, line heights, wrapping, truncation with an
 * ellipsis, alignment and the source ranges of laid-out lines. The `style` helper builds the
 * TextStyle each test passes to `size` or `layout`. Every test uses the one shared measurer, so
 * what one call measures and keeps can serve later calls. The advance test depends on this when it
 * repeats each measurement.
 */
#include "platform/ui/text/TextMeasurer.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <random>

namespace {

using ui::Font;
using ui::TextAlignment;
using ui::TextMeasurer;
using ui::TextStyle;

// Sets only the font, width and line limit. In these tests a width of 0 lays text out on one line
// per paragraph, and a limit of 0 lets text wrap to any number of lines.
TextStyle style(double maxWidth, int lines = 0, Font font = Font::systemFont(17)) {
    TextStyle s;
    s.font = font;
    s.maxWidth = maxWidth;
    s.numberOfLines = lines;
    return s;
}

TEST(TextMeasurerTest, UsesTheCjkFontAtOnePointPerUnit) {
    TextMeasurer& m = TextMeasurer::shared();
    // The width and height checks below assume this family is the one resolved.
    EXPECT_EQ(m.resolvedFamily(), "Noto Sans CJK SC");
    // CJK ideographs are one em wide.
    EXPECT_NEAR(m.size("城市生活", style(0)).width, 4 * 17, 0.5);
    // Line height is linear in point size, so a 20-point line is exactly twice as tall as a
    // 10-point one.
    EXPECT_NEAR(m.lineHeight(Font::systemFont(20)), m.lineHeight(Font::systemFont(10)) * 2, 0.01);
}

TEST(TextMeasurerTest, WidthGrowsWithWeightSizeAndKern) {
    TextMeasurer& m = TextMeasurer::shared();
    const std::string text = "Hello World";
    double regular = m.size(text, style(0)).width;
    EXPECT_GT(m.size(text, style(0, 0, Font::boldSystemFont(17))).width, regular);
    double at15 = m.size(text, style(0, 0, Font::systemFont(15))).width;
    // Fractional sizes must land strictly between their neighbours, so 15 < 15.5 < 16. This would
    // fail if sizes were rounded to whole points.
    double at15half = m.size(text, style(0, 0, Font::systemFont(15.5))).width;
    double at16 = m.size(text, style(0, 0, Font::systemFont(16))).width;
    EXPECT_LT(at15, at15half);
    EXPECT_LT(at15half, at16);
    TextStyle kerned = style(0);
    kerned.kern = 2;
    // Kern adds 2 points after each character. `text.size()` counts bytes, which equals characters
    // only because this text is ASCII, so "Hello World" gains 11 × 2 = 22 points.
    EXPECT_NEAR(m.size(text, kerned).width, regular + 2 * text.size(), 0.5);
}

// Widths put together from characters and runs kept per font are the widths of the whole text
// laid out, wherever Chinese meets Latin, digits, emoji, marks and selectors.
TEST(TextMeasurerTest, AdvanceIsTheWidthOfTheWholeText) {
    TextMeasurer& m = TextMeasurer::shared();
    Font bold = Font::boldSystemFont(17);
    Font italic = Font::systemFont(24.5);
    italic.italic = true;
    Font mono{13, ui::FontWeight::Medium, ui::FontFamily::Monospace};
    // The fonts are upright, bold, italic at a fractional 24.5 points, and a medium monospace, so
    // the sum is checked across styles and families.
    for (const Font& font : {Font::systemFont(17), bold, italic, mono}) {
        for (const std::string text :
             {"城", "第12段：", "城市 life.", "AVAWAY城市To", "咖啡☕️好",
              "👨‍👩‍👧城市🇨🇳", "か\u3099き", "城\uFE00市", "。「城」，",
              "coffee", "Ｗｉｆｉ城", "〰️好〽️", "", " 城 "}) {
            SCOPED_TRACE(text);
            // Exact equality, not near: the width summed from kept pieces must be the very value
            // the whole-text layout gives.
            EXPECT_DOUBLE_EQ(m.advance(text, font), m.size(text, {font}).width) << font.pointSize;
            // Measured again from what was kept.
            EXPECT_DOUBLE_EQ(m.advance(text, font), m.size(text, {font}).width) << font.pointSize;
        }
    }
}

// Slanting moves the ink, not the advances: an italic text is as wide as the upright one, one
// character or many (a web page measures its Chinese text a character at a time).
TEST(TextMeasurerTest, ItalicTextIsAsWideAsUpright) {
    TextMeasurer& m = TextMeasurer::shared();
    for (const std::string text : {"城", "城市生活", "city life", "f", "城市 life."}) {
        SCOPED_TRACE(text);
        for (double size : {12.0, 17.0, 40.0}) {
            Font italic = Font::systemFont(size);
            italic.italic = true;
            const ui::TextLayout slanted = m.layout(text, style(0, 0, italic));
            const double upright = m.size(text, style(0, 0, Font::systemFont(size))).width;
            EXPECT_NEAR(slanted.size.width, upright, 1e-6) << size;
            // A width of 0 keeps each of these texts on one line, so that line's width must match
            // the upright width too.
            ASSERT_EQ(slanted.lines.size(), 1u);
            EXPECT_NEAR(slanted.lines[0].width, upright, 1e-6) << size;
        }
    }
}

// What fits is decided by advances, as widths are measured: laid out at the width it measures, a
// text keeps its lines, whatever ink its last glyph puts past its advance (an open or slanted
// letter, italic ideographs).
TEST(TextMeasurerTest, TextLaidOutAtItsMeasuredWidthKeepsItsLines) {
    struct Case {
        const char* name;
        std::string text;
        Font font;
        double wrapAt; // 0: one line
    };
    auto slanted = [](Font font) {
        font.italic = true;
        return font;
    };
    const std::string cjk = "今天的城市生活丰富多彩欢迎来到这里"; // 17 ideographs
    const std::string latin = "the staff of a quick fox jumps off a cliff";
    const std::vector<Case> cases = {
        {"open last letter", "OK", Font::systemFont(17), 0},
        {"bold", "确定 OK", Font::boldSystemFont(18), 0},
        {"italic ideographs", "推送消息", slanted(Font::systemFont(17)), 0},
        {"italic latin", "staff", slanted(Font::systemFont(15)), 0},
        {"wrapped ideographs", cjk, Font::systemFont(17), 100},
        {"wrapped italic ideographs", cjk, slanted(Font::systemFont(17)), 100},
        {"wrapped italic latin", latin, slanted(Font::systemFont(17)), 90},
        {"wrapped bold italic latin", latin, slanted(Font::boldSystemFont(13)), 70},
    };
    TextMeasurer& m = TextMeasurer::shared();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This first layout gives the width the text measures at.
        const ui::TextLayout measured = m.layout(c.text, style(c.wrapAt, 0, c.font));
        // Laying out again at exactly that width must not push a last glyph onto another line or
        // cut it off.
        const ui::TextLayout laidOut = m.layout(c.text, style(measured.size.width, 0, c.font));
        EXPECT_EQ(laidOut.lines.size(), measured.lines.size());
        // Compares only up to the shorter count, so a mismatch in line count is reported above
        // without reading past either vector.
        for (std::size_t i = 0; i < std::min(laidOut.lines.size(), measured.lines.size()); ++i) {
            EXPECT_EQ(laidOut.lines[i].text, measured.lines[i].text) << i;
            EXPECT_FALSE(laidOut.lines[i].truncated) << i;
        }
    }
}

// A wrapped line is no wider than its width, where that has room for any one character, within
// Qt's rounding of widths: texts put together from pieces that kern, slant, join, carry marks or
// end in spaces, in each style.
TEST(TextMeasurerTest, WrappedLinesAreNoWiderThanTheirWidth) {
    const char* const pieces[] = {"城",  "市",   "，",   "。",      "OK",  "f",
                                  "fi ", "the ", "Wij ", "e\u0301", "😀",   "👍🏽",
                                  " ",   "T",    "y,",   "AV",      "1234"};
    Font italic = Font::systemFont(17);
    italic.italic = true;
    Font boldItalic = Font::boldSystemFont(17);
    boldItalic.italic = true;
    const Font fonts[] = {Font::systemFont(17), Font::boldSystemFont(17), italic, boldItalic};
    // A fixed seed makes the 2000 generated texts the same on every run.
    std::mt19937 next(1);
    for (int i = 0; i < 2000; ++i) {
        std::string text;
        // Each text has 1 to 12 pieces, drawn with repeats.
        for (std::size_t n = 1 + next() % 12; n > 0; --n) {
            text += pieces[next() % std::size(pieces)];
        }
        // Widths run from 42.5 to 141.5, and the half point keeps them off whole numbers.
        const double width = 42.5 + next() % 100;
        const Font& font = fonts[next() % std::size(fonts)];
        for (const ui::TextLine& line :
             TextMeasurer::shared().layout(text, style(width, 0, font)).lines) {
            // The 0.01 allowance covers rounding in the width sums; anything beyond it is a line
            // that overflows.
            EXPECT_LE(line.width, width + 0.01)
                << '"' << text << "\" at " << width << ": \"" << line.text << '"';
        }
    }
}

TEST(TextMeasurerTest, LinesCarryTheirSourceRangesAndBaselines) {
    const std::string text = "第一行\nsecond line\n\n末行";
    TextStyle s = style(0);
    s.lineSpacing = 3;
    auto layout = TextMeasurer::shared().layout(text, s);
    double lineHeight = TextMeasurer::shared().lineHeight(s.font);
    // The empty third line comes from the two newlines in a row.
    std::vector<std::string> expected = {"第一行", "second line", "", "末行"};
    ASSERT_EQ(layout.lines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ui::TextLine& line = layout.lines[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(line.text, expected[i]);
        // `start` and `length` are byte offsets into the UTF-8 source, since `substr` works on
        // bytes.
        EXPECT_EQ(text.substr(line.start, line.length), expected[i]);
        // Spacing goes only between lines. The third line starts at 2 × (lineHeight + 3), and the
        // total height adds 3 points three times, not four.
        EXPECT_DOUBLE_EQ(line.top, static_cast<double>(i) * (lineHeight + 3));
        EXPECT_GT(line.baseline, line.top);
        EXPECT_LT(line.baseline, line.top + lineHeight);
        EXPECT_FALSE(line.truncated);
    }
    EXPECT_DOUBLE_EQ(layout.size.height, 4 * lineHeight + 3 * 3);
}

TEST(TextMeasurerTest, WrapsAndTruncatesTheLastLineWithAnEllipsis) {
    struct Case {
        const char* name;
        std::string text;
        double maxWidth;
        int lines;
        std::size_t expectedLines;
        bool truncated;
    };
    const std::string cjk = "今天的城市生活丰富多彩欢迎来到这里"; // 17 ideographs
    const std::vector<Case> cases = {
        {"fits on one line", "城市", 100, 1, 1, false},
        {"one line cut", cjk, 100, 1, 1, true},
        {"wraps freely", cjk, 100, 0, 4, false},
        {"wraps to a limit", cjk, 100, 2, 2, true},
        {"limit not reached", cjk, 100, 9, 4, false},
        {"latin words wrap at spaces", "alpha beta gamma delta", 90, 0, 3, false},
        {"paragraph beyond the limit", "一\n二\n三", 0, 2, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto layout = TextMeasurer::shared().layout(c.text, style(c.maxWidth, c.lines));
        ASSERT_EQ(layout.lines.size(), c.expectedLines);
        // Only the last line may carry the ellipsis.
        const ui::TextLine& last = layout.lines.back();
        EXPECT_EQ(last.truncated, c.truncated);
        EXPECT_EQ(last.text.ends_with("…"), c.truncated);
        for (const ui::TextLine& line : layout.lines) {
            if (c.maxWidth > 0) {
                EXPECT_LE(line.width, c.maxWidth);
            }
            // What is shown of the source, before any ellipsis.
            std::string shown = c.text.substr(line.start, line.length);
            // A truncated line shows its source range plus the ellipsis; any other line shows
            // exactly its source range.
            EXPECT_EQ(line.truncated ? shown + "…" : shown, line.text);
        }
    }
}

TEST(TextMeasurerTest, AlignsLinesWithinTheWidth) {
    struct Case {
        TextAlignment alignment;
        double expectedX; // as a share of the free space
    };
    for (const Case& c : std::vector<Case>{
             {TextAlignment::Left, 0}, {TextAlignment::Center, 0.5}, {TextAlignment::Right, 1}}) {
        TextStyle s = style(200);
        s.alignment = c.alignment;
        auto layout = TextMeasurer::shared().layout("城市", s);
        ASSERT_EQ(layout.lines.size(), 1u);
        // `x` is the free space times the share. For example, if "城市" is 34 points wide, centring
        // in 200 gives x = 83.
        EXPECT_NEAR(layout.lines[0].x, (200 - layout.lines[0].width) * c.expectedX, 1e-9);
    }
}

TEST(TextMeasurerTest, EmptyTextHasNoLines) {
    auto layout = TextMeasurer::shared().layout("", style(100));
    EXPECT_TRUE(layout.lines.empty());
    // Empty text has a zero size, not one empty line's height.
    EXPECT_EQ(layout.size, (foundation::Size{0, 0}));
}

} // namespace
