/*
 * Checks five commerce widgets one at a time, each placed full width in a fresh window, at screen
 * widths of 375 and 414 points. SetUp resizes the main screen, resets the application and builds
 * the window, and TearDown undoes all three, so each test starts from the same state whatever ran
 * before. Expected geometry is written in 375-point design units and scaled through s(). place()
 * and tap() drive layout and touches the way a running screen would. A small delegate recorder
 * captures the tags the four-button row reports.
 */
#include "commerce/QRVCommodityOrServiceView.h"
#include "commerce/QRVDetailsFourBtnView.h"
#include "commerce/QRVLabAndTextBtn.h"
#include "commerce/QRVNumAddOrReduceView.h"
#include "commerce/QRVPayBtn.h"
#include "platform/ui/controllers/Application.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"
#include "tests/support/Contrast.h"
#include "tests/support/ScreenChecks.h"

#include <gtest/gtest.h>

namespace {

// Placeholder title the commodity header shows after showPlaceholderItem, and the text the header
// tests compare against.
constexpr const char* kTitle = "商品或服务的名称，提供商品或服务统一的样式列表。";

// One widget at a time in a window as wide as the screen, at 375 and 414 points.
class CommerceWidgetsTest : public ::testing::TestWithParam<double> {
protected:
    void SetUp() override {
        // The current screen size is saved before anything changes it, so TearDown can put it back
        // for later tests.
        saved_ = ui::Screen::main().bounds().size;
        ui::Application::shared().resetForTesting();
        // Screen and window share the parameter width and a 667-point height, and every expected
        // frame below assumes the window spans the screen.
        ui::Screen::main().setSize({width(), 667});
        window = std::make_shared<ui::Window>(ui::Rect{0, 0, width(), 667});
    }
    void TearDown() override {
        // The window is released before the screen size is restored, so nothing laid out at the
        // test width outlives the test.
        window.reset();
        ui::Screen::main().setSize(saved_);
        ui::Application::shared().resetForTesting();
    }
    double width() const { return GetParam(); }
    // n points of the 375-point design at this width.
    double s(double n) const { return width() / 375 * n; }
    void place(const std::shared_ptr<ui::View>& view, double height) {
        // Every widget sits 100 points from the window top at full width. layoutIfNeeded runs at
        // once, so frames can be read without a run loop.
        view->setFrame({0, 100, width(), height});
        window->addSubview(view);
        window->layoutIfNeeded();
    }
    void tap(const std::shared_ptr<ui::View>& view, ui::Point inView) {
        // Converts the view-local point before sending it, so callers can give touch points
        // relative to the widget itself.
        ui::Point p = view->convertPointToView(inView, nullptr);
        // Each tap begins one time unit after the previous one and ends 0.05 later, so touch
        // timestamps keep rising across all taps in a test.
        window->sendTouch(p, ui::TouchPhase::Began, clock_ += 1);
        window->sendTouch(p, ui::TouchPhase::Ended, clock_ += 0.05);
        window->layoutIfNeeded();
    }

