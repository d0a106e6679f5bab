// A 50 KB Chinese article with 20 pictures on the loopback fixture server, in a web view 375
// points wide: the load until did-finish, the load until the first painted frame, a layout at
// 375 points and a repaint of the visible part at scale 2. Then a 4 MiB article and 4,000 nested
// <div>: the load until did-finish and the main loop's longest turn meanwhile. Then hostile pages
// (a long selector hidden behind what comes before it, many distinct z-index values, 500,000
// one-letter paragraphs, 20,000 nested tables): the load until did-finish, and the process's
// resident memory before it and at its peak meanwhile. Last, a 51 KB article of distinct
// paragraphs from load to its first painted frame, side by side with litehtml on a QPainter
// container that keeps word widths, fetching the same page and from memory; and that article laid
// out again at another width beside litehtml's layout alone.
#include "bench/CachingLitehtmlContainer.h"
#include "bench/ProcessMemory.h"
#include "platform/foundation/OutsideWork.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/ui/text/TextMeasurer.h"
#include "platform/ui/views/Image.h"
#include "platform/ui/views/Window.h"
#include "platform/web/DefaultStyleSheet.h"
#include "platform/web/WebView.h"
#include "platform/web/WebWorker.h"
#include "tests/support/FixtureServer.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <curl/curl.h>
#include <functional>
#include <random>
#include <vector>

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

// A 10 KB page whose style sheet starts with `before` and then has a selector of `step` repeated.
std::string hiddenSelectorHtml(const std::string& before, const std::string& step) {
    std::string css = before;
    while (css.size() < 10 * 1024) {
        css += step;
    }
    return "<title>选择器</title><style>" + css + "{ color: red }</style><p>正文</p>";
}

// `count` bold words, each positioned with a z-index of its own.
std::string zIndexHtml(int count) {
    std::string html = "<title>层叠</title><body>";
    for (int i = 0; i < count; ++i) {
        html += "<b style=\"position: relative; z-index: " + std::to_string(i) + "\">" +
                std::to_string(i) + "</b> ";
    }
    return html + "</body>";
}

// `count` paragraphs of one letter each.
std::string shortParagraphsHtml(int count) {
    std::string html = "<title>段落</title><body>";
    for (int i = 0; i < count; ++i) {
        html += "<p>a</p>";
    }
    return html + "</body>";
}

