/*
 * Checks the two icon-and-title buttons' geometry, text style, pressed look and text swapping,
 * placing each one through the WidgetHost fixture and reading frames after layout. Sizes are
 * written for a 375-wide screen and scaled by k = width / 375, so at 414 the smart icon is 58 ×
 * 1.104 ≈ 64.03 points square. The smart button centres a title of its own text width under the
 * icon, while the mine button stretches the title across the whole button. Both keep their layout
 * when the icon image is missing or when the text changes.
 */
#include "platform/ui/layout/ConstraintMaker.h"
#include "platform/ui/views/Screen.h"
#include "shell/widgets/QRVMineSmartBtn.h"
#include "shell/widgets/QRVSmartBtn.h"
#include "tests/shell/WidgetHost.h"

namespace {

using testsupport::frameInWindow;
using testsupport::sameRect;

class IconButtonsTest : public testsupport::WidgetHost {};

// 375 gives k = 1 and 414 gives k = 1.104, so each loop checks both the unscaled and the scaled
// layout.
const double kWidths[] = {375, 414};

TEST_F(IconButtonsTest, SmartBtnPutsTheIconAboveACentredTitle) {
    for (double width : kWidths) {
        SCOPED_TRACE(width);
        useWidth(width);
        // At 414 the expected icon top in the window is 20 + 16 × 1.104 = 37.664.
        double k = width / 375;
        auto button = QRVSmartBtn::initWithTitle("打赏", "tab_text_reward");
        place(button, {10, 20, 100, 140});

        // The icon is centred across the button: in a 100-wide button at x = 10 with k = 1, its x
        // is 10 + (100 − 58) / 2 = 31.
        EXPECT_TRUE(sameRect(frameInWindow(*button->icoImg()),
                             {10 + (100 - 58 * k) / 2, 20 + 16 * k, 58 * k, 58 * k}));
        double textWidth = button->typeLab()->intrinsicContentSize().width;
        EXPECT_GT(textWidth, 0);
        EXPECT_TRUE(sameRect(frameInWindow(*button->typeLab()),
                             {10 + (100 - textWidth) / 2, 20 + 87 * k, textWidth, 140 - 97 * k}));
        EXPECT_EQ(button->typeLab()->font(), ui::Font::systemFont(13 * k));
        EXPECT_EQ(button->typeLab()->textColor(), ui::Color::grey(136));
        EXPECT_EQ(button->typeLab()->textAlignment(), ui::TextAlignment::Center);
        EXPECT_EQ(button->typeLab()->numberOfLines(), 1);
        ASSERT_TRUE(button->icoImg()->image());
        EXPECT_EQ(button->icoImg()->image()->name(), "tab_text_reward");
        EXPECT_EQ(button->icoImg()->contentMode(), ui::ContentMode::ScaleToFill);
    }
}

TEST_F(IconButtonsTest, MineSmartBtnSpreadsTheTitleAcrossTheButton) {
    for (double width : kWidths) {
        SCOPED_TRACE(width);
        useWidth(width);
        double k = width / 375;
        auto button = QRVMineSmartBtn::initWithTitle("我的钱包", "button_my");
        place(button, {0, 0, 90, 120});

        EXPECT_TRUE(
            sameRect(button->icoImg()->frame(), {(90 - 44 * k) / 2, 35 * k, 44 * k, 44 * k}));
        // The title frame is the full button width from x = 0, whatever the width of the text
        // itself.
        EXPECT_TRUE(sameRect(button->typeLab()->frame(), {0, 87 * k, 90, 120 - 87 * k}));
    }
}

// Without a height from the owner the button is as tall as its parts.
TEST_F(IconButtonsTest, HeightFollowsThePartsWhenTheOwnerGivesNone) {
    for (double width : kWidths) {
        SCOPED_TRACE(width);
        useWidth(width);
        double k = width / 375;
        auto smart = QRVSmartBtn::initWithTitle("推荐", "tab_text_recommend");
        auto mine = QRVMineSmartBtn::initWithTitle("收藏", "button_collection");
        auto holder = std::make_shared<ui::View>();
        place(holder, {0, 0, width, 400});
        holder->addSubview(smart);
        holder->addSubview(mine);
        // The holder fixes only left, top and width, so each button's height has to come from its
        // own vertical constraints on the icon and title.
        smart->makeConstraints([&](layout::ConstraintMaker& make) {
            make.left().top().equalTo(holder);
            make.width().equalTo(100);
        });
        mine->makeConstraints([&](layout::ConstraintMaker& make) {
            make.right().top().equalTo(holder);
            make.width().equalTo(100);
        });
        window->layoutIfNeeded();

        double smartTitle = smart->typeLab()->intrinsicContentSize().height;
        double mineTitle = mine->typeLab()->intrinsicContentSize().height;
        // The smart button's height is the 87k title top plus the 10k gap below the title plus the
        // title's natural height; at k = 1 with a title 16 high that gives 113.
        EXPECT_NEAR(smart->frame().height(), 97 * k + smartTitle, 1e-6);
        // The mine button has no gap under the title, so its height is 87k plus the title height.
        EXPECT_NEAR(mine->frame().height(), 87 * k + mineTitle, 1e-6);
    }
}

TEST_F(IconButtonsTest, MissingIconKeepsItsAreaAndTheTitleItsPlace) {
    auto known = QRVSmartBtn::initWithTitle("点赞", "tab_text_fabulous");
    // An image name with nothing behind it still yields a button; only the icon view's image stays
    // empty.
    auto unknown = QRVSmartBtn::initWithTitle("点赞", "no_such_image");
    place(known, {0, 0, 100, 140});
    place(unknown, {0, 200, 100, 140});

    EXPECT_FALSE(unknown->icoImg()->image());
    // The frames compare exactly, because the icon area is sized by constraints rather than by the
    // image.
    EXPECT_EQ(unknown->icoImg()->frame(), known->icoImg()->frame());
    EXPECT_EQ(unknown->typeLab()->frame(), known->typeLab()->frame());
}

// A long title overflows a smart button equally on both sides and is cut by a mine button.
TEST_F(IconButtonsTest, LongTitles) {
    const std::string title = "这是一个比按钮宽得多的标题文字";
    auto smart = QRVSmartBtn::initWithTitle(title, "tab_text_reward");
    auto mine = QRVMineSmartBtn::initWithTitle(title, "tab_text_reward");
    place(smart, {100, 0, 80, 140});
    place(mine, {100, 200, 80, 140});

    ui::Rect overflow = smart->typeLab()->frame();
    EXPECT_GT(overflow.width(), 80);
    // A centred frame wider than the button: with an 80-wide button and a 120-wide title, x is −20
    // and maxX is 100, so x equals −(maxX − 80).
    EXPECT_NEAR(overflow.x(), -(overflow.maxX() - 80), 1e-6);
    EXPECT_EQ(mine->typeLab()->frame().x(), 0);
    EXPECT_EQ(mine->typeLab()->frame().width(), 80);
    // The mine title is held to the button's 80 points, so its text layout reports the first line
    // as cut.
    EXPECT_TRUE(mine->typeLab()->textLayout().lines.at(0).truncated);
}

TEST_F(IconButtonsTest, PressedFaceIsTheRestingWhite) {
    std::vector<std::shared_ptr<ui::Button>> buttons = {
        QRVSmartBtn::initWithTitle("打赏", "tab_text_reward"),
        QRVMineSmartBtn::initWithTitle("打赏", "tab_text_reward"),
    };
    for (const auto& button : buttons) {
        SCOPED_TRACE(button->className());
        auto resting = button->currentBackgroundImage();
        ASSERT_TRUE(resting);
        // The resting background is a single white pixel, which is stretched over the button.
        EXPECT_EQ(resting->pixels().argb, std::vector<std::uint32_t>{0xffffffffu});
        button->setHighlighted(true);
        auto pressed = button->currentBackgroundImage();
        ASSERT_TRUE(pressed);
        // Highlighting shows an image with the same pixels as at rest, so a press changes nothing
        // visible.
        EXPECT_EQ(pressed->pixels().argb, resting->pixels().argb);
    }
}

TEST_F(IconButtonsTest, SetTypeLabTextSwapsIconAndTitleKeepingColourAndLayout) {
    auto button = QRVSmartBtn::initWithTitle("头条", "button_home");
    place(button, {0, 0, 120, 140});
    button->setTypeLabTitleColor(ui::Color::rgb(0, 200, 232));
    ui::Rect icon = button->icoImg()->frame();
    double titleTop = button->typeLab()->frame().y();

    // One call replaces both the title text and the icon, the icon by image name.
    button->setTypeLabText("我的好友们", "button_friends");
    window->layoutIfNeeded();

    EXPECT_EQ(button->typeLab()->text(), "我的好友们");
    ASSERT_TRUE(button->icoImg()->image());
    EXPECT_EQ(button->icoImg()->image()->name(), "button_friends");
    // A title colour set before the swap survives the new text.
    EXPECT_EQ(button->typeLab()->textColor(), ui::Color::rgb(0, 200, 232));
    EXPECT_EQ(button->icoImg()->frame(), icon);
    ui::Rect title = button->typeLab()->frame();
    EXPECT_EQ(title.y(), titleTop);
    // The title frame takes the new text's width and stays centred on the button's middle, 60 in a
    // 120-wide button.
    EXPECT_EQ(title.width(), button->typeLab()->intrinsicContentSize().width);
    EXPECT_NEAR(title.midX(), 60, 1e-6);
}

TEST_F(IconButtonsTest, BadgeIsOnlyStored) {
    auto button = QRVMineSmartBtn::initWithTitle("消息", "button_my");
    place(button, {0, 0, 90, 120});
    auto before = button->subviews();
    auto label = std::make_shared<ui::Label>();

    button->setBadgeNum("5");
    button->setBadgeLab(label);

    EXPECT_EQ(button->badgeNum(), "5");
    EXPECT_EQ(button->badgeLab(), label);
    // Setting a badge adds no subview and leaves the label unattached, so showing it is up to the
    // caller.
    EXPECT_EQ(button->subviews(), before);
    EXPECT_FALSE(label->superview());
}

} // namespace
