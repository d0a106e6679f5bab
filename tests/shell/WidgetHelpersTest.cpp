/*
 * Tests two shell helpers. The first makes a one-pixel image from a colour and scales images to a
 * given pixel size. The second sets line and character spacing on labels, resizes them, and
 * measures the height of wrapped text. The image tests read pixels directly, or render a window at
 * scale 2 and sample it. The label tests build the same centred multi-line paragraph each time and
 * compare it with a copy left without spacing, or with line heights from the shared text measurer.
 */
#include "platform/render/Renderer.h"
#include "platform/ui/controllers/Application.h"
#include "platform/ui/text/TextMeasurer.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/Window.h"
#include "shell/widgets/UIImageColor.h"
#include "shell/widgets/UILabelChangeLine.h"

#include <QColor>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using ui::Color;

// Each colour must become a 1 x 1 image at scale 1 whose single word is alpha in the top byte,
// then red, green and blue. The colour channels are stored already multiplied by alpha, as the
// test name states. For example, opaque red is 0xffff0000.
TEST(UIImageColorTest, ImageWithColorIsOnePremultipliedPixel) {
    struct Case {
        Color color;
        std::uint32_t argb;
    };
    // The half-transparent cases check that the colour channels are scaled down with alpha rather
    // than stored at full value. Clear must give a word of all zeros.
    const Case cases[] = {
        {Color::rgb(255, 0, 0), 0xffff0000u}, {Color::rgb(0, 200, 232), 0xff00c8e8u},
        {Color::grey(255, 0.5), 0x80808080u}, {Color::rgb(0, 200, 232, 0.5), 0x80006474u},
        {Color::clear(), 0x00000000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argb);
        auto image = UIImageColor::imageWithColor(c.color);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->scale(), 1);
        EXPECT_EQ(image->size(), (ui::Size{1, 1}));
        EXPECT_EQ(image->pixels().argb, std::vector<std::uint32_t>{c.argb});
    }
}

// Stretched over a button, the one pixel covers all of it.
TEST(UIImageColorTest, HalfTransparentFaceCoversTheWholeButton) {
    // The application is reset before and after the test so that its status bar setting does not
    // carry over into other tests in the same process.
    ui::Application::shared().resetForTesting();
    ui::Application::shared().setStatusBarHidden(true);
    auto window = std::make_shared<ui::Window>(ui::Rect{0, 0, 40, 20});
    window->setBackgroundColor(Color::white());
    auto button = std::make_shared<ui::Button>();
    button->setFrame({0, 0, 40, 20});
    button->setBackgroundImage(UIImageColor::imageWithColor(Color::rgb(255, 0, 0, 0.5)),
                               ui::ControlStateNormal);
    window->addSubview(button);

    render::Renderer renderer;
    QImage image = renderer.render(*window, 2);
    // A 40 x 20 window at scale 2 renders as 80 x 40 pixels, so these points are the four corner
    // pixels and the centre. Half-transparent red over white gives 255 for red and about 0.5 × 255
    // ≈ 128 for green and blue. The trace packs each point into one number, so (79, 39) shows as
    // 7939.
    for (QPoint p : {QPoint(0, 0), QPoint(79, 0), QPoint(0, 39), QPoint(79, 39), QPoint(40, 20)}) {
        SCOPED_TRACE(p.x() * 100 + p.y());
        QColor pixel = image.pixelColor(p);
        EXPECT_EQ(pixel.red(), 255);
        EXPECT_NEAR(pixel.green(), 128, 2);
        EXPECT_NEAR(pixel.blue(), 128, 2);
    }
    ui::Application::shared().resetForTesting();
}

// An image of w x h pixels at scale 1, its left half `left` and its right half `right`.
std::shared_ptr<ui::Image> twoColours(int w, int h, std::uint32_t left, std::uint32_t right) {
    // Each row is split at w / 2 using integer division. With w of 2, column 0 is `left` and
    // column 1 is `right`. With w of 1, every pixel is `right`.
    auto pixels = std::make_shared<ui::Image::Pixels>();
    pixels->width = w;
    pixels->height = h;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            pixels->argb.push_back(x < w / 2 ? left : right);
        }
    }
    return std::make_shared<ui::Image>(pixels, 1);
}

