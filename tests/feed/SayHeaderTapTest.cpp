/*
 * Checks what a bound say-post header reports to its delegate when tapped. A tap anywhere on the
 * card outside the icon buttons reports the bound post; the like button reports only its own tag,
 * and the other icons report nothing. The fixture binds a four-picture post, gives the like button
 * tag 3 and sets SayReports as the delegate before placing the header at the height hightWithModel
 * gives.
 */
#include "feed/QRVSayModel.h"
#include "feed/QRVTestSayView.h"
#include "tests/feed/SayReports.h"
#include "tests/feed/SayViewHost.h"

#include <vector>

namespace {

using Reports = feedtest::SayReports;

class SayHeaderTapTest : public feedtest::SayViewHost {
protected:
    void SetUp() override {
        SayViewHost::SetUp();
        model->setDetails_str("今天天气很好");
        model->setLikes_str("button_list_praise");
        model->setImageArr(
            std::vector<std::shared_ptr<ui::Image>>(4, ui::Image::named("picture_small_default")));
        header->setSayCellModel(model);
        // A tag of 3 lets the like test see that the reported tag is this button's own.
        header->likeBtn()->setTag(3);
        header->setDelegate(reports);
        place(header, QRVSayModel::hightWithModel(*model));
    }

    std::shared_ptr<QRVSayModel> model = std::make_shared<QRVSayModel>();
    std::shared_ptr<QRVTestSayView> header = QRVTestSayView::initWithReuseIdentifier("header");
    std::shared_ptr<Reports> reports = std::make_shared<Reports>();
};

TEST_F(SayHeaderTapTest, TapsAnywhereOnTheCardReportThePost) {
    struct Place {
        const char* name;
        std::function<void()> tap;
    };
    auto pictures = header->imagesView();
    auto buttons = header->labAndBtnsView();
    const std::vector<Place> places = {
        {"author header", [&] { tap(*header->titleView()); }},
        {"follow button", [&] { tap(*header->titleView()->followBtn()); }},
        {"text", [&] { tap(*header->detailsLab()); }},
        {"first picture", [&] { tap(*pictures->subviews().front()); }},
        {"last picture", [&] { tap(*pictures->subviews().back()); }},
        {"between pictures",
         [&] {
             // k(100.5) lies in the gap between the first picture, which ends at k(98), and the
             // second, which starts at k(103), so the tap lands on the grid and not on a picture.
             tapAt(*pictures, {k(100.5), k(50)});
         }},
        {"time", [&] { tap(*header->timesLab()); }},
        {"button row's free middle",
         [&] {
             tapAt(*buttons, {buttons->bounds().midX(), k(5)});
         }},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        reports->posts.clear();
        place.tap();
        ASSERT_EQ(reports->posts.size(), 1u);
        // The report must carry the same model object that was bound.
        EXPECT_EQ(reports->posts.front(), model);
        EXPECT_TRUE(reports->likeTags.empty());
    }
}

TEST_F(SayHeaderTapTest, TheLikeButtonReportsItselfAndTheOtherIconsNothing) {
    tap(*header->likeBtn());
    EXPECT_EQ(reports->likeTags, std::vector<int>{3});
    EXPECT_TRUE(reports->posts.empty());
    for (const auto& button : {header->deleteBtn(), header->commentBtn(), header->shareBtn()}) {
        tap(*button);
    }
    EXPECT_EQ(reports->likeTags.size(), 1u);
    EXPECT_TRUE(reports->posts.empty());
}

TEST_F(SayHeaderTapTest, WithoutADelegateTapsDoNothing) {
    // Drops the fixture's reference; the header is then expected to report no delegate, and the
    // taps must not crash.
    reports.reset();
    tap(*header->likeBtn());
    tap(*header->titleView());
    EXPECT_FALSE(header->delegate());
}

TEST_F(SayHeaderTapTest, AnUnboundHeaderReportsNoPost) {
    auto fresh = QRVTestSayView::initWithReuseIdentifier();
    fresh->setDelegate(reports);
    // Removes the bound header so the fresh one is placed in the window without it.
    header->removeFromSuperview();
    place(fresh, k(400));
    tap(*fresh->detailsLab());
    ASSERT_EQ(reports->posts.size(), 1u);
    EXPECT_FALSE(reports->posts.front());
}

} // namespace
