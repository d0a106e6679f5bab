// Heavy web pages on the article page, served by the loopback fixture server: the frames while a
// finger drags the page at scale 2 (each frame the touch, the loop's turn, the layout and the
// repaint of what was marked), the memory a page holds, and the memory of pages left in a row
// while they are laid out.
#include "app/AppDelegate.h"
#include "bench/LaunchedApp.h"
#include "bench/ProcessMemory.h"
#include "feed/QRVArticleDetailsVC.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/TabBarController.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"
#include "platform/web/WebDocumentContainer.h"
#include "platform/web/WebView.h"
#include "platform/web/WebWorker.h"
#include "tests/support/FixtureServer.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using Reply = testsupport::FixtureServer::Reply;
using Clock = std::chrono::steady_clock;

// Paragraphs of Chinese text, about `bytes` long.
std::string paragraphs(std::size_t bytes) {
    const std::string paragraph =
        "<p>店铺开在老街口，门前有两棵梧桐树。我们每天早上七点开门，卖新鲜的面包、咖啡和本地的"
        "茶叶；周末还有手工课，欢迎带着孩子一起来。Open daily, 7:00 - 21:00。</p>";
    std::string html = "<html><body>";
    while (html.size() < bytes) {
        html += paragraph;
    }
    return html + "</body></html>";
}

// `count` paragraphs of one letter each.
std::string shortParagraphs(int count) {
    std::string html = "<html><body>";
    for (int i = 0; i < count; ++i) {
        html += "<p>a</p>";
    }
    return html + "</body></html>";
}

// `count` short words, inside `depth` nested tags of `tag`.
std::string words(int count, int depth, const std::string& tag) {
    std::string html = "<html><body>";
    for (int i = 0; i < depth; ++i) {
        html += "<" + tag + ">";
    }
    for (int i = 0; i < count; ++i) {
        html += "w" + std::to_string(i % 100) + " ";
    }
    for (int i = 0; i < depth; ++i) {
        html += "</" + tag + ">";
    }
    return html + "</body></html>";
}

// `count` words, each inside the spans around the next.
std::string nestedSpans(int count) {
    std::string html = "<html><body>";
    for (int i = 0; i < count; ++i) {
        html += "<span>w ";
    }
    return html + "</body></html>";
}

// `count` boxes a point square in lines across the first screen.
std::string smallBoxes(int count) {
    std::string html =
        "<html><head><style>body { font-size: 0; line-height: 1px } i { display: inline-block; "
        "width: 1px; height: 1px; vertical-align: top; background: #333 }</style></head><body>";
    for (int i = 0; i < count; ++i) {
        html += "<i></i>";
    }
    return html + "</body></html>";
}

// `count` fixed boxes a point square scattered over the window.
std::string fixedBoxes(int count) {
    std::string html = "<html><head><style>i { position: fixed; width: 1px; height: 1px; "
                       "background: #333 }</style></head><body>";
    for (int i = 0; i < count; ++i) {
        html += "<i style=\"left:" + std::to_string(i * 7 % 375) +
                "px;top:" + std::to_string(i * 13 % 667) + "px\"></i>";
    }
    return html + "</body></html>";
}

// About 10 KB of paragraphs beside `count` boxes two billion points tall from a billion above
// the page.
std::string tallBoxes(int count) {
    std::string html = paragraphs(10 * 1024);
    html.erase(html.size() - std::string("</body></html>").size());
    for (int i = 0; i < count; ++i) {
        html += "<div style=\"position:absolute;top:-1000000000px;height:2000000000px;left:" +
                std::to_string(i * 3) + "px;width:2px;background:#eee\"></div>";
    }
    return html + "</body></html>";
}

std::string pageFor(int64_t kind) {
    switch (kind) {
    case 0:
        return paragraphs(50 * 1024);
    case 1:
        return paragraphs(200 * 1024);
    case 2:
        return paragraphs(1024 * 1024);
    case 3:
        return shortParagraphs(500000);
    case 4:
        return words(100000, 200, "b");
    case 5:
        return nestedSpans(100000);
    case 6:
        return words(1000000, 0, "span");
    case 7:
        return tallBoxes(100);
    case 8:
        return smallBoxes(199990);
    default:
        return fixedBoxes(100000);
    }
}

