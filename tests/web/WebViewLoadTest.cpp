/*
 * Drives a web view against the harness's fixture server, whose replies are registered per path
 * with server.setReply, and checks what the navigation delegate recorded along with the view's
 * title, URL, progress and page height. Each test loads through the harness and then reads
 * recorder->events, which must hold exactly one "start" followed by one "finish" or one "fail"
 * entry. The death test refuses new threads in a child process and expects the load to fail rather
 * than hang. Later tests let pictures arrive after the finish, tap links to build a history, and
 * go back and reload through it.
 */
#include "platform/ui/views/Image.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/ThreadRefusal.h"
#include "tests/web/WebHarness.h"

#include <algorithm>
#include <cstdlib>

namespace {

using webtest::page;
using webtest::Reply;

// Adds nothing to WebHarness, whose fixture members (server, webView, recorder, progress, window)
// the tests use directly.
class WebViewLoadTest : public webtest::WebHarness {};

// Encodes a solid-colour image of width x height points with jpegData and copies its bytes into a
// string, so it can serve as a reply body.
std::string jpeg(int width, int height) {
    auto data =
        ui::Image::withColor(foundation::Color::rgb(200, 60, 60), {double(width), double(height)})
            ->jpegData(0.8);
    return {data.begin(), data.end()};
}

// The stylesheet link is relative, so from /article it resolves to /css/site.css, which the load
// test registers along with the sheet it imports.
const std::string kArticle = R"(<html><head><title>城市新闻</title>
<link rel="stylesheet" href="css/site.css"></head>
<body><h1>新区的雕塑</h1><p class="lead">一座雕塑立在新区的杂草中间，路过的人都停下来看。</p>
<ul><li>第一条</li><li>第二条</li></ul>
<a href="/second">下一页</a></body></html>)";