// `count` tables, each in the cell of the one before.
std::string nestedTablesHtml(int count) {
    std::string html = "<title>表格</title><body>";
    for (int i = 0; i < count; ++i) {
        html += "<table><tr><td>";
    }
    html += "格";
    for (int i = 0; i < count; ++i) {
        html += "</td></tr></table>";
    }
    return html + "</body>";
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
        page.body = hiddenSelectorHtml("", "a; ");
        created->setReply("/selector-after-semicolon", page);
        page.body = hiddenSelectorHtml("\"", "a ");
        created->setReply("/selector-after-quote", page);
        page.body = hiddenSelectorHtml("/*", "a ");
        created->setReply("/selector-after-comment", page);
        page.body = zIndexHtml(10000);
        created->setReply("/z-index", page);
        page.body = shortParagraphsHtml(500000);
        created->setReply("/paragraphs", page);
        page.body = nestedTablesHtml(20000);
        created->setReply("/nested-tables", page);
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

class Finished : public web::WebViewNavigationDelegate {
public:
    void didFinishNavigation(web::WebView&) override { ended = true; }
    void didFailNavigation(web::WebView&, const net::HttpError&) override { ended = failed = true; }
    bool ended = false;
    bool failed = false;
};

struct Page {
    std::shared_ptr<ui::Window> window =
        std::make_shared<ui::Window>(foundation::Rect{0, 0, 375, 667});
    std::shared_ptr<web::WebView> webView = web::WebView::create();
    std::shared_ptr<Finished> delegate = std::make_shared<Finished>();

    Page() {
        webView->setFrame({0, 0, 375, 667});
        webView->setNavigationDelegate(delegate);
        window->addSubview(webView);
    }
    bool load(const std::string& path = "/article", double seconds = 20) {
        webView->loadRequest(server().url(path));
        foundation::RunLoop::main().runUntil([&] { return delegate->ended; }, seconds);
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

// A hostile page loaded until did-finish, with the process's memory before it and at its peak
// meanwhile.
void BM_WebHostilePage(benchmark::State& state, const std::string& path) {
    for (auto _ : state) {
        // The pages before are freed on the web worker.
        foundation::RunLoop::main().runUntil([] { return !web::WebWorker::shared().busy(); }, 60);
        bench::ProcessMemory::resetPeak();
        state.counters["before_MB"] = bench::ProcessMemory::megabytes("VmRSS");
        Page page;
        if (!page.load(path, 600)) {
            state.SkipWithError("the page did not load");
            break;
        }
        state.counters["peak_MB"] = bench::ProcessMemory::megabytes("VmHWM");
    }
}
BENCHMARK_CAPTURE(BM_WebHostilePage, selector_after_semicolon,
                  std::string("/selector-after-semicolon"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_WebHostilePage, selector_after_quote, std::string("/selector-after-quote"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_WebHostilePage, selector_after_comment, std::string("/selector-after-comment"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_WebHostilePage, distinct_z_index, std::string("/z-index"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_WebHostilePage, short_paragraphs, std::string("/paragraphs"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_WebHostilePage, nested_tables, std::string("/nested-tables"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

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

void BM_WebRepaintVisibleAtScale2(benchmark::State& state) {
    auto& page = loadedPage();
    layOut(page, 375);
    render::Renderer renderer;
    for (auto _ : state) {
        benchmark::DoNotOptimize(renderer.render(*page.window, 2));
    }
}
BENCHMARK(BM_WebRepaintVisibleAtScale2)->Unit(benchmark::kMillisecond);

// A Chinese article of about 51 KB whose paragraphs are all different: characters drawn at random
// from `seed`, with commas and a few English words among them.
std::string distinctArticleHtml(unsigned seed) {
    static const std::string hanzi =
        "的一是在不了有和人这中大为上个国我以要他时来用们生到作地于出就分对成会可主发年动同工也能"
        "下过子说产种面而方后多定行学法所民得经十三之进着等部度家电力里如水化高自二理起小物现实加量"
        "都两体制机当使点从业本去把性好应开它合还因由其些然前外天政四日那社义事平形相全表间样与关各"
        "重"
        "新线内数正心反你明看原又么利比或但质气第向道命此变条只没结解问意建月公无系军很情者最立代想"
        "已"
        "通并提直题党程展五果料象员革位入常文总次品式活设及管特件长求老头基资边流路级少图山统接知较"
        "将"
        "城市街店铺咖啡公园地铁雕塑杂草路过停下新闻商场夜晚灯光邻居早餐排队周末";
    static const char* const words[] = {"city", "coffee", "metro", "weekend", "market", "app"};
    const std::size_t count = hanzi.size() / 3;
    std::mt19937 random(seed);
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    std::string html = "<html><head><title>城市新闻</title><style>body { font-size: 17px; color: "
                       "#333; } h1 { font-size: 24px; }</style></head><body><h1>新区的雕塑</h1>";
    for (int number = 1; html.size() < 51 * 1024; ++number) {
        html += "<p>第" + std::to_string(number) + "段：";
        const std::size_t length = 60 + pick(80);
        for (std::size_t i = 1; i <= length; ++i) {
            html.append(hanzi, pick(count) * 3, 3);
            if (pick(40) == 0) {
                html += std::string(" ") + words[pick(std::size(words))] + " ";
            } else if (i % 17 == 0) {
                html += "，";
            }
        }
        html += "。</p>";
    }
    return html + "</body></html>";
}

// The page's body over a fresh libcurl easy handle.
std::string fetch(const std::string& url) {
    std::string body;
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(
        easy, CURLOPT_WRITEFUNCTION,
        +[](char* data, std::size_t size, std::size_t count, void* out) {
            static_cast<std::string*>(out)->append(data, size * count);
            return size * count;
        });
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    const bool fetched = curl_easy_perform(easy) == CURLE_OK;
    curl_easy_cleanup(easy);
    return fetched ? body : std::string();
}

// Lays `html` out with litehtml at 375 pixels and paints its first 667 at scale 2; the page's
// height.
int litehtmlToFirstPaint(const std::string& html, litehtml::context& context,
                         bench::CachingLitehtmlContainer::WordWidths& widths, QImage& frame) {
    bench::CachingLitehtmlContainer container(375, 667, widths);
    auto document = litehtml::document::createFromUTF8(html.c_str(), &container, &context);
    document->render(375);
    frame.fill(Qt::white);
    QPainter painter(&frame);
    painter.scale(2, 2);
    const litehtml::position clip{0, 0, 375, 667};
    document->draw(reinterpret_cast<litehtml::uint_ptr>(&painter), 0, 0, &clip);
    return document->height();
}

double median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// Milliseconds of the wall clock and of the process's CPU, all threads, that work took, each
// added to its list.
struct Timed {
    std::vector<double> wall;
    std::vector<double> cpu;

    template <typename Work> void time(const Work& work) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = processCpuMs();
        work();
        cpu.push_back(processCpuMs() - cpuStart);
        wall.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    static double processCpuMs() {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    }
};

// The medians of each side, wall and CPU, and their ratios to the first.
void report(benchmark::State& state, const std::vector<std::pair<std::string, Timed*>>& sides) {
    const Timed& first = *sides.front().second;
    for (const auto& [name, timed] : sides) {
        state.counters[name + "_ms"] = median(timed->wall);
        state.counters[name + "_cpu_ms"] = median(timed->cpu);
        if (timed != &first) {
            state.counters["ratio_to_" + name] = median(first.wall) / median(timed->wall);
            state.counters["cpu_ratio_to_" + name] = median(first.cpu) / median(timed->cpu);
        }
    }
}

// Each iteration serves a new article, loaded by the web view, fetched and laid out by litehtml
// on a container that keeps word widths, and laid out by that litehtml from memory (the floor),
// the order turning each time. Each side's time ends once its page is freed, the web view's on
// the web worker; the counters are each side's medians in milliseconds of the wall clock and of
// the process's CPU, and their ratios. All lay the page out to the same height, or the run fails.
void BM_WebDistinctArticleAgainstLitehtml(benchmark::State& state) {
    // Makes the application Qt's fonts need.
    ui::TextMeasurer::shared();
    render::Renderer renderer;
    litehtml::context context;
    context.load_master_stylesheet(web::kDefaultStyleSheet);
    bench::CachingLitehtmlContainer::WordWidths widths;
    QImage frame(750, 1334, QImage::Format_ARGB32_Premultiplied);
    Timed qrv;
    Timed litehtml;
    Timed floor;
    unsigned seed = 0;
    for (auto _ : state) {
        Reply page;
        page.contentType = "text/html; charset=utf-8";
        page.body = distinctArticleHtml(++seed);
        server().setReply("/distinct", page);
        double qrvHeight = 0;
        int fetchedHeight = 0;
        int inMemoryHeight = 0;
        const std::function<void()> sides[] = {
            [&] {
                qrv.time([&] {
                    {
                        Page shown;
                        if (shown.load("/distinct")) {
                            benchmark::DoNotOptimize(renderer.render(*shown.window, 2));
                            qrvHeight = shown.webView->scrollView()->contentSize().height;
                        }
                    }
                    foundation::RunLoop::main().runUntil(
                        [] { return !web::WebWorker::shared().busy(); }, 20);
                });
            },
            [&] {
                litehtml.time([&] {
                    fetchedHeight = litehtmlToFirstPaint(fetch(server().url("/distinct")), context,
                                                         widths, frame);
                });
            },
            [&] {
                floor.time([&] {
                    inMemoryHeight = litehtmlToFirstPaint(page.body, context, widths, frame);
                });
            },
        };
        for (std::size_t i = 0; i < std::size(sides); ++i) {
            sides[(seed + i) % std::size(sides)]();
        }
        if (qrvHeight <= 667 || fetchedHeight != qrvHeight || inMemoryHeight != qrvHeight) {
            state.SkipWithError(("heights differ: " + std::to_string(qrvHeight) + ", litehtml " +
                                 std::to_string(fetchedHeight) + " and " +
                                 std::to_string(inMemoryHeight))
                                    .c_str());
            return;
        }
    }
    report(state, {{"qrv", &qrv}, {"litehtml", &litehtml}, {"floor", &floor}});
}
BENCHMARK(BM_WebDistinctArticleAgainstLitehtml)->Unit(benchmark::kMillisecond)->Iterations(30);

// An article of distinct paragraphs, shown in the web view, laid out again at another width (the
// web view until the layout is back on the main loop), beside litehtml laying out the same page
// at that width on the container that keeps word widths; the two take turns going first. The
// counters are the medians and their ratio; both lay the page out to the same height, or the run
// fails.
void BM_WebRelayoutAtAnotherWidth(benchmark::State& state) {
    ui::TextMeasurer::shared();
    litehtml::context context;
    context.load_master_stylesheet(web::kDefaultStyleSheet);
    bench::CachingLitehtmlContainer::WordWidths widths;
    Reply reply;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = distinctArticleHtml(1);
    server().setReply("/relayout", reply);
    Page shown;
    if (!shown.load("/relayout")) {
        state.SkipWithError("the page did not load");
        return;
    }
    bench::CachingLitehtmlContainer container(375, 667, widths);
    auto document = litehtml::document::createFromUTF8(reply.body.c_str(), &container, &context);
    document->render(375);
    Timed qrv;
    Timed litehtml;
    int turn = 0;
    for (auto _ : state) {
        const int width = ++turn % 2 == 0 ? 375 : 414;
        int litehtmlHeight = 0;
        const std::function<void()> sides[] = {
            [&] { qrv.time([&] { layOut(shown, width); }); },
            [&] {
                litehtml.time([&] {
                    document->render(width);
                    litehtmlHeight = document->height();
                });
            },
        };
        sides[turn % 2]();
        sides[(turn + 1) % 2]();
        const double qrvHeight = shown.webView->scrollView()->contentSize().height;
        if (qrvHeight != litehtmlHeight) {
            state.SkipWithError(("heights differ: " + std::to_string(qrvHeight) + ", litehtml " +
                                 std::to_string(litehtmlHeight))
                                    .c_str());
            return;
        }
    }
    report(state, {{"qrv", &qrv}, {"litehtml", &litehtml}});
}
BENCHMARK(BM_WebRelayoutAtAnotherWidth)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace
