/*
 * Checks the publish menu sheet in three ways: its layout at two screen widths, the tag each
 * button reports to its delegate, and how a model relabels its entries. The layout test reaches
 * the sheet through the overlay that the Publish tab presents. It compares frames scaled by width
 * / 375. The other two tests place a bare sheet at the bottom of a 375-point window, so taps reach
 * it without any overlay. kEntries and entries() share one order, so index i pairs a button with
 * its expected caption, icon and tag.
 */
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "publish/QRVShareOrReleView.h"
#include "tests/publish/ReleaseOverlayFixture.h"
#include "tests/support/ScreenChecks.h"

namespace {

using publishtest::ReleaseOverlayFixture;
using testsupport::sameFrame;

// Expected caption, icon image name and tag of one entry, in the same order that entries() returns
// the buttons.
struct Entry {
    const char* title;
    const char* icon;
    int tag;
};

const std::vector<Entry> kEntries = {
    {"头条文章", "tab_release_article", 111}, {"我有发现", "tab_release_find", 112},
    {"店铺和去处", "tab_releasr_shop", 113},  {"我有好货", "tab_release_commodity", 114},
    {"提供服务", "tab_release_service", 115}, {"写说说", "tab_release_say", 116},
};

// The six entry buttons row by row: the first three fill the top row and the last three fill the
// row below.
std::vector<std::shared_ptr<QRVMineSmartBtn>> entries(QRVShareOrReleView& sheet) {
    return {sheet.recommendBtn(), sheet.discovererBtn(), sheet.storeBtn(),
            sheet.dearestBtn(),   sheet.serviceBtn(),    sheet.sayBtn()};
}

// Hears the sheet's taps.
class TagLog : public SharOrReleBtnsClickDelegate {
public:
    // Appends in tap order, so the expected vector also fixes the order in which the buttons were
    // tapped.
    void btnsClick(int tag) override { tags.push_back(tag); }
    std::vector<int> tags;
};

class PublishMenuSheetTest : public ReleaseOverlayFixture,
                             public testing::WithParamInterface<double> {};

TEST_P(PublishMenuSheetTest, SixEntriesInTwoRowsOverTheCloseButton) {
    const double width = GetParam();
    launchAt(width);
    // Scale factor: width 414 gives s = 1.104, so the 304-point sheet becomes about 335.6 points
    // tall.
    const double s = width / 375;
    const double height = 667 * s;
    auto sheet = openOverlay()->myViews();
    // The sheet sits flush with the bottom of the window and spans its full width.
    EXPECT_TRUE(sameFrame(frameInWindow(sheet), {0, height - 304 * s, width, 304 * s}));
    EXPECT_EQ(sheet->backgroundColor(), ui::Color::grey(232));
    EXPECT_TRUE(sameFrame(sheet->btnsView()->frame(), {0, 0, width, 243 * s}));
    EXPECT_EQ(sheet->btnsView()->backgroundColor(), ui::Color::white());
    EXPECT_TRUE(sameFrame(sheet->bottomView()->frame(), {0, 244 * s, width, 60 * s}))
        << "a grey line of one scaled point between the bands";
    // The close button is a 30-point square centred across the width, with its centre 30 scaled
    // points above the window bottom; at width 375 its frame is {172.5, 622, 30, 30}.
    EXPECT_TRUE(sameFrame(frameInWindow(sheet->closeBtn()),
                          {width / 2 - 15 * s, height - 30 * s - 15 * s, 30 * s, 30 * s}));
    EXPECT_EQ(sheet->closeBtn()->tag(), 117);
    // A radius of half the 30-point side makes the button round.
    EXPECT_DOUBLE_EQ(sheet->closeBtn()->cornerRadius(), 15 * s);
    EXPECT_EQ(sheet->closeBtn()->backgroundImageForState(ui::ControlStateNormal)->name(),
              "button_close");

    auto buttons = entries(*sheet);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(kEntries[i].title);
        EXPECT_EQ(buttons[i]->typeLab()->text(), kEntries[i].title);
        ASSERT_TRUE(buttons[i]->icoImg()->image());
        EXPECT_EQ(buttons[i]->icoImg()->image()->name(), kEntries[i].icon);
        EXPECT_EQ(buttons[i]->tag(), kEntries[i].tag);
        // i % 3 picks the column and i / 3 picks the row; for example, i = 4 lands at x = width /
        // 3, y = 104 * s, the middle cell of the second row.
        EXPECT_TRUE(sameFrame(buttons[i]->frame(),
                              {static_cast<double>(i % 3) * width / 3,
                               static_cast<double>(i / 3) * 104 * s, width / 3, 104 * s}));
    }
    // The name carries the integer width, so each parameter gets its own reference image.
    snapshot("publish-menu-" + std::to_string(static_cast<int>(width)));
}