// The target size is in pixels of a scale-1 image, even for the scale-2 named source. The corner
// pixels must match the source's corners whether the image is enlarged, squeezed out of proportion
// or shrunk. A null source still yields an image of the asked size, with zero words at its
// corners.
TEST(UIImageColorTest, ScaleToSizeDrawsTheWholeImageIntoTheSize) {
    constexpr std::uint32_t red = 0xffff0000u;
    constexpr std::uint32_t blue = 0xff0000ffu;
    struct Case {
        const char* name;
        std::shared_ptr<ui::Image> source;
        ui::Size size;
        int width;
        int height;
        std::uint32_t first; // top-left pixel
        std::uint32_t last;  // bottom-right pixel
    };
    auto named = ui::Image::named("button_home");
    ASSERT_TRUE(named);
    const Case cases[] = {
        {"wider and taller", twoColours(2, 1, red, blue), {8, 4}, 8, 4, red, blue},
        {"aspect ratio not kept", twoColours(4, 4, red, blue), {4, 1}, 4, 1, red, blue},
        {"smaller", twoColours(8, 2, red, blue), {2, 2}, 2, 2, red, blue},
        {"named at scale 2",
         named,
         {10, 30},
         10,
         30,
         named->pixels().argb.front(),
         named->pixels().argb.back()},
        {"no image", nullptr, {3, 3}, 3, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = UIImageColor::scaleToSize(c.source, c.size);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->scale(), 1);
        EXPECT_EQ(image->pixels().width, c.width);
        EXPECT_EQ(image->pixels().height, c.height);
        EXPECT_EQ(image->pixels().argb.front(), c.first);
        EXPECT_EQ(image->pixels().argb.back(), c.last);
    }
    // A zero or negative target dimension yields no image at all.
    EXPECT_FALSE(UIImageColor::scaleToSize(twoColours(2, 2, red, blue), {0, 5}));
    EXPECT_FALSE(UIImageColor::scaleToSize(twoColours(2, 2, red, blue), {5, -1}));
}

class UILabelChangeLineTest : public ::testing::Test {
protected:
    // A centred, coloured, multi-line label wrapping at 120 points.
    static std::shared_ptr<ui::Label> paragraph() {
        // The initial height of 10 is deliberately too small, so any resize made by the helpers
        // shows up in the frame.
        auto label = std::make_shared<ui::Label>(ui::Rect{10, 20, 120, 10});
        label->setNumberOfLines(0);
        label->setFont(ui::Font::systemFont(14));
        label->setTextColor(Color::rgb(187, 174, 128));
        label->setTextAlignment(ui::TextAlignment::Center);
        label->setText("这是一段很长的文字，需要分成好几行才能放得下");
        return label;
    }
};

// The spaced label must keep its origin and grow by 6 points for each gap between lines; three
// lines would add 12. Its font, colour, alignment and existing kern must all survive the change.
TEST_F(UILabelChangeLineTest, LineSpaceResizesTheLabelToTheSpacedText) {
    auto plain = paragraph();
    plain->sizeToFit();
    auto spaced = paragraph();
    spaced->setKern(1);

    UILabelChangeLine::changeLineSpaceForLabel(spaced, 6);

    std::size_t lines = spaced->textLayout().lines.size();
    ASSERT_GE(lines, 2u);
    EXPECT_EQ(spaced->frame().origin, (ui::Point{10, 20}));
    EXPECT_NEAR(spaced->frame().height(),
                plain->frame().height() + 6 * static_cast<double>(lines - 1), 0.5);
    EXPECT_EQ(spaced->lineSpacing(), 6);
    EXPECT_EQ(spaced->kern(), 1);
    EXPECT_EQ(spaced->font(), ui::Font::systemFont(14));
    EXPECT_EQ(spaced->textColor(), Color::rgb(187, 174, 128));
    EXPECT_EQ(spaced->textAlignment(), ui::TextAlignment::Center);
}

