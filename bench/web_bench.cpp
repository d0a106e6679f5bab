// A 50 KB Chinese article with 20 pictures on the loopback fixture server, in a web view 375
// points wide: the load until did-finish, the load until the first painted frame, a layout at
// 375 points, a re-layout at another width, and a repaint of the visible part at scale 2. Then
// a 4 MiB article and 4,000 nested <div>: the load until did-finish and the main loop's longest
// turn meanwhile.
#include "platform/foundation/OutsideWork.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/ui/views/Image.h"
#include "platform/ui/views/Window.h"
#include "platform/web/WebView.h"
#include "tests/support/FixtureServer.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using Reply = testsupport::FixtureServer::Reply;

std::string articleHtml() {
    std::string html = "<html><head><title>城市新闻</title><link rel=stylesheet href=site.css>"
                       "</head><body><h1>新区的雕塑立在杂草中间</h1>";
    const std::string paragraph =
        "<p>新区的雕塑立在杂草中间，路过的人都停下来看。2026年的城市生活应用支持 mixed Chinese "
        "and English text，像浏览器一样换行。这里有商店、地点和每天的新闻。</p>";
    for (int picture = 0; html.size() < 50 * 1024; ++picture) {
        html += paragraph;
        if (picture % 4 == 0 && picture / 4 < 20) {
            html += "<img src=\"/pic" + std::to_string(picture / 4) + ".jpg\">";
        }
    }
    return html + "</body></html>";
}

std::string bigArticleHtml() {
    std::string html = "<html><head><title>长文</title></head><body>";
    const std::string paragraph =
        "<p>新区的雕塑立在杂草中间，路过的人都停下来看。2026年的城市生活应用支持 mixed Chinese "
        "and English text，像浏览器一样换行。这里有商店、地点和每天的新闻。</p>";
    const std::string end = "</body></html>";
    // Just under the most the HTTP client takes.
    while (html.size() + paragraph.size() + end.size() <= (4u << 20)) {
        html += paragraph;
    }
    return html + end;
}

std::string deepDivsHtml() {
    std::string html = "<title>深</title>";
    for (int i = 0; i < 4000; ++i) {
        html += "<div>";
    }
    return html + "深处";
}

testsupport::FixtureServer& server() {
    static testsupport::FixtureServer* fixture = [] {
        auto* created = new testsupport::FixtureServer();
        created->setRecording(false);
        Reply page;
        page.contentType = "text/html; charset=utf-8";
        page.body = articleHtml();
        created->setReply("/article", page);
        Reply css;
        css.contentType = "text/css";
        css.body = "body { font-size: 17px; color: #333; } img { max-width: 100%; }";
        created->setReply("/site.css", css);
        page.body = bigArticleHtml();
        created->setReply("/big", page);
        page.body = deepDivsHtml();
        created->setReply("/deep", page);
        auto jpeg =
            ui::Image::withColor(foundation::Color::rgb(200, 80, 60), {320, 200})->jpegData(0.8);
        for (int i = 0; i < 20; ++i) {
            Reply picture;
            picture.contentType = "image/jpeg";
            picture.body.assign(jpeg.begin(), jpeg.end());
            created->setReply("/pic" + std::to_string(i) + ".jpg", picture);
        }
        return created;
    }();
    return *fixture;
}

class Finished : public ui::WebViewNavigationDelegate {
public:
    void didFinishNavigation(ui::WebView&) override { ended = true; }
    void didFailNavigation(ui::WebView&, const net::HttpError&) override { ended = failed = true; }
    bool ended = false;
    bool failed = false;
};

struct Page {
    std::shared_ptr<ui::Window> window =
        std::make_shared<ui::Window>(foundation::Rect{0, 0, 375, 667});
    std::shared_ptr<ui::WebView> webView = ui::WebView::create();
    std::shared_ptr<Finished> delegate = std::make_shared<Finished>();

    Page() {
        webView->setFrame({0, 0, 375, 667});
        webView->setNavigationDelegate(delegate);
        window->addSubview(webView);
    }
    bool load() {
        webView->loadRequest(server().url("/article"));
        foundation::RunLoop::main().runUntil([&] { return delegate->ended; }, 20);
        return delegate->ended && !delegate->failed;
    }
};

void BM_WebLoadToFinish(benchmark::State& state) {
    for (auto _ : state) {
        Page page;
        if (!page.load()) {
            state.SkipWithError("the page did not load");
            break;
        }
    }
}
BENCHMARK(BM_WebLoadToFinish)->Unit(benchmark::kMillisecond);

void BM_WebLoadToFirstPaint(benchmark::State& state) {
    render::Renderer renderer;
    for (auto _ : state) {
        Page page;
        if (!page.load()) {
            state.SkipWithError("the page did not load");
            break;
        }
        benchmark::DoNotOptimize(renderer.render(*page.window, 2));
    }
}
BENCHMARK(BM_WebLoadToFirstPaint)->Unit(benchmark::kMillisecond);

// A page loaded with the main loop's turns timed: the longest in milliseconds.
void BM_WebLoadLongestTurn(benchmark::State& state, const std::string& path) {
    auto& loop = foundation::RunLoop::main();
    double longest = 0;
    for (auto _ : state) {
        Page page;
        page.webView->loadRequest(server().url(path));
        while (!page.delegate->ended) {
            const auto start = std::chrono::steady_clock::now();
            loop.processPending();
            const std::chrono::duration<double, std::milli> turn =
                std::chrono::steady_clock::now() - start;
            longest = std::max(longest, turn.count());
        }
        if (page.delegate->failed) {
            state.SkipWithError("the page did not load");
            break;
        }
    }
    state.counters["longest_turn_ms"] = longest;
}
BENCHMARK_CAPTURE(BM_WebLoadLongestTurn, big_article, std::string("/big"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_WebLoadLongestTurn, deep_divs, std::string("/deep"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// A loaded page, its pictures in.
Page& loadedPage() {
    static Page* page = [] {
        auto* made = new Page();
        made->load();
        // A second for the pictures to arrive.
        foundation::RunLoop::main().runUntil([] { return false; }, 1);
        return made;
    }();
    return *page;
}

// Sets the width and waits for the layout the worker makes at it.
void layOut(Page& page, double width) {
    page.webView->setFrame({0, 0, width, 667});
    foundation::RunLoop::main().runUntil([] { return foundation::OutsideWork::inFlight() == 0; },
                                         20);
}

void BM_WebLayoutAt375(benchmark::State& state) {
    auto& page = loadedPage();
    for (auto _ : state) {
        state.PauseTiming();
        layOut(page, 414);
        state.ResumeTiming();
        layOut(page, 375);
    }
    state.counters["height"] = page.webView->scrollView()->contentSize().height;
}
BENCHMARK(BM_WebLayoutAt375)->Unit(benchmark::kMillisecond);

void BM_WebRelayoutAtAnotherWidth(benchmark::State& state) {
    auto& page = loadedPage();
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        layOut(page, wide ? 414.0 : 375.0);
    }
}
BENCHMARK(BM_WebRelayoutAtAnotherWidth)->Unit(benchmark::kMillisecond);

void BM_WebRepaintVisibleAtScale2(benchmark::State& state) {
    auto& page = loadedPage();
    layOut(page, 375);
    render::Renderer renderer;
    for (auto _ : state) {
        benchmark::DoNotOptimize(renderer.render(*page.window, 2));
    }
}
BENCHMARK(BM_WebRepaintVisibleAtScale2)->Unit(benchmark::kMillisecond);

} // namespace