INSTANTIATE_TEST_SUITE_P(Widths, PublishMenuSheetTest, testing::Values(375.0, 414.0));

class PublishMenuSheetAloneTest : public ReleaseOverlayFixture {
protected:
    void SetUp() override {
        ReleaseOverlayFixture::SetUp();
        launchAt(375);
        // The sheet is built on its own and added straight to the window, so its buttons take taps
        // with no overlay or tab routing involved.
        sheet = QRVShareOrReleView::create();
        sheet->setFrame({0, 667 - 304, 375, 304});
        window()->addSubview(sheet);
        settle(0);
    }
    std::shared_ptr<QRVShareOrReleView> sheet;
};

TEST_F(PublishMenuSheetAloneTest, EveryTapReportsItsTagAndNothingWithoutADelegate) {
    std::vector<std::shared_ptr<ui::Button>> all;
    for (const auto& button : entries(*sheet)) {
        all.push_back(button);
    }
    all.push_back(sheet->closeBtn());
    // This first round happens while no delegate is set; none of these taps may show up in the log
    // installed below.
    for (const auto& button : all) {
        tap(button);
    }
    auto log = std::make_shared<TagLog>();
    sheet->setDelegate(log);
    for (const auto& button : all) {
        tap(button);
    }
    // Exactly seven tags, from the second round only: the entries 111 to 116, then close at 117.
    EXPECT_EQ(log->tags, (std::vector<int>{111, 112, 113, 114, 115, 116, 117}));
    // Dropping the test's only strong reference frees the log, so the tap that follows runs with a
    // delegate that is already gone.
    log.reset();
    tap(sheet->closeBtn());
    EXPECT_FALSE(sheet->delegate()) << "the sheet does not keep its delegate";
}

TEST_F(PublishMenuSheetAloneTest, AModelRelabelsTheEntriesButNeverRetagsThem) {
    // Only two titles and two images are set; the test reads every other field as unset.
    QRVShareOrReleModel model;
    model.fist_title = "甲";
    model.second_title = "乙";
    model.fist_image = "tab_release_say";
    model.fifth_iamge = "tab_release_article";
    sheet->setModels(model);
    auto buttons = entries(*sheet);
    EXPECT_EQ(buttons[0]->typeLab()->text(), "甲");
    EXPECT_EQ(buttons[1]->typeLab()->text(), "乙");
    // Entry 2's title was left unset, and its caption ends up empty rather than keeping the
    // default text.
    EXPECT_EQ(buttons[2]->typeLab()->text(), "") << "an unset title clears the caption";
    EXPECT_EQ(buttons[0]->icoImg()->image()->name(), "tab_release_say");
    EXPECT_EQ(buttons[4]->icoImg()->image()->name(), "tab_release_article");
    EXPECT_FALSE(buttons[1]->icoImg()->image()) << "an unset name leaves no icon";
    EXPECT_EQ(sheet->models().fist_title, "甲");

    // The delegate is set after the model, so the tags below show that relabelling keeps each
    // button's tag tied to its position.
    auto log = std::make_shared<TagLog>();
    sheet->setDelegate(log);
    tap(buttons[0]);
    tap(buttons[2]);
    EXPECT_EQ(log->tags, (std::vector<int>{111, 113}));
}

} // namespace
