// The store page against the loopback fixture server, its web page 50 KB of Chinese text with 20
// pictures: the time from the push to the content's fade-in (the page is in; the pictures may
// still come), and the screen's layout at 375 points, first and after the page's height changes.
#include "app/AppDelegate.h"
#include "bench/LaunchedApp.h"
#include "commerce/QRVStoreDetailsVC.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/TabBarController.h"
#include "platform/ui/layout/ConstraintMaker.h"
#include "platform/ui/views/Image.h"
#include "platform/ui/views/Screen.h"
#include "tests/support/FixtureServer.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

using Reply = testsupport::FixtureServer::Reply;

// About 50 KB: a store's story in paragraphs with a 345 x 200 picture after every few.
std::string storeHtml() {
    std::string html = "<html><head><title>店铺介绍</title></head><body><h2>老街口的小店</h2>";
    const std::string paragraph =
        "<p>店铺开在老街口，门前有两棵梧桐树。我们每天早上七点开门，卖新鲜的面包、咖啡和本地的"
        "茶叶；周末还有手工课，欢迎带着孩子一起来。Open daily, 7:00 - 21:00。</p>";
    for (int i = 0; html.size() < 50 * 1024; ++i) {
        html += paragraph;
        if (i % 4 == 0 && i / 4 < 20) {
            html +=
                "<img width=\"345\" height=\"200\" src=\"/pic" + std::to_string(i / 4) + ".jpg\">";
        }
    }
    return html + "</body></html>";
}

testsupport::FixtureServer& server() {
    static testsupport::FixtureServer* fixture = [] {
        auto* made = new testsupport::FixtureServer();
        made->setRecording(false);
        Reply page;
        page.contentType = "text/html; charset=utf-8";
        page.body = storeHtml();
        made->setReply("/posts/hot/7", page);
        auto jpeg =
            ui::Image::withColor(foundation::Color::rgb(120, 160, 90), {345, 200})->jpegData(0.8);
        Reply picture;
        picture.contentType = "image/jpeg";
        picture.body.assign(jpeg.begin(), jpeg.end());
        made->setReply("/store.jpg", picture);
        for (int i = 0; i < 20; ++i) {
            made->setReply("/pic" + std::to_string(i) + ".jpg", picture);
        }
        return made;
    }();
    return *fixture;
}

// The application launched in this process at 375 x 667 points, on the Discover tab, its store
// page served by the fixture server.
struct App {
    std::shared_ptr<AppDelegate> delegate;
    std::shared_ptr<ui::NavigationController> nav;

    App() {
        setenv("QRV_STORE_PAGE_URL", server().url("/posts/hot/7").c_str(), 1);
        setenv("QRV_STORE_PICTURE_URL", server().url("/store.jpg").c_str(), 1);
        ui::Screen::main().setSize({375, 667});
        delegate = launchedApp(scratchFolder("store-bench"));
        auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(
            delegate->window()->rootViewController());
        tabs->setSelectedIndex(1);
        nav = std::dynamic_pointer_cast<ui::NavigationController>(tabs->viewControllers()[1]);
        settle(1);
    }
    void settle(double seconds) {
        auto& loop = foundation::RunLoop::main();
        loop.runUntilIdle();
        loop.advance(seconds);
        loop.runUntilIdle();
        delegate->window()->layoutIfNeeded();
    }
    // Runs the loop until the page has loaded and its content has begun to fade in (the fade
    // itself runs on the loop's clock).
    bool awaitFadeIn(const std::shared_ptr<QRVStoreDetailsVC>& store) {
        return foundation::RunLoop::main().runUntil(
            [&] { return !store->myWkWeb()->isLoading() && store->progressView()->isHidden(); },
            20);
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

void BM_StorePagePushToFadeIn(benchmark::State& state) {
    auto& a = app();
    double webHeight = 0;
    for (auto _ : state) {
        auto store = std::make_shared<QRVStoreDetailsVC>();
        a.nav->pushViewController(store, true);
        if (!a.awaitFadeIn(store)) {
            state.SkipWithError("the page did not load");
            break;
        }
        state.PauseTiming();
        a.settle(1);
        webHeight = store->myWkWeb()->frame().height();
        a.popToRoot();
        state.ResumeTiming();
    }
    state.counters["web_height_pt"] = webHeight;
}
BENCHMARK(BM_StorePagePushToFadeIn)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StorePageFirstLayoutAt375(benchmark::State& state) {
    auto& a = app();
    for (auto _ : state) {
        auto store = std::make_shared<QRVStoreDetailsVC>();
        a.nav->pushViewController(store, false);
        a.delegate->window()->layoutIfNeeded();
        state.PauseTiming();
        a.popToRoot();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StorePageFirstLayoutAt375)->Unit(benchmark::kMillisecond);

void BM_StorePageRelayoutAt375(benchmark::State& state) {
    auto& a = app();
    auto store = std::make_shared<QRVStoreDetailsVC>();
    a.nav->pushViewController(store, false);
    if (!a.awaitFadeIn(store)) {
        state.SkipWithError("the page did not load");
        return;
    }
    a.settle(1);
    auto web = store->myWkWeb();
    const double height = web->frame().height();
    bool taller = false;
    for (auto _ : state) {
        state.PauseTiming();
        taller = !taller;
        web->updateConstraints([&](layout::ConstraintMaker& make) {
            make.height().equalTo(taller ? height + 100 : height);
        });
        state.ResumeTiming();
        a.delegate->window()->layoutIfNeeded();
    }
    state.counters["content_height_pt"] = store->backgroundScrollView()->contentSize().height;
    a.popToRoot();
}
BENCHMARK(BM_StorePageRelayoutAt375)->Unit(benchmark::kMicrosecond);

} // namespace
