/*
 * Tests ui::Button. Titles, colours and images are set per state and fall back to the normal
 * state's. The title label tracks the control state. The default title colour depends on
 * ButtonType, and subviews are made on first access. Layout places image and title as one centred
 * group that alignment and edge insets move. While highlighted, the image is dimmed unless one is
 * set for that state. ButtonLayoutTest gives each layout test a 200 x 50 button titled 城市 with a
 * 20 x 20 image.
 */
#include "platform/ui/views/Button.h"

#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"

#include <gtest/gtest.h>

namespace {

using foundation::Color;
using ui::Button;
using ui::ButtonType;
using ui::Image;

// Short names for the control-state bits, which combine with | as in Selected | Highlighted.
constexpr unsigned Normal = ui::ControlStateNormal;
constexpr unsigned Highlighted = ui::ControlStateHighlighted;
constexpr unsigned Selected = ui::ControlStateSelected;
constexpr unsigned Disabled = ui::ControlStateDisabled;

TEST(ButtonTest, StateValuesFallBackToNormal) {
    auto button = std::make_shared<Button>();
    auto normalImage = Image::withColor(Color::black());
    auto selectedImage = Image::withColor(Color::white());
    auto background = Image::withColor(Color::grey(128));
    // Highlighted gets a title but no colour, and Disabled a colour but no title, so each case
    // mixes set and fallen-back values.
    button->setTitle("普通", Normal);
    button->setTitle("按下", Highlighted);
    button->setTitle("选中", Selected);
    button->setTitleColor(Color::rgb(255, 0, 0), Normal);
    button->setTitleColor(Color::rgb(0, 0, 255), Disabled);
    button->setImage(normalImage, Normal);
    button->setImage(selectedImage, Selected);
    button->setBackgroundImage(background, Highlighted);

    struct Case {
        unsigned state;
        std::string title;
        Color color;
        std::shared_ptr<Image> image;
        std::shared_ptr<Image> background;
    };
    // Each case gives a state, then its expected title, colour, image and background. No
    // background is set for Normal, so every state but Highlighted falls back to nullptr.
    const std::vector<Case> cases = {
        {Normal, "普通", Color::rgb(255, 0, 0), normalImage, nullptr},
        {Highlighted, "按下", Color::rgb(255, 0, 0), normalImage, background},
        {Selected, "选中", Color::rgb(255, 0, 0), selectedImage, nullptr},
        {Disabled, "普通", Color::rgb(0, 0, 255), normalImage, nullptr},
        // A combined state not set falls back to normal, not to its parts.
        {Selected | Highlighted, "普通", Color::rgb(255, 0, 0), normalImage, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        EXPECT_EQ(button->titleForState(c.state), c.title);
        EXPECT_EQ(button->titleColorForState(c.state), c.color);
        EXPECT_EQ(button->imageForState(c.state), c.image);
        EXPECT_EQ(button->backgroundImageForState(c.state), c.background);
    }
}

TEST(ButtonTest, CurrentValuesFollowTheControlState) {
    auto button = std::make_shared<Button>();
    button->setTitle("关注", Normal);
    button->setTitle("已关注", Selected);
    auto label = button->titleLabel();
    EXPECT_EQ(label->superview(), button);
    EXPECT_EQ(label->text(), "关注");
    // Selecting changes the state, and the label's text follows with no layout call.
    button->setSelected(true);
    EXPECT_EQ(button->currentTitle(), "已关注");
    EXPECT_EQ(label->text(), "已关注");
    // Disabled is added to Selected. Selected | Disabled has no title of its own, so the label
    // falls back to the normal title.
    button->setEnabled(false);
    EXPECT_EQ(button->state(), Selected | Disabled);
    EXPECT_EQ(label->text(), "关注");
}

TEST(ButtonTest, DefaultTitleColourDependsOnType) {
    EXPECT_EQ(std::make_shared<Button>(ButtonType::Custom)->currentTitleColor(), Color::white());
    EXPECT_EQ(std::make_shared<Button>(ButtonType::System)->currentTitleColor(),
              Color::rgb(0, 122, 255));
}

TEST(ButtonTest, SubviewsAreCreatedOnFirstAccess) {
    auto button = std::make_shared<Button>();
    // A new button has no subviews. imageView() adds one and returns the same view on later calls,
    // so the count stays at 1.
    EXPECT_TRUE(button->subviews().empty());
    auto imageView = button->imageView();
    EXPECT_EQ(button->imageView(), imageView);
    EXPECT_EQ(imageView->superview(), button);
    EXPECT_EQ(button->subviews().size(), 1u);
}

class ButtonLayoutTest : public testing::Test {
protected:
    void SetUp() override {
        button->setFrame({0, 0, 200, 50});
        button->setTitle("城市", Normal);
        button->setImage(Image::withColor(Color::black(), {20, 20}), Normal);
        // Measured after the title is set, so tests can state positions in terms of the label's
        // own width.
        titleWidth = button->titleLabel()->intrinsicContentSize().width;
    }
    foundation::Rect imageFrame() { return button->imageView()->frame(); }
    foundation::Rect titleFrame() { return button->titleLabel()->frame(); }

    std::shared_ptr<Button> button = std::make_shared<Button>();
    double titleWidth = 0;
};

TEST_F(ButtonLayoutTest, ImageLeftOfTitleCentredAsAGroup) {
    button->layoutIfNeeded();
    // The group of image plus title, 20 + titleWidth wide, is centred in 200 points. The 20-point
    // image is centred vertically at (50 - 20) / 2 = 15, and the title starts at the image's right
    // edge, centred on y 25.
    EXPECT_DOUBLE_EQ(imageFrame().x(), (200 - 20 - titleWidth) / 2);
    EXPECT_DOUBLE_EQ(imageFrame().y(), 15);
    EXPECT_DOUBLE_EQ(titleFrame().x(), imageFrame().maxX());
    EXPECT_DOUBLE_EQ(titleFrame().midY(), 25);
}

TEST_F(ButtonLayoutTest, AlignmentAndInsetsMoveTheParts) {
    struct Case {
        const char* name;
        ui::ContentHorizontalAlignment alignment;
        foundation::EdgeInsets content;
        foundation::EdgeInsets image;
        foundation::EdgeInsets title;
        double imageX;
        double titleX; // relative to the image's right edge
    };
    using A = ui::ContentHorizontalAlignment;
    // The cases run in order on one button, and each sets all three insets, so no inset carries
    // over. Right case: a content right inset of 8 puts the group's right edge at 192. Centre
    // case: the group is centred as if without insets at (180 - titleWidth) / 2. The image then
    // moves right by half its left inset, 5 points, while the title stays, so the title starts 5
    // points left of the image's right edge.
    const std::vector<Case> cases = {
        {"left with content inset", A::Left, {0, 10, 0, 0}, {}, {}, 10, 0},
        {"left with title inset", A::Left, {}, {}, {0, 6, 0, 0}, 0, 6},
        {"right", A::Right, {0, 0, 0, 8}, {}, {}, 200 - 8 - 20 - titleWidth, 0},
        {"centred insets move by half",
         A::Center,
         {},
         {0, 10, 0, 0},
         {},
         (180 - titleWidth) / 2 + 5,
         -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button->setContentHorizontalAlignment(c.alignment);
        button->setContentEdgeInsets(c.content);
        button->setImageEdgeInsets(c.image);
        button->setTitleEdgeInsets(c.title);
        button->layoutIfNeeded();
        EXPECT_DOUBLE_EQ(imageFrame().x(), c.imageX);
        // titleX is measured from the image's right edge, so 0 means the title starts exactly
        // where the image ends.
        EXPECT_DOUBLE_EQ(titleFrame().x() - imageFrame().maxX(), c.titleX);
    }
}

TEST_F(ButtonLayoutTest, TitleIsCutToTheRoomLeft) {
    button->setFrame({0, 0, 60, 30});
    button->setTitle("城市生活服务", Normal);
    button->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(imageFrame().x(), 0);
    // At 60 points wide, the 20-point image leaves 40 for the title, which is cut to that width.
    // The group fills the frame, so it starts at 0.
    EXPECT_DOUBLE_EQ(titleFrame().width(), 40);
}

TEST_F(ButtonLayoutTest, IntrinsicSizeIsImageTitleAndContentInsets) {
    double titleHeight = button->titleLabel()->intrinsicContentSize().height;
    button->setContentEdgeInsets({4, 5, 6, 7});
    button->setTitleEdgeInsets({0, 30, 0, 0});
    // Width is 20 for the image, plus titleWidth, plus the 5 + 7 content insets; the 30-point
    // title inset is not counted. Height is the taller of image and title plus 4 + 6.
    EXPECT_EQ(button->intrinsicContentSize(),
              (foundation::Size{20 + titleWidth + 12, std::max(20.0, titleHeight) + 10}));
}

TEST(ButtonImageTest, HighlightDimsTheImageUnlessSetForTheState) {
    auto button = std::make_shared<Button>();
    auto image = Image::withColor(Color::rgb(240, 120, 60), {2, 2});
    button->setImage(image, Normal);
    button->setHighlighted(true);
    auto shown = button->imageView()->image();
    ASSERT_NE(shown, image);
    // With no highlighted image, highlighting shows a darker copy. rgb(240, 120, 60) becomes
    // 0xffa05028, rgb(160, 80, 40), two thirds of each channel. currentImage still returns the
    // normal image.
    EXPECT_EQ(shown->pixels().argb[0], 0xffa05028u);
    EXPECT_EQ(button->currentImage(), image);

    button->setAdjustsImageWhenHighlighted(false);
    // Toggling the highlight off and on shows the image again with dimming turned off, so the
    // original is shown.
    button->setHighlighted(false);
    button->setHighlighted(true);
    EXPECT_EQ(button->imageView()->image(), image);

    auto pressed = Image::withColor(Color::white());
    button->setAdjustsImageWhenHighlighted(true);
    // An image set for Highlighted is shown as is while highlighted, even with dimming on.
    // Clearing the highlight returns to the normal image.
    button->setImage(pressed, Highlighted);
    EXPECT_EQ(button->imageView()->image(), pressed);
    button->setHighlighted(false);
    EXPECT_EQ(button->imageView()->image(), image);
}

} // namespace
