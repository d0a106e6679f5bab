/*
 * Tests for QRVSetUpOtherBtn, a settings row built in five forms: round image, value label,
 * switch, more-image and two-line. Each test builds a row through one factory, places it in the
 * WidgetHost window with placeRow, and compares frames in window coordinates against sizes scaled
 * by k = width / 375 for each width in kWidths. Other tests cover styling, subview order, tap and
 * switch events, the setters, and relayout after the row changes width or its labels are restyled.
 * Each width loop calls useWidth before it builds the row.
 */
#include "platform/render/Renderer.h"
#include "platform/ui/signals/SwitchValues.h"
#include "platform/ui/views/Screen.h"
#include "shell/widgets/QRVSetUpOtherBtn.h"
#include "tests/shell/WidgetHost.h"

#include <QImage>
#include <functional>
#include <optional>

namespace {

using testsupport::frameInWindow;
using testsupport::sameRect;

const double kWidths[] = {375, 414};
// The colour the switch's tint and on-tint are expected to have.
const ui::Color kAccent = ui::Color::rgb(0, 200, 232);

// Adds placeRow to WidgetHost so every row sits at x 0, y 100. That is why every expected window
// frame adds 100 to its y.
class SetUpOtherBtnTest : public testsupport::WidgetHost {
protected:
    // Places the row across the window at y = 100 and returns its height.
    double placeRow(const std::shared_ptr<QRVSetUpOtherBtn>& row, double height) {
        // Takes the screen's current width, so after useWidth(414) the row is 414 wide.
        place(row, {0, 100, ui::Screen::main().bounds().width(), height});
        return height;
    }
};

// A label's natural size, which a label only pinned at one edge takes.
ui::Size natural(const std::shared_ptr<ui::Label>& label) {
    // Expected title frames use this width, so a title label that stretched or shrank would fail
    // them.
    return label->intrinsicContentSize();
}

// At 414, with k = 1.104 and h = 77.28, the image is 55.2 square at x = 414 - 16.56 - 55.2 =
// 342.24 and y = 100 + (77.28 - 55.2) / 2 = 111.04, with corner radius 27.6.
TEST_F(SetUpOtherBtnTest, ImageFormPutsTheRoundImageAtTheRightEvenWithoutAPicture) {
    for (double width : kWidths) {
        SCOPED_TRACE(width);
        useWidth(width);
        double k = width / 375;
        // The settings list and the profile screen pass an empty name.
        auto row = QRVSetUpOtherBtn::initWithTitleAndImage("我的资料", "");
        double h = placeRow(row, 70 * k);

        ui::Size title = natural(row->titleLab());
        // In this form the title fills the row's full height, 18k from the left edge.
        EXPECT_TRUE(sameRect(frameInWindow(*row->titleLab()), {18 * k, 100, title.width, h}));
        EXPECT_TRUE(sameRect(frameInWindow(*row->meHeadImage()),
                             {width - 15 * k - 50 * k, 100 + (h - 50 * k) / 2, 50 * k, 50 * k}));
        EXPECT_DOUBLE_EQ(row->meHeadImage()->cornerRadius(), 25 * k);
        EXPECT_TRUE(row->meHeadImage()->clipsToBounds());
        // An empty name leaves the image unset, but the image view is still laid out at the right.
        EXPECT_FALSE(row->meHeadImage()->image());
    }
}

TEST_F(SetUpOtherBtnTest, ImageFormWithoutAnImageNameLeavesTheImageViewUnplaced) {
    // A missing name, unlike an empty one, adds the image view without placing it.
    auto row = QRVSetUpOtherBtn::initWithTitleAndImage("设置", std::nullopt);
    placeRow(row, 50);
    EXPECT_EQ(row->meHeadImage()->superview(), row);
    // This frame is in the row's own coordinates, so the zero rect means layout never set it.
    EXPECT_TRUE(sameRect(row->meHeadImage()->frame(), {0, 0, 0, 0}));
    EXPECT_TRUE(
        sameRect(frameInWindow(*row->titleLab()), {18, 100, natural(row->titleLab()).width, 50}));
}

// These numbers assume a 375-wide window, so k = 1: x = 375 - 15 - 50 = 310 and y = 100 + (70 -
// 50) / 2 = 110.
TEST_F(SetUpOtherBtnTest, ImageFormShowsANamedPictureInACircle) {
    auto row = QRVSetUpOtherBtn::initWithTitleAndImage("头像", "button_my");
    placeRow(row, 70);
    ASSERT_TRUE(row->meHeadImage()->image());
    EXPECT_EQ(row->meHeadImage()->image()->name(), "button_my");
    EXPECT_TRUE(sameRect(frameInWindow(*row->meHeadImage()), {310, 110, 50, 50}));
}

TEST_F(SetUpOtherBtnTest, ValueFormKeepsA47SpGapAndGrowsALongValueDownwards) {
    struct Case {
        const char* title;
        const char* value;
        bool wraps;
    };
    // The cases are an empty value, a short value that fits on one line, and a long address that
    // has to wrap.
    const Case cases[] = {
        {"数量", "", false},
        {"58.00元", "快递  5元    库存  3", false},
        {"地址", "某某市某某区某某街道幸福路一百二十八号阳光花园小区三号楼二单元五零一室", true},
    };
    for (double width : kWidths) {
        useWidth(width);
        double k = width / 375;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(width) + " " + c.title);
            auto row = QRVSetUpOtherBtn::initWithTitleAndLabStr(c.title, c.value);
            double h = placeRow(row, 78 * k);

            ui::Size title = natural(row->titleLab());
            ui::Rect titleFrame = frameInWindow(*row->titleLab());
            EXPECT_TRUE(sameRect(
                titleFrame, {17 * k, 100 + (h - title.height) / 2, title.width, title.height}));
            // The value takes the width the title leaves; its height is its text's there.
            double valueX = 17 * k + title.width + 47 * k;
            // For example, at 375 with a 30-wide title, valueX = 17 + 30 + 47 = 94 and the value
            // gets 375 - 19 - 94 = 262.
            double valueWidth = width - 19 * k - valueX;
            // The expected height is whatever the label reports for that width, so it grows as the
            // text takes more lines.
            double valueHeight = row->subLab()->sizeThatFits({valueWidth, 0}).height;
            EXPECT_TRUE(sameRect(frameInWindow(*row->subLab()),
                                 {valueX, titleFrame.y(), valueWidth, valueHeight}));
            // Whether the value wraps is read from its laid-out line count.
            EXPECT_EQ(row->subLab()->textLayout().lines.size() > 1, c.wraps);
        }
    }
}

