#include "platform/ui/scroll/ScrollView.h"
#include "tests/web/WebHarness.h"

namespace {

using webtest::page;

// Five links 40 high at the top, then two sections 1000 high and an end, 2600 high in all.
const std::string kSections = R"(<body style="margin:0">
<a href="#second" style="display:block;height:40px">第二节</a>
<a href="#old" style="display:block;height:40px">旧锚</a>
<a href="#end" style="display:block;height:40px">结尾</a>
<a href="#nowhere" style="display:block;height:40px">没有</a>
<a href="/other" style="display:block;height:40px">别页</a>
<div style="height:300px"></div>
<div id="second" style="height:1000px">二</div>
<a name="old" style="display:block;height:0"></a>
<div style="height:1000px"></div>
<div id="end" style="height:100px">完</div>
</body>)";

class WebViewAnchorTest : public webtest::WebHarness {
protected:
    void SetUp() override {
        WebHarness::SetUp();
        server.setReply("/sections", page(kSections));
        server.setReply("/other", page(R"(<body style="margin:0"><p>别的页面</p></body>)"));
    }
    // A tap on the n-th link, counting from 0, where the page shows it now.
    void tapLink(int n) {
        auto document = webView->scrollView()->subviews().front();
        const auto at = document->convertPointToView({20, 40.0 * n + 20}, nullptr);
        window->sendTouch(at, ui::TouchPhase::Began, 1);
        window->sendTouch(at, ui::TouchPhase::Ended, 1.05);
        foundation::RunLoop::main().runUntilIdle();
    }
};

// Each anchor link scrolls the page so that its anchor is at the top, as far as the page goes;
// one to no anchor stays.
struct AnchorCase {
    const char* name;
    int link;
    double offset;
};
const AnchorCase kAnchorCases[] = {
    {"an id", 0, 500},
    {"an <a> name", 1, 1500},
    {"near the end, as far as the page goes", 2, 2600 - 400},
    {"no such anchor", 3, 0},
};

TEST_F(WebViewAnchorTest, AnAnchorLinkScrollsItsOwnPageToTheAnchor) {
    webView->setFrame({0, 0, 375, 400});
    load(server.url("/sections"));
    ASSERT_EQ(height(), 2600);
    for (const auto& c : kAnchorCases) {
        SCOPED_TRACE(c.name);
        webView->scrollView()->setContentOffset({0, 0});
        tapLink(c.link);
        EXPECT_FALSE(webView->isLoading());
        EXPECT_EQ(webView->scrollView()->contentOffset().y, c.offset);
    }
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"start", "finish"}));
}

// A page shown at its full height, in a scroll view of the screen's: that one scrolls.
TEST_F(WebViewAnchorTest, APageShownAtItsFullHeightScrollsTheViewItLiesIn) {
    auto outer = std::make_shared<ui::ScrollView>(foundation::Rect{0, 0, 375, 400});
    window->addSubview(outer);
    outer->addSubview(webView);
    webView->setFrame({0, 100, 375, 0});
    load(server.url("/sections"));
    webView->setFrame({0, 100, 375, height()});
    outer->setContentSize({375, 100 + height()});
    for (const auto& c : kAnchorCases) {
        SCOPED_TRACE(c.name);
        outer->setContentOffset({0, 0});
        tapLink(c.link);
        EXPECT_EQ(webView->scrollView()->contentOffset().y, 0);
        EXPECT_EQ(outer->contentOffset().y, c.offset == 0 ? 0 : 100 + c.offset);
    }
}

TEST_F(WebViewAnchorTest, ANewPageStartsAtItsTop) {
    webView->setFrame({0, 0, 375, 400});
    load(server.url("/sections"));
    webView->scrollView()->setContentOffset({0, 120});
    recorder->events.clear();
    tapLink(4);
    awaitEnd();
    ASSERT_EQ(webView->URL(), server.url("/other"));
    EXPECT_EQ(webView->scrollView()->contentOffset().y, 0);
}

} // namespace
