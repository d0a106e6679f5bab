/*
 * Tests the essential-information form, which lays out one text field per placeholder and a save
 * bar under the last, at two widths and five placeholder lists, then checks typing, saving, going
 * back, hint contrast and scrolling. Each test sizes the app with launchAt, fills the placeholder
 * list before pushOnHome so the fields exist once the form is shown, and then reads the form's
 * views. Sizes are given for a 375-point width and scale by s = width / 375.
 */
#include "platform/ui/controllers/NavigationBar.h"
#include "platform/ui/text/TextField.h"
#include "publish/QRVReleaseEssentialInforVC.h"
#include "tests/publish/ReleaseOverlayFixture.h"
#include "tests/support/Contrast.h"

#include <cmath>

namespace {

using publishtest::ReleaseOverlayFixture;

// Keeps only the direct subviews of the form's scroll view that are text fields, in subview order,
// so index i is expected to be the field for placeholder i.
std::vector<std::shared_ptr<ui::TextField>> fields(QRVReleaseEssentialInforVC& form) {
    std::vector<std::shared_ptr<ui::TextField>> found;
    for (const auto& view : form.myScView()->subviews()) {
        if (auto field = std::dynamic_pointer_cast<ui::TextField>(view)) {
            found.push_back(field);
        }
    }
    return found;
}

// One placeholder list plus the name used in the generated test name.
struct FormCase {
    const char* name;
    std::vector<std::string> placeholders;
};

class EssentialInforFormTest : public ReleaseOverlayFixture,
                               public testing::WithParamInterface<std::tuple<double, FormCase>> {};

// Every width is combined with every list, so the empty list checks that no field and no save bar
// appear.
TEST_P(EssentialInforFormTest, StacksOneFieldPerPlaceholderAndTheSaveBarUnderTheLast) {
    const auto& [width, c] = GetParam();
    launchAt(width);
    // At 414 wide, s is 1.104; at 375 it is exactly 1.
    const double s = width / 375;
    auto form = std::make_shared<QRVReleaseEssentialInforVC>();
    form->setPlaceholderArr(c.placeholders);
    pushOnHome(form);
    EXPECT_EQ(form->title(), "填写基本信息");
    EXPECT_EQ(form->myScView()->frame(), form->mainView()->bounds());
    EXPECT_EQ(form->myScView()->backgroundColor(), ui::Color::grey(238));
    EXPECT_FALSE(form->myScView()->showsVerticalScrollIndicator());

    auto shown = fields(*form);
    ASSERT_EQ(shown.size(), c.placeholders.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(c.placeholders[i]);
        EXPECT_EQ(shown[i]->placeholder(), c.placeholders[i]);
        EXPECT_EQ(shown[i]->text(), "");
        const ui::Rect frame = shown[i]->frame();
        // Fields are 48 tall with a 0.5 gap above each, so row i starts at 0.5 + 48.5 i; for i = 2
        // at 414 wide that is 97.5 × 1.104 = 107.64.
        EXPECT_NEAR(frame.y(), (0.5 + 48.5 * static_cast<double>(i)) * s, 0.01);
        EXPECT_NEAR(frame.height(), 48 * s, 0.01);
        EXPECT_EQ(frame.x(), 0);
        EXPECT_NEAR(frame.width(), width, 0.01);
        EXPECT_EQ(shown[i]->backgroundColor(), ui::Color::white());
        EXPECT_EQ(shown[i]->font(), ui::Font::systemFont(16 * s));
        EXPECT_EQ(shown[i]->textColor(), ui::Color::grey(85));
        EXPECT_NEAR(shown[i]->textRect().x(), 21 * s, 0.01);
    }
    auto bar = form->preservationToolBar();
    if (c.placeholders.empty()) {
        EXPECT_FALSE(bar->superview()) << "no fields, no save bar";
    } else {
        // The bar sits right after the last row: three fields at 375 wide put it at 48.5 × 3 =
        // 145.5.
        EXPECT_NEAR(bar->frame().y(), 48.5 * static_cast<double>(shown.size()) * s, 0.01);
        EXPECT_NEAR(bar->frame().height(), 64 * s, 0.01);
        EXPECT_NEAR(bar->frame().width(), width, 0.01);
        EXPECT_TRUE(bar->leftLab()->isHidden());
        EXPECT_TRUE(bar->leftBtn()->isHidden());
        EXPECT_FALSE(bar->rightBtn()->isHidden());
        EXPECT_EQ(bar->rightBtn()->titleForState(ui::ControlStateNormal), "保存");
    }
    // Only the six-field list is snapshotted, once per width.
    if (c.placeholders.size() == 6) {
        snapshot("publish-essential-" + std::to_string(static_cast<int>(width)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, EssentialInforFormTest,
    testing::Combine(testing::Values(375.0, 414.0),
                     testing::Values(FormCase{"none", {}}, FormCase{"one", {"标题"}},
                                     FormCase{"store", {"标题", "电话", "地址"}},
                                     FormCase{"service", {"标题", "价格", "单位", "数量", "电话"}},
                                     FormCase{"commodity",
                                              {"标题", "价格", "单位", "数量", "运费", "电话"}})),
    [](const auto& info) {
        // Gives names such as store375 and commodity414.
        return std::get<1>(info.param).name +
               std::to_string(static_cast<int>(std::get<0>(info.param)));
    });

class EssentialInforUseTest : public ReleaseOverlayFixture {};

// The third field is the phone field, yet it takes letters, Chinese and signs as typed.
TEST_F(EssentialInforUseTest, TakesAnyTextSavesNothingAndPopsBack) {
    launchAt(375);
    auto form = std::make_shared<QRVReleaseEssentialInforVC>();
    form->setPlaceholderArr({"标题", "价格", "电话"});
    pushOnHome(form);
    auto phone = fields(*form).at(2);
    tap(phone);
    ASSERT_TRUE(phone->isFirstResponder());
    phone->insertText("abc 一二三 +-");
    EXPECT_EQ(phone->text(), "abc 一二三 +-");

    auto nav = form->navigationController();
    tap(form->preservationToolBar()->rightBtn());
    EXPECT_EQ(nav->topViewController(), form) << "保存 leaves the form open";
    EXPECT_EQ(phone->text(), "abc 一二三 +-");

    // Placeholders set after the form is on screen build no new fields; the three from loading
    // stay.
    form->setPlaceholderArr({"x"});
    EXPECT_EQ(fields(*form).size(), 3u) << "a loaded form keeps its fields";

    // settle lets the pop animation finish before the navigation stack is read, leaving only the
    // home screen.
    form->leftClick();
    settle();
    EXPECT_NE(nav->topViewController(), form);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

// An empty field does not read as filled in: its hint is fainter than typed text, and far from it.
TEST_F(EssentialInforUseTest, AHintIsSetApartFromTypedText) {
    launchAt(320);
    auto form = std::make_shared<QRVReleaseEssentialInforVC>();
    form->setPlaceholderArr({"标题"});
    pushOnHome(form);
    // fieldInks draws the field with the sample text and returns the hint, typed-text and
    // background colors read from the window.
    const auto inks = testsupport::fieldInks(*window(), *fields(*form).at(0), "城市生活");
    EXPECT_GE(testsupport::contrastRatio(inks.placeholder, inks.text), 2);
    EXPECT_GT(testsupport::contrastRatio(inks.text, inks.ground),
              testsupport::contrastRatio(inks.placeholder, inks.ground));
}

TEST_F(EssentialInforUseTest, ALongFormScrollsToItsSaveBar) {
    launchAt(375);
    auto form = std::make_shared<QRVReleaseEssentialInforVC>();
    form->setPlaceholderArr(std::vector<std::string>(14, "标题"));
    pushOnHome(form);
    auto area = form->myScView();
    // 14 rows of 48.5 give 679, and the 64-point save bar brings the content to 743.
    const double content = 48.5 * 14 + 64;
    EXPECT_NEAR(area->contentSize().height, content, 0.01);
    EXPECT_GT(area->contentSize().height, area->bounds().height());
}

} // namespace