TEST_F(SetUpOtherBtnTest, ValueFormRewrapsWhenTheRowChangesWidth) {
    auto row = QRVSetUpOtherBtn::initWithTitleAndLabStr(
        "地址", "某某市某某区某某街道幸福路一百二十八号阳光花园小区三号楼二单元五零一室");
    placeRow(row, 78);
    std::size_t wide = row->subLab()->textLayout().lines.size();
    // Narrowing the row to 250 must give the value more lines than it had at full width.
    row->setFrame({0, 100, 250, 78});
    // Runs layout now, so the new frame has taken effect before the line count is read.
    window->layoutIfNeeded();
    std::size_t narrow = row->subLab()->textLayout().lines.size();
    EXPECT_GT(narrow, wide);
    // The height check shows the label was resized for the new wrap, not only re-broken.
    EXPECT_DOUBLE_EQ(row->subLab()->frame().height(),
                     row->subLab()->sizeThatFits({row->subLab()->frame().width(), 0}).height);
}

// Gives its subviews its whole bounds when it lays out, as lists and bars place their rows.
class FillingView : public ui::View {
public:
    // bounds() has origin 0, 0, so each subview covers this view exactly in its own coordinates.
    void layoutSubviews() override {
        for (const auto& view : subviews()) {
            view->setFrame(bounds());
        }
    }
};

// The row is never placed directly and only gets its 300 width when its parent lays out. Its value
// must therefore wrap at that final width.
TEST_F(SetUpOtherBtnTest, ValueFormPlacedByItsParentWrapsAtItsFinalWidth) {
    auto parent = std::make_shared<FillingView>();
    auto row = QRVSetUpOtherBtn::initWithTitleAndLabStr(
        "地址", "某某市某某区某某街道幸福路一百二十八号阳光花园小区三号楼二单元五零一室");
    parent->addSubview(row);
    place(parent, {0, 100, 300, 78});

    auto value = row->subLab();
    EXPECT_GT(value->textLayout().lines.size(), 1u);
    EXPECT_DOUBLE_EQ(value->frame().height(),
                     value->sizeThatFits({value->frame().width(), 0}).height);
}

// At 375 the switch sits at x = 375 - 14 - 44 = 317 and y = 100 + (50 - 23) / 2 = 113.5.
TEST_F(SetUpOtherBtnTest, SwitchFormCentresA44By23SpSwitch14SpFromTheRight) {
    for (double width : kWidths) {
        SCOPED_TRACE(width);
        useWidth(width);
        double k = width / 375;
        auto row = QRVSetUpOtherBtn::initControlsWithTitle("推送");
        double h = placeRow(row, 50 * k);

        ui::Size title = natural(row->titleLab());
        EXPECT_TRUE(sameRect(frameInWindow(*row->titleLab()),
                             {17 * k, 100 + (h - title.height) / 2, title.width, title.height}));
        EXPECT_TRUE(sameRect(frameInWindow(*row->mySwitch()),
                             {width - 14 * k - 44 * k, 100 + (h - 23 * k) / 2, 44 * k, 23 * k}));
    }
}

// At 375 the image sits at x = 375 - 12 - 25 = 338 and y = 100 + (50 - 25) / 2 = 112.5, and the
// title spans the full height 15k in.
TEST_F(SetUpOtherBtnTest, MoreImageFormPutsA25SpImage12SpFromTheRight) {
    for (double width : kWidths) {
        SCOPED_TRACE(width);
        useWidth(width);
        double k = width / 375;
        auto row = QRVSetUpOtherBtn::initWithTitleAndMoreImage("已填写内容，点击修改",
                                                               "button_upload_more");
        double h = placeRow(row, 50 * k);

        EXPECT_TRUE(sameRect(frameInWindow(*row->titleLab()),
                             {15 * k, 100, natural(row->titleLab()).width, h}));
        EXPECT_TRUE(sameRect(frameInWindow(*row->moreImage()),
                             {width - 12 * k - 25 * k, 100 + (h - 25 * k) / 2, 25 * k, 25 * k}));
        ASSERT_TRUE(row->moreImage()->image());
        EXPECT_EQ(row->moreImage()->image()->name(), "button_upload_more");
        EXPECT_EQ(row->moreImage()->backgroundColor(), ui::Color::white());
    }
}

TEST_F(SetUpOtherBtnTest, TwoLineFormPutsTheContentUnderTheTitleAcrossTheRow) {
    for (double width : kWidths) {
        SCOPED_TRACE(width);
        useWidth(width);
        double k = width / 375;
        auto row = QRVSetUpOtherBtn::initWithTopTitleStr(
            "推荐到首页", "在首页随机出现您的内容 每日约增加5000+阅读量");
        placeRow(row, 86 * k);

        ui::Size title = natural(row->titleLab());
        // This leaves a 17k margin on each side. At 414 the content is 414 - 37.536 = 376.464
        // wide.
        double contentWidth = width - 34 * k;
        double contentHeight = row->subLab()->sizeThatFits({contentWidth, 0}).height;
        // The title sits 29k below the row's top, and the content starts 5k under the title's
        // bottom.
        EXPECT_TRUE(sameRect(frameInWindow(*row->titleLab()),
                             {17 * k, 100 + 29 * k, title.width, title.height}));
        EXPECT_TRUE(
            sameRect(frameInWindow(*row->subLab()),
                     {17 * k, 100 + 29 * k + title.height + 5 * k, contentWidth, contentHeight}));
        EXPECT_EQ(row->subLab()->textAlignment(), ui::TextAlignment::Right);
    }
}