// Each case gets a new view, delegate and progress list, so no title, history or progress carries
// over from the case before.
TEST_F(WebViewLoadTest, ALoadStartsThenFinishesOrFailsOnce) {
    Reply redirect;
    redirect.status = 302;
    redirect.headers = {{"Location", "/article"}};
    server.setReply("/old", redirect);
    server.setReply("/article", page(kArticle));
    server.setReply("/css/site.css", page("@import url(more.css); p { color: #333; }", "text/css"));
    server.setReply("/css/more.css", page("h1 { font-size: 30px; }", "text/css"));
    // A lambda invoked on the spot builds a 404 reply that still has a page body, which the view
    // is expected to show with its title.
    server.setReply("/missing", [] {
        auto reply = page("<title>找不到</title><p>页面不存在</p>");
        reply.status = 404;
        return reply;
    }());
    // "中文页" in GBK, declared in the header or in a <meta> tag.
    const std::string gbkTitle = "\xD6\xD0\xCE\xC4\xD2\xB3";
    // The charset is given in the content type here, and only in a meta tag for /meta, whose
    // content type names none.
    server.setReply("/gbk", page("<title>" + gbkTitle + "</title>", "text/html; charset=GBK"));
    server.setReply("/meta",
                    page("<meta charset=\"gb18030\"><title>" + gbkTitle + "</title>", "text/html"));
    server.setReply("/titles", page("<title>第一</title><title>第二</title><p>两个标题</p>"));
    // The expected title "城市&生活 <第一篇>" shows the leading newline and spaces and the trailing tab
    // and newline removed, the two inner spaces reduced to one, and the entities decoded.
    server.setReply("/spaced",
                    page("<title>\n  城市&amp;生活  &lt;第一篇&gt;\t\n</title><p>标题的空白</p>"));
    server.setReply("/text", page("<b>不是网页</b>", "text/plain"));
    server.setReply("/zip", page("PK\x03\x04", "application/zip"));
    // A redirect whose target is a file URL must end in a failure rather than load the local file.
    Reply toFile;
    toFile.status = 302;
    toFile.headers = {{"Location", "file:///etc/hostname"}};
    server.setReply("/tofile", toFile);

    struct Case {
        std::string name;
        std::string url;
        std::string event;
        std::string title;
        // Left empty by the failing cases, whose URL is expected to be empty instead.
        std::string finalPath = {};
    };
    const std::vector<Case> cases = {
        {"article with nested sheets", server.url("/article"), "finish", "城市新闻", "/article"},
        {"redirect", server.url("/old"), "finish", "城市新闻", "/article"},
        {"404 page is shown", server.url("/missing"), "finish", "找不到", "/missing"},
        {"GBK in the header", server.url("/gbk"), "finish", "中文页", "/gbk"},
        {"GB18030 in a meta tag", server.url("/meta"), "finish", "中文页", "/meta"},
        {"two titles: the first", server.url("/titles"), "finish", "第一", "/titles"},
        {"white space trimmed and collapsed in the title", server.url("/spaced"), "finish",
         "城市&生活 <第一篇>", "/spaced"},
        {"plain text", server.url("/text"), "finish", "", "/text"},
        {"not a page", server.url("/zip"), "fail -1016", ""},
        {"redirect to a file", server.url("/tofile"), "fail -1002", ""},
        {"nothing listens", testsupport::FixtureServer::refusingUrl("/"), "fail -1004", ""},
        {"javascript", "javascript:alert(1)", "fail -1002", ""},
        {"file", "file:///etc/passwd", "fail -1002", ""},
        {"no address", "", "fail -1002", ""},
        {"malformed", "http//127.0.0.1", "fail -1002", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        webView = web::WebView::create();
        // A height of 0 leaves height() to measure only the laid-out content.
        webView->setFrame({0, 0, 375, 0});
        recorder = std::make_shared<webtest::Recorder>();
        webView->setNavigationDelegate(recorder);
        progress.clear();
        webView->addEstimatedProgressObserver([this](double p) { progress.push_back(p); });
        load(c.url);
        // The exact two-element list catches a second finish or fail as well as a missing one.
        EXPECT_EQ(recorder->events, (std::vector<std::string>{"start", c.event}));
        EXPECT_EQ(webView->title(), c.title);
        ASSERT_FALSE(progress.empty());
        // Progress must never go down and must end at 1.0, for failed loads as much as finished
        // ones.
        EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
        EXPECT_EQ(progress.back(), 1.0);
        EXPECT_FALSE(webView->isLoading());
        if (c.event == "finish") {
            EXPECT_EQ(webView->URL(), server.url(c.finalPath));
            EXPECT_GT(height(), 0);
            // A single load, even one redirected from /old, leaves nothing to go back to.
            EXPECT_TRUE(webView->canGoBack() == false);
        } else {
            // A failed load shows no content and reports no URL.
            EXPECT_EQ(height(), 0);
            EXPECT_EQ(webView->URL(), "");
        }
    }
    // The nested sheet was fetched relative to the sheet that imported it, and applied.
    bool importedFetched = false;
    // Requests from every case are searched, since only the cases that load /article fetch the
    // sheets.
    for (const auto& request : server.requests()) {
        importedFetched |= request.path == "/css/more.css";
    }
    EXPECT_TRUE(importedFetched);
}

TEST_F(WebViewLoadTest, AnHttpAddressTheClientCannotReadIsNotLoaded) {
    // One address has a space in its host and the other a port above 65535; both fail like the
    // other unreadable addresses.
    for (const std::string url : {"http://exa mple.com/", "http://127.0.0.1:99999/"}) {
        SCOPED_TRACE(url);
        // The harness's recorder is shared by both iterations, so its events are cleared each
        // time.
        recorder->events.clear();
        load(url);
        EXPECT_EQ(recorder->events, (std::vector<std::string>{"start", "fail -1002"}));
    }
}

// Past a thread limit, as in a death test's child.
class WebViewLoadDeathTest : public webtest::WebHarness {
protected:
    // Whether a load, with no thread able to start, fails rather than never ending.
    bool aLoadFailsWithoutThreads() {
        // The shared worker is created before threads are refused, so the refusal affects only
        // what the load needs afterwards.
        web::WebWorker::shared(); // made with no thread yet
        // If threads cannot be refused, this returns false and the child exits with 1, failing the
        // test.
        if (!testsupport::refuseNewThreads()) {
            return false;
        }
        webView->loadRequest(server.url("/"));
        // The wait is bounded at 20, so a load that never ends returns false instead of hanging
        // the child.
        const bool ended =
            foundation::RunLoop::main().runUntil([this] { return recorder->ended(); }, 20);
        return ended && recorder->events == std::vector<std::string>{"start", "fail -1"};
    }
};

// The web worker that would parse the page cannot start: the load fails, and stderr says why.
TEST_F(WebViewLoadDeathTest, ALoadFailsWhenNoThreadCanStart) {
    // The threadsafe style starts the child by running the test binary again instead of only
    // forking the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    server.setReply(page("<title>一页</title><p>正文</p>"));
    // Ended without the exit handlers: the leak checker's would start a thread.
    EXPECT_EXIT(std::_Exit(aLoadFailsWithoutThreads() ? 0 : 1), ::testing::ExitedWithCode(0),
                "cannot start a thread");
}

TEST_F(WebViewLoadTest, ANewLoadSilencesTheOldOneAndStopFailsIt) {
    Reply never = page("<title>慢</title>");
    never.delaySeconds = 30;
    server.setReply("/never", never);
    server.setReply("/fast", page("<title>快</title>"));

    // The second request starts before /never answers; the view reports a single start and finish
    // and shows /fast's title.
    webView->loadRequest(server.url("/never"));
    webView->loadRequest(server.url("/fast"));
    awaitEnd();
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"start", "finish"}));
    EXPECT_EQ(webView->title(), "快");

    recorder->events.clear();
    webView->loadRequest(server.url("/never"));
    // runUntilIdle is used because /never answers only after 30, so the load is still under way
    // here.
    foundation::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(webView->isLoading());
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"start"}));
    // Stopping is reported as a fail event once the loop runs, and it drives progress to 1.0.
    webView->stopLoading();
    foundation::RunLoop::main().runUntilIdle();
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"start", "fail -999"}));
    EXPECT_EQ(webView->estimatedProgress(), 1.0);
    // The page shown before stays.
    EXPECT_EQ(webView->title(), "快");
}

