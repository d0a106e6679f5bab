// Pushing and popping screens of the Mine tab: the push with its transition run to the end on the
// loop's clock and the first frame painted at scale 2, then the pop the same way. The four
// personal lists beside other screens of the tab.
#include "account/QRVCollectionVC.h"
#include "account/QRVFootprintVC.h"
#include "account/QRVMyFriendsVC.h"
#include "account/QRVMyHomepageVC.h"
#include "account/QRVMyReleaseVC.h"
#include "account/QRVMySelfSayVC.h"
#include "account/QRVSetUpVC.h"
#include "app/AppDelegate.h"
#include "bench/LaunchedApp.h"
#include "commerce/QRVWalletVC.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/TabBarController.h"
#include "platform/ui/views/Screen.h"

#include <benchmark/benchmark.h>
#include <functional>

namespace {

// The application launched in this process at 375 x 667 points, on the Mine tab.
struct App {
    std::shared_ptr<AppDelegate> delegate;
    std::shared_ptr<ui::NavigationController> nav;
    render::Renderer renderer;

    App() {
        ui::Screen::main().setSize({375, 667});
        delegate = launchedApp(scratchFolder("push-bench"));
        auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(
            delegate->window()->rootViewController());
        tabs->setSelectedIndex(4);
        nav = std::dynamic_pointer_cast<ui::NavigationController>(tabs->viewControllers()[4]);
        settleAndPaint();
    }
    // Runs the transition to its end and paints the frame that shows the result.
    void settleAndPaint() {
        auto& loop = foundation::RunLoop::main();
        loop.runUntilIdle();
        loop.advance(1);
        loop.runUntilIdle();
        benchmark::DoNotOptimize(renderer.render(*delegate->window(), 2));
    }
};

App& app() {
    static App* made = new App();
    return *made;
}

using Make = std::function<std::shared_ptr<ui::ViewController>()>;

template <typename Screen> Make make() {
    return [] { return std::make_shared<Screen>(); };
}

void BM_Push(benchmark::State& state, const Make& screen) {
    auto& a = app();
    for (auto _ : state) {
        a.nav->pushViewController(screen(), true);
        a.settleAndPaint();
        state.PauseTiming();
        a.nav->popViewControllerAnimated(true);
        a.settleAndPaint();
        state.ResumeTiming();
    }
}

void BM_Pop(benchmark::State& state, const Make& screen) {
    auto& a = app();
    for (auto _ : state) {
        state.PauseTiming();
        a.nav->pushViewController(screen(), true);
        a.settleAndPaint();
        state.ResumeTiming();
        a.nav->popViewControllerAnimated(true);
        a.settleAndPaint();
    }
}

#define SCREEN_BENCHMARKS(Name, Screen)                                                            \
    BENCHMARK_CAPTURE(BM_Push, Name, make<Screen>())->Unit(benchmark::kMillisecond);               \
    BENCHMARK_CAPTURE(BM_Pop, Name, make<Screen>())->Unit(benchmark::kMillisecond)

SCREEN_BENCHMARKS(collection, QRVCollectionVC);
SCREEN_BENCHMARKS(footprint, QRVFootprintVC);
SCREEN_BENCHMARKS(my_release, QRVMyReleaseVC);
SCREEN_BENCHMARKS(my_friends, QRVMyFriendsVC);
SCREEN_BENCHMARKS(my_say, QRVMySelfSayVC);
SCREEN_BENCHMARKS(my_homepage, QRVMyHomepageVC);
SCREEN_BENCHMARKS(wallet, QRVWalletVC);
SCREEN_BENCHMARKS(settings, QRVSetUpVC);

} // namespace