// Each label starts with line spacing 4 and kern 2. Changing one kind of spacing must leave the
// other kind as it was, and the combined call sets both.
TEST_F(UILabelChangeLineTest, EachOperationSetsItsSpacingAndKeepsTheOther) {
    struct Case {
        const char* name;
        std::function<void(const std::shared_ptr<ui::Label>&)> change;
        double lineSpacing;
        double kern;
    };
    const Case cases[] = {
        {"line", [](auto& l) { UILabelChangeLine::changeLineSpaceForLabel(l, 5); }, 5, 2},
        {"word", [](auto& l) { UILabelChangeLine::changeWordSpaceForLabel(l, 3); }, 4, 3},
        {"both", [](auto& l) { UILabelChangeLine::changeSpaceForLabel(l, 7, 1.5); }, 7, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto label = paragraph();
        label->setLineSpacing(4);
        label->setKern(2);
        c.change(label);
        EXPECT_EQ(label->lineSpacing(), c.lineSpacing);
        EXPECT_EQ(label->kern(), c.kern);
        EXPECT_EQ(label->textAlignment(), ui::TextAlignment::Center);
    }
}

// Three characters with kern 4 widen the label by 3 × 4 = 12. That is one kern for each character,
// the last one included.
TEST_F(UILabelChangeLineTest, WordSpaceWidensAOneLineLabel) {
    auto label = std::make_shared<ui::Label>();
    label->setText("待付款");
    label->sizeToFit();
    double before = label->frame().width();
    UILabelChangeLine::changeWordSpaceForLabel(label, 4);
    EXPECT_NEAR(label->frame().width(), before + 3 * 4, 0.5);
}

// Replacing the text afterwards keeps the spacing.
TEST_F(UILabelChangeLineTest, NewTextKeepsTheSpacing) {
    // Spacing set through the helper is expected to stay with the label after its text is
    // replaced. The resized label must end up taller than an unspaced copy holding the same text.
    auto label = paragraph();
    UILabelChangeLine::changeSpaceForLabel(label, 6, 2);
    label->setText("另一段同样需要分成好几行才能放得下的很长的文字");
    EXPECT_EQ(label->lineSpacing(), 6);
    EXPECT_EQ(label->kern(), 2);
    auto reference = paragraph();
    reference->setText(label->text());
    reference->sizeToFit();
    label->sizeToFit();
    EXPECT_GT(label->frame().height(), reference->frame().height());
}

// With no text the label keeps its origin and drops to zero size. The null call is there only to
// show it returns without crashing.
TEST_F(UILabelChangeLineTest, LabelWithoutTextShrinksToNothing) {
    auto label = std::make_shared<ui::Label>(ui::Rect{5, 5, 80, 30});
    UILabelChangeLine::changeLineSpaceForLabel(label, 5);
    EXPECT_EQ(label->frame(), (ui::Rect{5, 5, 0, 0}));
    UILabelChangeLine::changeLineSpaceForLabel(nullptr, 5);
}

// An empty string measures 0, and a single line ignores line spacing. A width of zero or less
// means no wrapping, so even the long text is one line.
TEST(HeightOfStringTest, MeasuresWithoutRounding) {
    const ui::Font font = ui::Font::systemFont(14);
    const std::string longText = "这是一段很长的文字，需要分成好几行才能放得下，还要再长一些";
    double line = ui::TextMeasurer::shared().lineHeight(font);
    struct Case {
        const char* name;
        std::string text;
        double width;
        double lineSpace;
        double expected;
    };
    const Case cases[] = {
        {"empty", "", 200, 5, 0},
        {"one line", "你好", 200, 0, line},
        {"one line, spaced", "你好", 200, 8, line},
        {"no wrapping width", longText, 0, 8, line},
        {"negative width", longText, -10, 8, line},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(UILabelChangeLine::heightOfString(c.text, font, c.width, c.lineSpace),
                         c.expected);
    }
    // The line height must be fractional, so any rounding inside the helper would break the exact
    // comparisons above.
    EXPECT_NE(std::floor(line), line);
}

// The line count comes from rounding the tight height divided by the line height. Extra line
// spacing adds 6 for each gap between lines; for example, three lines are 12 taller.
TEST(HeightOfStringTest, MoreLineSpaceIsTallerFromTwoLinesOn) {
    const ui::Font font = ui::Font::systemFont(14);
    const std::string text = "这是一段很长的文字，需要分成好几行才能放得下，还要再长一些";
    double tight = UILabelChangeLine::heightOfString(text, font, 100, 0);
    double loose = UILabelChangeLine::heightOfString(text, font, 100, 6);
    double line = ui::TextMeasurer::shared().lineHeight(font);
    auto lines = std::lround(tight / line);
    ASSERT_GE(lines, 2);
    EXPECT_NEAR(tight, static_cast<double>(lines) * line, 1e-9);
    EXPECT_NEAR(loose, tight + 6.0 * static_cast<double>(lines - 1), 1e-9);
}

} // namespace