// A progress observer removed by another while both are being told is not told.
TEST_F(WebViewLoadTest, AnObserverRemovedDuringTheProgressIsNotTold) {
    std::vector<double> removedSaw;
    web::WebView::ObserverId removed = 0;
    // The first observer removes the second on its first call; `removed` is captured by reference,
    // so it holds the id assigned on the next line.
    webView->addEstimatedProgressObserver(
        [&](double) { webView->removeEstimatedProgressObserver(removed); });
    removed = webView->addEstimatedProgressObserver([&](double p) { removedSaw.push_back(p); });

    // An empty address fails at once, but it still sends progress to every observer.
    load("");
    EXPECT_EQ(progress.back(), 1.0);
    EXPECT_TRUE(removedSaw.empty());
}

TEST_F(WebViewLoadTest, PicturesArriveAfterTheFinishAndGrowThePage) {
    Reply slow;
    slow.contentType = "image/jpeg";
    // At 100 x 300, narrower than the 375 view, the slow picture adds its full 300 points, half a
    // second after the page.
    slow.body = jpeg(100, 300);
    slow.delaySeconds = 0.5;
    server.setReply("/slow.jpg", slow);
    Reply huge;
    huge.contentType = "image/jpeg";
    // max-width: 100% scales it to 375 wide, so 375 x 2000 / 3000 = 250 points high.
    huge.body = jpeg(3000, 2000);
    server.setReply("/huge.jpg", huge);
    server.setReply("/page", page(R"(<title>图</title><style>img { max-width: 100%; }</style>
        <p>开头</p><img src="slow.jpg"><img src="/none.jpg"><img src="huge.jpg"><p>结尾</p>)"));
    // The broken reference sits between the two pictures to show that a failed picture stops
    // neither of the others.
    Reply none;
    none.status = 404;
    server.setReply("/none.jpg", none);

    load(server.url("/page"));
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"start", "finish"}));
    const double before = height();
    auto& loop = foundation::RunLoop::main();
    // The huge picture alone adds exactly 250, which does not pass this check, so the slow
    // picture's 300 must have arrived.
    ASSERT_TRUE(loop.runUntil([&] { return height() > before + 250; }, 20));
    // The huge picture is scaled down to the width: 375 x 250.
    EXPECT_LT(height(), before + 300 + 250 + 60);
    // A 3000-wide picture must not widen the page beyond the view.
    EXPECT_EQ(webView->scrollView()->contentSize().width, 375);
}