const char* nameOf(int64_t kind) {
    static const char* names[] = {"50 KB",
                                  "200 KB",
                                  "1 MB",
                                  "500,000 <p>",
                                  "200 nested <b>",
                                  "100,000 nested <span>",
                                  "1,000,000 words",
                                  "100 boxes 2e9 tall",
                                  "199,990 boxes in view",
                                  "100,000 fixed boxes"};
    return names[std::clamp<int64_t>(kind, 0, 9)];
}

testsupport::FixtureServer& server() {
    static testsupport::FixtureServer* fixture = [] {
        auto* made = new testsupport::FixtureServer();
        made->setRecording(false);
        return made;
    }();
    return *fixture;
}

void serve(const std::string& html) {
    Reply page;
    page.contentType = "text/html; charset=utf-8";
    page.body = html;
    server().setReply("/page", page);
}

// The application launched in this process at 375 x 667 points, on the Home tab, its article
// page served by the fixture server.
struct App {
    std::shared_ptr<AppDelegate> delegate;
    std::shared_ptr<ui::NavigationController> nav;
    render::Renderer renderer;

    App() {
        setenv("QRV_ARTICLE_PAGE_URL", server().url("/page").c_str(), 1);
        ui::Screen::main().setSize({375, 667});
        delegate = launchedApp(scratchFolder("page-frame-bench"));
        auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(
            delegate->window()->rootViewController());
        nav = std::dynamic_pointer_cast<ui::NavigationController>(tabs->viewControllers()[0]);
        settle(1);
        renderer.render(*delegate->window(), 2);
    }
    void settle(double seconds) {
        auto& loop = foundation::RunLoop::main();
        loop.runUntilIdle();
        loop.advance(seconds);
        loop.runUntilIdle();
        delegate->window()->layoutIfNeeded();
    }
    // The window's frame after a loop's turn of 1/60 s: what was marked, painted again.
    void frame() {
        auto& loop = foundation::RunLoop::main();
        loop.advance(1.0 / 60);
        loop.runUntilIdle();
        auto& window = *delegate->window();
        window.layoutIfNeeded();
        QRegion area;
        for (const auto& r : window.takeNeedsDisplayRects()) {
            area += QRectF(r.x() * 2, r.y() * 2, r.width() * 2, r.height() * 2).toAlignedRect();
        }
        renderer.renderArea(window, 2, area);
    }
    std::shared_ptr<QRVArticleDetailsVC> pushArticle() {
        auto article = std::make_shared<QRVArticleDetailsVC>();
        nav->pushViewController(article, true);
        return article;
    }
    // Runs the loop, laying the window out, until the page is in and laid out at its width.
    bool awaitLoaded(const std::shared_ptr<QRVArticleDetailsVC>& article) {
        auto& loop = foundation::RunLoop::main();
        bool loaded = loop.runUntil(
            [&] {
                delegate->window()->layoutIfNeeded();
                return !article->myWkWeb()->isLoading() && !web::WebWorker::shared().busy();
            },
            600);
        settle(1);
        frame();
        return loaded && !web::WebWorker::shared().busy();
    }
    void popToRoot() {
        nav->popToRootViewControllerAnimated(false);
        settle(1);
    }
};

App& app() {
    static App* made = new App();
    return *made;
}

// Times each frame while a finger drags the middle of the screen 400 points, 10 a frame, and lets
// it go, up, down and up; each frame paints what was marked, or the whole window as the
// window did before it painted only what was marked.
std::vector<double> dragFrames(App& a, bool whole) {
    std::vector<double> frames;
    auto& window = *a.delegate->window();
    auto timed = [&](const std::function<void()>& input) {
        const auto start = Clock::now();
        input();
        a.frame();
        if (whole) {
            a.renderer.renderArea(window, 2, QRect(0, 0, 750, 1334));
        }
        frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    };
    for (int drag = 0; drag < 3; ++drag) {
        // Up, down, up.
        const double step = drag % 2 == 0 ? -10 : 10;
        double y = drag % 2 == 0 ? 600 : 200;
        timed([&] { window.sendTouch({187, y}, ui::TouchPhase::Began, 0); });
        for (int moved = 0; moved < 40; ++moved) {
            y += step;
            timed([&] {
                window.sendTouch({187, y}, ui::TouchPhase::Moved,
                                 foundation::RunLoop::main().now());
            });
        }
        timed([&] {
            window.sendTouch({187, y}, ui::TouchPhase::Ended, foundation::RunLoop::main().now());
        });
        for (int coast = 0; coast < 20; ++coast) {
            timed([] {});
        }
    }
    std::sort(frames.begin(), frames.end());
    return frames;
}