    std::shared_ptr<ui::Window> window;

private:
    ui::Size saved_;
    // Touch timestamp shared by every tap() of one test. It starts at zero with each fixture.
    double clock_ = 0;
};

TEST_P(CommerceWidgetsTest, TheCommodityHeaderPutsItsPictureColumnByAlignment) {
    struct Case {
        QRVCommodityOrServiceView::Alignment alignment;
        double pictureLeft;
    };
    // Standard puts the picture 59 design points in and Leading puts it 12 in. The title follows
    // the 73-point picture after a 13-point gap, so at 375 it starts at 145 or 98.
    for (const auto& c : {Case{QRVCommodityOrServiceView::Alignment::Standard, 59},
                          Case{QRVCommodityOrServiceView::Alignment::Leading, 12}}) {
        auto header = QRVCommodityOrServiceView::create(c.alignment);
        header->showPlaceholderItem();
        place(header, s(58));
        EXPECT_EQ(header->titleLab()->text(), kTitle);
        EXPECT_NEAR(header->titleLab()->lineSpacing(), s(7), 1e-6);
        EXPECT_TRUE(header->icoImageView()->image());
        EXPECT_FALSE(header->isUserInteractionEnabled());
        // The picture fills the header's full height of 58 design points.
        EXPECT_TRUE(testsupport::sameFrame(header->icoImageView()->frame(),
                                           {s(c.pictureLeft), 0, s(73), s(58)}));
        ui::Rect title = header->titleLab()->frame();
        EXPECT_NEAR(title.x(), s(c.pictureLeft + 73 + 13), 1e-6);
        // Whatever the alignment, the title ends 16 design points before the right edge.
        EXPECT_NEAR(title.maxX(), width() - s(16), 1e-6);
        EXPECT_NEAR(title.midY(), s(29), 1e-6);
        // A title taller than one and a half lines of its font shows that the placeholder text
        // wraps onto a second line.
        EXPECT_GT(title.height(), header->titleLab()->font().pointSize * 1.5) << "wraps";
        // Removed so that the next case's header is the only widget laid out.
        header->removeFromSuperview();
    }
}

TEST_P(CommerceWidgetsTest, AnEmptyHeaderKeepsItsColumnAndATallTitleOverflowsEvenly) {
    auto header = QRVCommodityOrServiceView::create(QRVCommodityOrServiceView::Alignment::Leading);
    place(header, s(58));
    // With no placeholder item the picture view has no image, yet it keeps its Leading frame.
    EXPECT_EQ(header->icoImageView()->image(), nullptr);
    EXPECT_TRUE(testsupport::sameFrame(header->icoImageView()->frame(), {s(12), 0, s(73), s(58)}));

    std::string longTitle;
    // Six copies of the title are far more than fits in a 20-point header.
    for (int i = 0; i < 6; ++i) {
        longTitle += kTitle;
    }
    header->titleLab()->setText(longTitle);
    header->setFrame({0, 100, width(), s(20)});
    window->layoutIfNeeded();
    ui::Rect title = header->titleLab()->frame();
    EXPECT_GT(title.height(), s(20));
    // The title rises above the header by as much as it hangs below it, so it stays vertically
    // centred while overflowing.
    EXPECT_NEAR(-title.y(), title.maxY() - s(20), 1e-6) << "as much above as below";
}

TEST_P(CommerceWidgetsTest, TheFormRowEndsItsFieldAtTheRightWhateverTheTitle) {
    struct Case {
        std::string title;
        std::string details;
    };
    // Cases are a short title, an empty title with an empty placeholder, and a long title. The
    // field must end 19 design points from the right in every case.
    for (const auto& c : {Case{"姓名", "用户姓名"}, Case{"", ""},
                          Case{"增加分享红包总金额增加分享红包", "填写总金额"}}) {
        auto row = QRVLabAndTextBtn::initWithTitle(c.title, c.details);
        place(row, s(48));
        EXPECT_TRUE(row->backgroundImageForState(ui::ControlStateNormal));
        EXPECT_EQ(row->titleLab()->text(), c.title);
        EXPECT_EQ(row->detailsTf()->placeholder(), c.details);
        ui::Rect title = row->titleLab()->frame();
        ui::Rect field = row->detailsTf()->frame();
        EXPECT_NEAR(title.x(), s(17), 1e-6);
        // The title is exactly as wide as its text needs, so the field's start moves with the
        // title's length.
        EXPECT_NEAR(title.width(), row->titleLab()->intrinsicContentSize().width, 1e-6)
            << "the title keeps its text: " << c.title;
        // The field begins 2 design points after the title. With the empty title that puts it 17 +
        // 2 = 19 design points in.
        EXPECT_NEAR(field.x(), title.maxX() + s(2), 1e-6);
        EXPECT_NEAR(field.maxX(), width() - s(19), 1e-6);
        EXPECT_NEAR(title.height(), s(48), 1e-6);
        EXPECT_NEAR(field.height(), s(48), 1e-6);
        row->removeFromSuperview();
    }
}

TEST_P(CommerceWidgetsTest, TheFieldTakesTypingAndTheRestOfTheRowDoesNothing) {
    auto row = QRVLabAndTextBtn::initWithTitle("电话", "用户电话号码");
    place(row, s(48));
    // x 20 lies inside the title, which starts at 17, and tapping there must not move focus into
    // the field.
    tap(row, {s(20), s(24)});
    EXPECT_FALSE(row->detailsTf()->isFirstResponder()) << "the title is no way into the field";
    ui::Rect field = row->detailsTf()->frame();
    tap(row, {field.midX(), field.midY()});
    // ASSERT, so the typing below is never checked against a field that did not take focus.
    ASSERT_TRUE(row->detailsTf()->isFirstResponder());
    row->detailsTf()->insertText("13912345678");
    EXPECT_EQ(row->detailsTf()->text(), "13912345678");
    EXPECT_EQ(row->detailsTf()->textAlignment(), ui::TextAlignment::Right);
    // Field text is right aligned in a 13-point design font, which is about 14.35 points at 414.
    EXPECT_EQ(row->detailsTf()->font().pointSize, s(13));
}

// A typed value is drawn in the forms' light grey, on white.
TEST_P(CommerceWidgetsTest, TheFormRowsValueIsDrawnInLightGrey) {
    auto row = QRVLabAndTextBtn::initWithTitle("电话", "用户电话号码");
    place(row, s(48));
    window->makeKeyAndVisible();
    // The ink reading is given the field's placeholder text, and the checks expect a white ground
    // and grey 204 ink.
    const auto inks = testsupport::fieldInks(*window, *row->detailsTf(), "用户电话号码");
    EXPECT_EQ(inks.ground, ui::Color::white());
    EXPECT_EQ(inks.text, ui::Color::grey(204));
}

TEST_P(CommerceWidgetsTest, ThePayRowPlacesItsCircleEvenWithoutAnImage) {
    struct Case {
        std::string icon;
        bool hasImage;
    };
    // One icon name resolves to an image and one does not, and the circle's frame must be the same
    // for both.
    for (const auto& c : {Case{"tab_share_wechat", true}, Case{"no_such_icon", false}}) {
        auto row = QRVPayBtn::initWithIcoStr(c.icon, "微信支付");
        place(row, s(86));
        EXPECT_EQ(row->backgroundColor(), ui::Color::white());
        EXPECT_EQ(row->icoImg()->image() != nullptr, c.hasImage) << c.icon;
        // A 58-point circle sits 17 in and 14 down, centred in the 86-point row (14 + 29 = 43).
        EXPECT_TRUE(testsupport::sameFrame(row->icoImg()->frame(), {s(17), s(14), s(58), s(58)}));
        // A corner radius of half the 58-point side makes the picture a circle.
        EXPECT_NEAR(row->icoImg()->cornerRadius(), s(29), 1e-6);
        ui::Rect title = row->titleLab()->frame();
        // The title begins 20 design points right of the circle: 17 + 58 + 20 = 95.
        EXPECT_NEAR(title.x(), s(17 + 58 + 20), 1e-6);
        EXPECT_NEAR(title.midY(), s(43), 1e-6);
        EXPECT_EQ(row->titleLab()->text(), "微信支付");
        EXPECT_EQ(row->titleLab()->textColor(), ui::Color::grey(136));
        row->removeFromSuperview();
    }
}

TEST_P(CommerceWidgetsTest, TheQuantityControlKeepsTheCountBorderItIsGiven) {
    // The promotion order gives a fixed border, the order form one that scales.
    struct Case {
        double border;
        double height;
    };
    // At 375 both borders are 0.5. At 414 the first stays 0.5 while the second becomes about
    // 0.552.
    for (const auto& c : {Case{0.5, s(65)}, Case{s(0.5), s(78)}}) {
        SCOPED_TRACE(c.border);
        auto control = QRVNumAddOrReduceView::create(c.border);
        place(control, c.height);
        auto count = control->numLab();
        // Exact comparison: the control must apply the border width it was created with,
        // unchanged.
        EXPECT_EQ(count->borderWidth(), c.border);
        EXPECT_EQ(count->borderColor(), ui::Color::grey(136));
        EXPECT_NEAR(count->cornerRadius(), count->frame().height() / 2, 1e-6) << "round ends";
        EXPECT_TRUE(count->clipsToBounds());
        EXPECT_EQ(count->text(), "1");
        EXPECT_EQ(count->textAlignment(), ui::TextAlignment::Center);
        // The increase button is the rightmost part, 16 design points from the edge.
        EXPECT_NEAR(control->addBtn()->frame().maxX(), width() - s(16), 1e-6);
        for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{
                 control->reduceBtn(), count, control->addBtn()}) {
            EXPECT_NEAR(part->frame().midY(), c.height / 2, 1e-6);
        }
        control->removeFromSuperview();
    }
}