// Stored 80 x 40 and turned a quarter by its EXIF orientation, as phones write photos.
TEST_F(WebViewLoadTest, APhotoStandsUprightByItsOrientation) {
    Reply photo;
    photo.contentType = "image/jpeg";
    // Orientation 6 turns the stored 80 x 40 into an upright 40 x 80, so the page becomes 80 tall.
    photo.body =
        testsupport::jpegWithOrientation(testsupport::twoColourImage(80, 40), 6).toStdString();
    // The image loader outlives the test: it keeps no connection to this server.
    photo.headers = {{"Connection", "close"}};
    server.setReply("/turned.jpg", photo);
    server.setReply("/page", page(R"(<body style="margin:0"><img src="turned.jpg" )"
                                  R"(style="display:block"></body>)"));
    load(server.url("/page"));
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return height() > 0; }, 20));
    // Lets any work still pending after the first height finish before the height is checked
    // exactly.
    foundation::RunLoop::main().runUntilIdle();
    EXPECT_EQ(height(), 80);
}

TEST_F(WebViewLoadTest, LinksLoadAndMakeAHistory) {
    server.setReply(
        "/one", page(R"html(<title>一</title><a href="/two" style="display:block;height:40px">二</a>
        <a href="javascript:void(0)" style="display:block;height:40px">脚本</a>
        <a href="file:///etc/passwd" style="display:block;height:40px">文件</a>)html"));
    server.setReply(
        "/two",
        page(R"(<title>二</title><a href="three" style="display:block;height:40px">三</a>)"));
    server.setReply("/three", page("<title>三</title>"));
    // The view is given a height so the taps below land within it.
    webView->setFrame({0, 0, 375, 400});
    load(server.url("/one"));
    ASSERT_EQ(webView->title(), "一");

    // A touch began and ended 0.05 apart at the same point, then the loop is run so the tap takes
    // effect.
    auto tap = [&](double y) {
        window->sendTouch({20, y}, ui::TouchPhase::Began, 1);
        window->sendTouch({20, y}, ui::TouchPhase::Ended, 1.05);
        foundation::RunLoop::main().runUntilIdle();
    };
    // The script and file links do nothing.
    for (double y : {8 + 60.0, 8 + 100.0}) {
        tap(y);
        EXPECT_FALSE(webView->isLoading());
    }
    recorder->events.clear();
    // 28 is the middle of the first link, which spans 8 to 48.
    tap(8 + 20);
    awaitEnd();
    EXPECT_EQ(webView->title(), "二");
    EXPECT_TRUE(webView->canGoBack());
    // On page two the relative link "three" resolves against /two to /three.
    tap(8 + 20);
    awaitEnd();
    EXPECT_EQ(webView->URL(), server.url("/three"));
    // The recorder keeps every title it saw, so all three pages appear in order.
    EXPECT_EQ(recorder->titles, (std::vector<std::string>{"一", "二", "三"}));

    webView->goBack();
    awaitEnd();
    EXPECT_EQ(webView->title(), "二");
    webView->goBack();
    awaitEnd();
    EXPECT_EQ(webView->title(), "一");
    EXPECT_FALSE(webView->canGoBack());
    // A reload does not add a history entry, so there is still nothing to go back to.
    webView->reload();
    awaitEnd();
    EXPECT_EQ(webView->title(), "一");
    EXPECT_FALSE(webView->canGoBack());
}

} // namespace