void report(benchmark::State& state, const std::vector<double>& frames) {
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["worst_ms"] = frames.back();
    state.counters["frames"] = static_cast<double>(frames.size());
}

// Frames while a finger drags a heavy page on the article page.
void BM_DragPage(benchmark::State& state) {
    auto& a = app();
    serve(pageFor(state.range(0)));
    auto article = a.pushArticle();
    if (!a.awaitLoaded(article)) {
        state.SkipWithError("the page did not load");
        return;
    }
    for (auto _ : state) {
        report(state, dragFrames(a, false));
    }
    state.SetLabel(nameOf(state.range(0)));
    a.popToRoot();
}
BENCHMARK(BM_DragPage)->DenseRange(0, 9)->Iterations(1)->Unit(benchmark::kMillisecond);

// Frames while a finger drags the Home tab's list: painting what was marked (0), or the whole
// window (1).
void BM_DragHome(benchmark::State& state) {
    auto& a = app();
    for (auto _ : state) {
        report(state, dragFrames(a, state.range(0) != 0));
    }
    state.SetLabel(state.range(0) != 0 ? "whole window" : "what was marked");
    a.popToRoot();
}
BENCHMARK(BM_DragHome)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

// The memory the process holds with the page shown, and at its peak. Run each page alone for a
// clean figure, e.g. --benchmark_filter=BM_PageMemory/6/ (the runs are named
// BM_PageMemory/<page>/iterations:1).
void BM_PageMemory(benchmark::State& state) {
    auto& a = app();
    serve(pageFor(state.range(0)));
    const double idle = bench::ProcessMemory::megabytes("VmRSS");
    for (auto _ : state) {
        auto article = a.pushArticle();
        if (!a.awaitLoaded(article)) {
            state.SkipWithError("the page did not load");
            return;
        }
        state.counters["shown_MB"] = bench::ProcessMemory::megabytes("VmRSS");
        state.counters["peak_MB"] = bench::ProcessMemory::megabytes("VmHWM");
        a.popToRoot();
    }
    state.SetLabel(nameOf(state.range(0)));
    state.counters["idle_MB"] = idle;
}
BENCHMARK(BM_PageMemory)->Arg(3)->Arg(6)->Arg(7)->Iterations(1)->Unit(benchmark::kMillisecond);

// Six pages of 1,000,000 words, each left 0.7 s into its layout: the peak, what is held once
// their layouts have ended (all of it, and the part not mapped from files: libraries' code and
// fonts touched by the layouts count in the first), and the longest turn of the main loop while
// they end. Run alone for a clean figure.
void BM_PagesLeftInARow(benchmark::State& state) {
    auto& a = app();
    serve(pageFor(6));
    const double idle = bench::ProcessMemory::megabytes("VmRSS");
    const double idleAnonymous = bench::ProcessMemory::megabytes("RssAnon");
    for (auto _ : state) {
        for (int i = 0; i < 6; ++i) {
            a.pushArticle();
            const auto until = Clock::now() + std::chrono::milliseconds(700);
            foundation::RunLoop::main().runUntil([&] { return Clock::now() >= until; }, 1);
            a.popToRoot();
        }
        // The layouts left under way end on their threads, and their jobs come back to the main
        // loop.
        Clock::duration longestTurn{};
        auto turn = [&] {
            const auto start = Clock::now();
            foundation::RunLoop::main().runUntilIdle();
            longestTurn = std::max(longestTurn, Clock::now() - start);
        };
        const auto bound = Clock::now() + std::chrono::seconds(120);
        while (web::WebDocumentContainer::liveElements() > 0 && Clock::now() < bound) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            turn();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        turn();
        state.counters["after_MB"] = bench::ProcessMemory::megabytes("VmRSS");
        state.counters["after_anon_MB"] = bench::ProcessMemory::megabytes("RssAnon");
        state.counters["live_elements"] =
            static_cast<double>(web::WebDocumentContainer::liveElements());
        state.counters["peak_MB"] = bench::ProcessMemory::megabytes("VmHWM");
        state.counters["longest_turn_ms"] =
            std::chrono::duration<double, std::milli>(longestTurn).count();
    }
    state.counters["idle_MB"] = idle;
    state.counters["idle_anon_MB"] = idleAnonymous;
}
BENCHMARK(BM_PagesLeftInARow)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
