// Scrolling the Friends-circle feed one frame step at a time: the layout, and the layout with
// the rendering at scale 2, of each step, for the tab's 10 posts and for 1,000 posts built from
// them; the slowest frame step; and the most cells, headers and footers alive in the table at
// once.
#include "feed/FriendsController.h"
#include "platform/render/Renderer.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

constexpr double kWidth = 375;
constexpr double kHeight = 667;

// The Friends-circle screen in a phone-sized window, its ten posts repeated up to `posts`.
struct Feed {
    explicit Feed(int posts) {
        ui::Screen::main().setSize({kWidth, kHeight});
        window->setRootViewController(std::make_shared<ui::NavigationController>(friends));
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
        const auto samples = friends->sectionHeadModelArr();
        const auto states = friends->selectSectionForLikeArr();
        std::vector<std::shared_ptr<QRVSayModel>> models;
        std::vector<nlohmann::ordered_json> likes;
        for (int section = 0; section < posts; ++section) {
            auto model = std::make_shared<QRVSayModel>(*samples[section % samples.size()]);
            model->setTags(section);
            models.push_back(std::move(model));
            auto state = states[section % states.size()];
            state["sectionNum"] = section;
            likes.push_back(std::move(state));
        }
        friends->setSectionHeadModelArr(std::move(models));
        friends->setSelectSectionForLikeArr(std::move(likes));
        table()->reloadData();
        window->layoutIfNeeded();
    }
    std::shared_ptr<ui::TableView> table() { return friends->sayTab(); }
    // About a flick's speed: 11 points a frame, back and forth over the content.
    void step() {
        const double end = table()->contentSize().height - table()->bounds().height();
        if (y + delta < 0 || y + delta > end) {
            delta = -delta;
        }
        y += delta;
        table()->setContentOffset({0, y});
        window->layoutIfNeeded();
        mostAlive = std::max(mostAlive, table()->subviews().size());
    }
    void report(benchmark::State& state) const {
        state.counters["posts"] = static_cast<double>(friends->sectionHeadModelArr().size());
        state.counters["cellsAlive"] = static_cast<double>(mostAlive);
    }

    std::shared_ptr<FriendsController> friends = std::make_shared<FriendsController>();
    std::shared_ptr<ui::Window> window =
        std::make_shared<ui::Window>(ui::Rect{0, 0, kWidth, kHeight});
    double y = 0;
    double delta = 11;
    std::size_t mostAlive = 0;
};

void BM_FriendsScrollLayout(benchmark::State& state) {
    Feed feed(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        feed.step();
    }
    feed.report(state);
}
BENCHMARK(BM_FriendsScrollLayout)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_FriendsScrollFrame(benchmark::State& state) {
    Feed feed(static_cast<int>(state.range(0)));
    render::Renderer renderer;
    std::chrono::duration<double, std::milli> worst{0};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        feed.step();
        benchmark::DoNotOptimize(renderer.render(*feed.window, 2));
        worst = std::max<std::chrono::duration<double, std::milli>>(
            worst, std::chrono::steady_clock::now() - start);
    }
    feed.report(state);
    state.counters["worstStepMs"] = worst.count();
}
BENCHMARK(BM_FriendsScrollFrame)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