// Records the tags of the buttons a row reports.
class TagRecorder : public FourBtnViewBtnClickDelegate {
public:
    // Each report appends the tapped button's tag, so the order of tags mirrors the order of taps.
    void fourBtnViewClickBtn(ui::Button& btn) override { tags.push_back(btn.tag()); }
    std::vector<int> tags;
};

TEST_P(CommerceWidgetsTest, TheFourButtonRowSharesItsWidthAndReportsTapsByPlace) {
    // Two image names for four titles: the last two buttons show no icon.
    auto row = QRVDetailsFourBtnView::initFourWithTitleArr({"逛逛", "打赏", "点赞", "推荐"},
                                                           {"tab_text_reward", "no_such_icon"});
    place(row, s(130));
    auto recorder = std::make_shared<TagRecorder>();
    row->setDelegate(recorder);
    ASSERT_EQ(row->btnArr().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& button = row->btnArr()[i];
        EXPECT_TRUE(
            testsupport::sameFrame(button->frame(), {i * width() / 4, 0, width() / 4, s(130)}));
        // Only the first button has an image: the second name does not resolve and the last two
        // have no name at all.
        EXPECT_EQ(button->icoImg()->image() != nullptr, i == 0);
        tap(row, {button->frame().midX(), button->frame().midY()});
    }
    // Tags 0 to 3 come back in tap order, one report per tap.
    EXPECT_EQ(recorder->tags, (std::vector<int>{0, 1, 2, 3}));

    recorder.reset();
    // After the recorder is released, a tap goes to the first column (width / 8 is its middle,
    // s(65) the middle of the 130-point row), and the row must then report a null delegate.
    tap(row, {width() / 8, s(65)});
    EXPECT_EQ(row->delegate(), nullptr) << "the row does not keep its delegate";
}

INSTANTIATE_TEST_SUITE_P(Widths, CommerceWidgetsTest, ::testing::Values(375.0, 414.0));

} // namespace