TEST_F(SetUpOtherBtnTest, EveryFormBuildsItsOwnLabelsAndParts) {
    using Make = std::function<std::shared_ptr<QRVSetUpOtherBtn>()>;
    struct Case {
        const char* form;
        Make make;
        const char* title;
        // The grey level of the title's text: 136 for the more-image form and 85 for the others.
        int titleGrey;
        // The part at the right, or the content label, added after the title.
        std::function<std::shared_ptr<ui::View>(QRVSetUpOtherBtn&)> second;
    };
    const Case cases[] = {
        {"image", [] { return QRVSetUpOtherBtn::initWithTitleAndImage("我的资料", ""); },
         "我的资料", 85,
         [](QRVSetUpOtherBtn& r) -> std::shared_ptr<ui::View> { return r.meHeadImage(); }},
        {"value", [] { return QRVSetUpOtherBtn::initWithTitleAndLabStr("版本", "1.0"); }, "版本",
         85, [](QRVSetUpOtherBtn& r) -> std::shared_ptr<ui::View> { return r.subLab(); }},
        {"switch", [] { return QRVSetUpOtherBtn::initControlsWithTitle("推送"); }, "推送", 85,
         [](QRVSetUpOtherBtn& r) -> std::shared_ptr<ui::View> { return r.mySwitch(); }},
        {"more",
         [] {
             return QRVSetUpOtherBtn::initWithTitleAndMoreImage("内容已填写 点击修改",
                                                                "button_upload_more");
         },
         "内容已填写 点击修改", 136,
         [](QRVSetUpOtherBtn& r) -> std::shared_ptr<ui::View> { return r.moreImage(); }},
        {"two lines",
         [] { return QRVSetUpOtherBtn::initWithTopTitleStr("奖励分享的朋友", "鼓励用户分享"); },
         "奖励分享的朋友", 85,
         [](QRVSetUpOtherBtn& r) -> std::shared_ptr<ui::View> { return r.subLab(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        auto row = c.make();
        EXPECT_EQ(row->backgroundColor(), ui::Color::white());
        EXPECT_FALSE(row->adjustsImageWhenHighlighted());
        EXPECT_EQ(row->buttonType(), ui::ButtonType::Custom);
        EXPECT_EQ(row->titleLab()->text(), c.title);
        EXPECT_EQ(row->titleLab()->textColor(), ui::Color::grey(c.titleGrey));
        // This is the unscaled 15 point size, since no width is set in this test.
        EXPECT_DOUBLE_EQ(row->titleLab()->font().pointSize, 15);
        const std::vector<std::shared_ptr<ui::View>> order = {row->titleLab(), c.second(*row)};
        // The row is expected to hold exactly these two subviews, in this order, in every form.
        EXPECT_EQ(row->subviews(), order);
    }
}

TEST_F(SetUpOtherBtnTest, ValueAndContentLabelsAreSmallGreyRightAlignedAndScaled) {
    for (double width : kWidths) {
        SCOPED_TRACE(width);
        useWidth(width);
        double k = width / 375;
        // Both forms that have a value or content label must style it the same way.
        for (const auto& row :
             {QRVSetUpOtherBtn::initWithTitleAndLabStr("手机号", "12345678901"),
              QRVSetUpOtherBtn::initWithTopTitleStr("推荐到首页", "12345678901")}) {
            EXPECT_DOUBLE_EQ(row->titleLab()->font().pointSize, 15 * k);
            EXPECT_EQ(row->subLab()->text(), "12345678901");
            EXPECT_DOUBLE_EQ(row->subLab()->font().pointSize, 13 * k);
            EXPECT_EQ(row->subLab()->textColor(), ui::Color::grey(136));
            EXPECT_EQ(row->subLab()->textAlignment(), ui::TextAlignment::Right);
            // The value form's wrapping tests run with the line count left at 0.
            EXPECT_EQ(row->subLab()->numberOfLines(), 0);
        }
    }
}

TEST_F(SetUpOtherBtnTest, OwnerActionRunsOnTapAndAPlainRowShowsNoHighlight) {
    auto row = QRVSetUpOtherBtn::initWithTitleAndLabStr("清理缓存", "");
    placeRow(row, 50);
    render::Renderer renderer;
    // The idle render at scale 1 is the reference. A highlighted row that renders the same shows
    // that no highlight is drawn.
    QImage idle = renderer.render(*window, 1);
    row->setHighlighted(true);
    EXPECT_EQ(renderer.render(*window, 1), idle);
    row->setHighlighted(false);

    // A tap with no target must leave the rendering as it was and end unhighlighted.
    tap(row);
    EXPECT_EQ(renderer.render(*window, 1), idle);
    EXPECT_FALSE(row->isHighlighted());

    int taps = 0;
    row->addTarget([&](ui::Control&) { ++taps; }, ui::ControlEventTouchUpInside);
    tap(row);
    EXPECT_EQ(taps, 1);
}

TEST_F(SetUpOtherBtnTest, TheSwitchStartsOnAndReportsOnlyTheUsersToggles) {
    auto row = QRVSetUpOtherBtn::initControlsWithTitle("推送");
    placeRow(row, 50);
    auto toggle = row->mySwitch();
    // A new switch starts on, so the first tap below turns it off.
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(toggle->tintColor(), kAccent);
    EXPECT_EQ(toggle->onTintColor(), kAccent);

    // Nobody listening: the tap flips the switch and nothing else.
    tap(toggle);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(row->titleLab()->text(), "推送");

    int rowTaps = 0;
    std::vector<bool> changes;
    std::vector<bool> values;
    row->addTarget([&](ui::Control&) { ++rowTaps; }, ui::ControlEventTouchUpInside);
    toggle->addTarget(
        [&](ui::Control& sender) { changes.push_back(static_cast<ui::Switch&>(sender).isOn()); },
        ui::ControlEventValueChanged);
    auto subscription =
        reactive::switchValues(toggle).subscribe([&](bool on) { values.push_back(on); });

    tap(toggle);
    tap(toggle);
    toggle->setOn(true, false);
    // The programmatic setOn below reaches neither listener; only the two user taps are reported.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    // The first false is the value at subscription time; the two taps then add true and false.
    EXPECT_EQ(values, (std::vector<bool>{false, true, false}));
    // The switch takes its taps; the row's action is not run.
    EXPECT_EQ(rowTaps, 0);
    // Ends the subscription so its callback, which captures locals by reference, does not outlive
    // them.
    subscription.dispose();
}

TEST_F(SetUpOtherBtnTest, SettersOnlyReplaceTheStoredViews) {
    auto row = QRVSetUpOtherBtn::initWithTitleAndLabStr("地址", "用户地址");
    placeRow(row, 78);
    auto oldTitle = row->titleLab();
    auto oldValue = row->subLab();
    ui::Rect oldValueFrame = oldValue->frame();
    auto title = std::make_shared<ui::Label>();
    auto value = std::make_shared<ui::Label>();
    auto image = std::make_shared<ui::ImageView>();
    auto toggle = std::make_shared<ui::Switch>();
    // Each setter only swaps the stored pointer; none of them adds a view or removes the old one.
    row->setTitleLab(title);
    row->setSubLab(value);
    row->setMoreImage(image);
    row->setMySwitch(toggle);
    window->layoutIfNeeded();

    EXPECT_EQ(row->titleLab(), title);
    EXPECT_EQ(row->subLab(), value);
    EXPECT_EQ(row->moreImage(), image);
    EXPECT_EQ(row->mySwitch(), toggle);
    // The new switch keeps its own off state; the setter does not turn it on as the factory does.
    EXPECT_FALSE(toggle->isOn());
    const std::vector<std::shared_ptr<ui::View>> kept = {oldTitle, oldValue};
    EXPECT_EQ(row->subviews(), kept);
    EXPECT_FALSE(title->superview());
    // The old value label keeps the frame it had before the swap, even after another layout pass.
    EXPECT_TRUE(sameRect(oldValue->frame(), oldValueFrame));
}

TEST_F(SetUpOtherBtnTest, OwnersRestyleTheLabelsAndTheLayoutFollows) {
    // As the order form's total row: a bigger money-coloured title, the value hidden.
    auto row = QRVSetUpOtherBtn::initWithTitleAndLabStr("共计  10.00元", "");
    placeRow(row, 78);
    // Changing the title's font changes its natural size, and the next layout must recentre it at
    // that new height.
    row->titleLab()->setFont(ui::Font::systemFont(20));
    row->titleLab()->setTextColor(ui::Color::rgb(187, 174, 128));
    row->subLab()->setHidden(true);
    window->layoutIfNeeded();
    ui::Size title = natural(row->titleLab());
    EXPECT_TRUE(sameRect(frameInWindow(*row->titleLab()),
                         {17, 100 + (78 - title.height) / 2, title.width, title.height}));
}

} // namespace
