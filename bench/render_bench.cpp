// Rendering a launch-like screen at scale 2: navigation bar, grey content and a five-item tab bar.
#include "platform/render/Renderer.h"
#include "platform/ui/controllers/Application.h"
#include "platform/ui/text/TextMeasurer.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/views/Window.h"

#include <benchmark/benchmark.h>

namespace {

using foundation::Color;
using foundation::Rect;

std::shared_ptr<ui::Window> launchScreen() {
    ui::TextMeasurer::shared(); // the QGuiApplication
    ui::Application::shared().setStatusBarStyle(ui::StatusBarStyle::LightContent);
    // The status bar style is set on the shared application before the window is built, so the
    // screen is drawn with light content over the coloured bar.
    auto window = std::make_shared<ui::Window>(Rect{0, 0, 375, 667});
    window->setBackgroundColor(Color::white());

    // The bar covers the 20-point status area and a 44-point row below it; the logo's x of 136.5
    // is (375 - 102) / 2, centring it.
    auto bar = std::make_shared<ui::View>(Rect{0, 0, 375, 64});
    bar->setBackgroundColor(Color::rgb(0, 200, 232));
    auto logo = std::make_shared<ui::ImageView>(ui::Image::named("logo_top"));
    logo->setFrame({136.5, 20, 102, 44});
    bar->addSubview(logo);
    auto search = std::make_shared<ui::Button>();
    // x 331 is 375 - 44, so the search button sits flush with the right edge.
    search->setFrame({331, 20, 44, 44});
    search->setImage(ui::Image::named("button_top_search"), ui::ControlStateNormal);
    bar->addSubview(search);
    auto title = std::make_shared<ui::Label>(Rect{12, 32, 80, 20});
    title->setText("上海");
    title->setFont(ui::Font::boldSystemFont(15));
    title->setTextColor(Color::white());
    bar->addSubview(title);
    window->addSubview(bar);

    // Content runs from 64 to 618 (64 + 554), where the tab bar starts; 618 + 49 = 667 fills the
    // window's height.
    auto content = std::make_shared<ui::View>(Rect{0, 64, 375, 554});
    content->setBackgroundColor(Color::grey(240));
    window->addSubview(content);

    auto tabBar = std::make_shared<ui::View>(Rect{0, 618, 375, 49});
    tabBar->setBackgroundColor(Color::grey(250));
    // Half a point is one pixel at the scale of 2 used by both benchmarks.
    auto hairline = std::make_shared<ui::View>(Rect{0, 0, 375, 0.5});
    hairline->setBackgroundColor(Color::grey(200));
    tabBar->addSubview(hairline);
    const char* images[] = {"button_home_selected", "button_find", "button_release",
                            "button_friends", "button_my"};
    const char* titles[] = {"首页", "发现", "发布", "朋友", "我的"};
    // Five items 75 points wide fill the 375-point width; the 25-point icon at x 25 is centred, as
    // (75 - 25) / 2 = 25.
    for (int i = 0; i < 5; ++i) {
        auto item = std::make_shared<ui::Button>();
        item->setFrame({i * 75.0, 0, 75, 49});
        auto icon = std::make_shared<ui::ImageView>(ui::Image::named(images[i]));
        icon->setFrame({25, 4, 25, 25});
        icon->setContentMode(ui::ContentMode::ScaleAspectFit);
        item->addSubview(icon);
        auto label = std::make_shared<ui::Label>(Rect{0, 32, 75, 14});
        label->setText(titles[i]);
        label->setFont(ui::Font::systemFont(10));
        label->setTextAlignment(ui::TextAlignment::Center);
        // Only the first item takes the bar's colour, matching its selected image.
        label->setTextColor(i == 0 ? Color::rgb(0, 200, 232) : Color::grey(136));
        item->addSubview(label);
        tabBar->addSubview(item);
    }
    window->addSubview(tabBar);
    return window;
}

// Frames after the first: the renderer's buffer, images and shaped lines are kept.
void BM_RenderLaunchScreen(benchmark::State& state) {
    // The window is built once outside the loop, so only rendering is timed.
    auto window = launchScreen();
    render::Renderer renderer;
    for (auto _ : state) {
        QImage frame = renderer.render(*window, 2);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_RenderLaunchScreen)->Unit(benchmark::kMillisecond);

// The launch snapshot: a new renderer for each frame.
void BM_RenderLaunchScreenFirstFrame(benchmark::State& state) {
    auto window = launchScreen();
    for (auto _ : state) {
        // Constructing the renderer inside the loop makes every iteration pay for filling its
        // buffer, images and shaped lines from empty.
        render::Renderer renderer;
        QImage frame = renderer.render(*window, 2);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_RenderLaunchScreenFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace
