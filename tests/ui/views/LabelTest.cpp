#include "platform/ui/views/Label.h"

#include "platform/foundation/TextBreaks.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/views/Screen.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using ui::Font;
using ui::Label;

double lineHeight(Font font) {
    return ui::TextMeasurer::shared().lineHeight(font);
}

// Lengths are rounded up to the 2x screen's pixels.
double pixelCeil(double v) {
    return std::ceil(v * 2) / 2;
}

TEST(LabelTest, IntrinsicSizeFollowsLinesAndWrapping) {
    struct Case {
        const char* name;
        std::string text;
        Font font;
        int lines;
        double preferredWidth;
        double lineSpacing;
        int expectedLines;
        double maxWidth; // 0: the natural width of one line
    };
    const std::string cjk = "今天的城市生活丰富多彩欢迎来到这里"; // 17 ideographs
    const std::vector<Case> cases = {
        {"one line ignores the preferred width", cjk, Font::systemFont(17), 1, 100, 0, 1, 0},
        {"unlimited lines wrap", cjk, Font::systemFont(17), 0, 100, 0, 4, 100},
        {"line limit", cjk, Font::systemFont(17), 2, 100, 0, 2, 100},
        {"line spacing between lines", cjk, Font::systemFont(17), 0, 100, 5, 4, 100},
        {"fractional size", "城市生活", Font::systemFont(13.5), 1, 0, 0, 1, 0},
        {"bold", "城市生活", Font::boldSystemFont(13), 1, 0, 0, 1, 0},
        {"no width to wrap at", cjk, Font::systemFont(17), 0, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Label label;
        label.setText(c.text);
        label.setFont(c.font);
        label.setNumberOfLines(c.lines);
        label.setPreferredMaxLayoutWidth(c.preferredWidth);
        label.setLineSpacing(c.lineSpacing);
        foundation::Size size = label.intrinsicContentSize();
        double expectedHeight =
            c.expectedLines * lineHeight(c.font) + (c.expectedLines - 1) * c.lineSpacing;
        EXPECT_DOUBLE_EQ(size.height, pixelCeil(expectedHeight));
        double oneLine = ui::TextMeasurer::shared().size(c.text, {c.font}).width;
        if (c.maxWidth > 0) {
            EXPECT_LE(size.width, c.maxWidth);
            EXPECT_GT(size.width, c.maxWidth * 0.6);
        } else {
            EXPECT_DOUBLE_EQ(size.width, pixelCeil(oneLine));
        }
    }
}

// A label given its fitting size shows its whole text at every pixel scale, where rounding its
// lengths up to pixels leaves it less than a pixel more than its text's advance.
TEST(LabelTest, SizedToFitShowsItsWholeText) {
    struct Case {
        const char* name;
        std::string text;
        Font font;
        int lines;
        double preferredWidth;
    };
    Font italic = Font::systemFont(17);
    italic.italic = true;
    const std::vector<Case> cases = {
        {"an alert's cancel button", "OK", Font::boldSystemFont(17), 1, 0},
        {"open last letter", "OK", Font::systemFont(18), 1, 0},
        {"italic ideographs", "推送消息", italic, 1, 0},
        {"wrapped italic ideographs", "今天的城市生活丰富多彩欢迎来到这里", italic, 0, 100},
        {"wrapped italic latin", "the staff of a quick fox jumps off a cliff", italic, 5, 120},
    };
    for (double scale : {1.0, 2.0, 3.0}) {
        ui::Screen::main().setScale(scale);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " at scale " << scale);
            Label label;
            label.setText(c.text);
            label.setFont(c.font);
            label.setNumberOfLines(c.lines);
            label.setPreferredMaxLayoutWidth(c.preferredWidth);
            label.setFrame({{0, 0}, label.intrinsicContentSize()});
            const ui::TextLayout shown = label.textLayout();
            ASSERT_FALSE(shown.lines.empty());
            EXPECT_FALSE(shown.lines.back().truncated);
            EXPECT_EQ(shown.lines.back().start + shown.lines.back().length, c.text.size());
        }
    }
    ui::Screen::main().setScale(2);
}

// Text with no break opportunity, or one character of thousands of marks, is handed to the line
// breaking a few kilobytes at a time however long it is, so that a label lays it out in a time
// that grows with its length; the character is shown in pieces of maxClusterCodePoints code
// points, each on a line of its own, as a text view shows it.
TEST(LabelTest, TextWithoutBreaksIsLaidOutInPieces) {
    std::string marks = "a";
    while (marks.size() < 60 * 1024) {
        marks += "\u0301";
    }
    const std::pair<const char*, std::string> cases[] = {
        {"120 KB without a break", std::string(120 * 1024, 'a')},
        {"60 KB of marks on one letter", marks},
    };
    constexpr double width = 238;
    ui::TextMeasurer& measurer = ui::TextMeasurer::shared();
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        Label label;
        label.setNumberOfLines(0);
        label.setText(text);
        measurer.takeLongestPiece();
        label.setFrame({{0, 0}, label.sizeThatFits({width, 0})});
        const ui::TextLayout shown = label.textLayout();
        EXPECT_LE(measurer.takeLongestPiece(), 4096u);
        // The lines follow one another through the whole text, each within the width.
        std::size_t next = 0;
        for (const ui::TextLine& line : shown.lines) {
            ASSERT_EQ(line.start, next);
            next += line.length;
            EXPECT_LE(line.width, width);
            EXPECT_LE(foundation::utf16Length(line.text),
                      foundation::TextBreaks::maxClusterCodePoints);
        }
        EXPECT_EQ(next, text.size());
        EXPECT_FALSE(shown.lines.back().truncated);
    }
}

TEST(LabelTest, EmptyTextHasZeroSize) {
    Label label;
    label.setNumberOfLines(0);
    EXPECT_EQ(label.intrinsicContentSize(), (foundation::Size{0, 0}));
    EXPECT_EQ(label.sizeThatFits({100, 100}), (foundation::Size{0, 0}));
}

TEST(LabelTest, MultiLineWrapsAtCurrentWidthWithoutPreferredWidth) {
    Label label(foundation::Rect{0, 0, 120, 30});
    label.setNumberOfLines(0);
    label.setText("今天的城市生活丰富多彩欢迎来到这里");
    EXPECT_LE(label.intrinsicContentSize().width, 120);
    EXPECT_DOUBLE_EQ(label.intrinsicContentSize().height, pixelCeil(3 * lineHeight(label.font())));
    // sizeThatFits wraps at the width asked for.
    EXPECT_DOUBLE_EQ(label.sizeThatFits({60, 0}).height, pixelCeil(6 * lineHeight(label.font())));
}

TEST(LabelTest, CjkTextIsWiderInBold) {
    Label regular;
    Label bold;
    regular.setText("Hello 城市");
    bold.setText("Hello 城市");
    bold.setFont(Font::boldSystemFont(17));
    EXPECT_GT(bold.intrinsicContentSize().width, regular.intrinsicContentSize().width);
}

TEST(LabelTest, TextLayoutCentresVisibleLinesInTheBounds) {
    double h = lineHeight(Font::systemFont(17));
    Label label(foundation::Rect{0, 0, 100, 100});
    label.setText("城市");
    auto single = label.textLayout();
    ASSERT_EQ(single.lines.size(), 1u);
    EXPECT_NEAR(single.lines[0].top, (100 - h) / 2, 1e-9);

    // Unlimited lines in bounds tall enough for two: two lines, the second cut short.
    label.setFrame({0, 0, 100, 2 * h + 1});
    label.setNumberOfLines(0);
    label.setText("今天的城市生活丰富多彩欢迎来到这里");
    auto clipped = label.textLayout();
    ASSERT_EQ(clipped.lines.size(), 2u);
    EXPECT_TRUE(clipped.lines[1].truncated);
    EXPECT_NEAR(clipped.lines[0].top, 0.5, 1e-9);
}

} // namespace
