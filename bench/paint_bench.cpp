// Painting a frame with the renderer against a plain QPainter replay of the same drawing calls
// (recorded once from the renderer's canvas), for the launch screen, the widget gallery and a
// scrolled table of text rows, and for the gallery and the table a replay drawing their text as
// QStaticText; and frames of a text field and a label holding 1 MiB of text.
#include "app/AppDelegate.h"
#include "bench/FrameRecorder.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SecureStore.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/render/Renderer.h"
#include "platform/ui/controllers/Application.h"
#include "platform/ui/scroll/TableView.h"
#include "platform/ui/scroll/TableViewCell.h"
#include "platform/ui/scroll/TableViewDataSource.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/views/Window.h"
#include "tests/shell/WidgetGallery.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

namespace {

constexpr double kScale = 2;

struct LaunchedApp {
    LaunchedApp() {
        foundation::UserDefaults::resetStandardForFolder(folder);
        foundation::SecureStore::useInMemoryForTesting();
        foundation::RunLoop::main().useManualClock();
        delegate->didFinishLaunchingWithOptions(nlohmann::ordered_json::object());
        foundation::RunLoop::main().runUntilIdle();
    }
    ~LaunchedApp() { std::filesystem::remove_all(folder); }
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qrv-paint-bench-" + std::to_string(getpid()));
    std::shared_ptr<AppDelegate> delegate = std::make_shared<AppDelegate>();
};

// Rows of a Chinese title with a Latin number, 44 points high.
class TextRows : public ui::TableViewDataSource {
public:
    int numberOfRowsInSection(ui::TableView&, int) override { return 1000; }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                             ui::IndexPath path) override {
        auto cell = table.dequeueReusableCellWithIdentifier("row", path);
        cell->textLabel()->setText("附近的美食与好店推荐 第 " + std::to_string(path.row) + " 条");
        return cell;
    }
};

// A table of text rows in a window, caught in the middle of a scroll with its indicator showing.
struct TextTable {
    TextTable() {
        window->setBackgroundColor(foundation::Color::white());
        table->registerClass("row", [](const std::string& identifier) {
            return std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, identifier);
        });
        table->setDataSource(rows);
        window->addSubview(table);
        window->layoutIfNeeded();
        table->setContentOffset({0, 5011});
    }
    std::shared_ptr<ui::Window> window =
        std::make_shared<ui::Window>(foundation::Rect{0, 0, 375, 667});
    std::shared_ptr<TextRows> rows = std::make_shared<TextRows>();
    std::shared_ptr<ui::TableView> table = std::make_shared<ui::TableView>(
        foundation::Rect{0, 20, 375, 647}, ui::TableViewStyle::Plain);
};

void paint(benchmark::State& state, ui::Window& window) {
    render::Renderer renderer;
    for (auto _ : state) {
        benchmark::DoNotOptimize(renderer.render(window, kScale));
    }
}

// Replays the calls of one frame, its text as the renderer's glyph runs or as static texts;
// counts the pixels where the replay differs from the renderer.
void replay(benchmark::State& state, ui::Window& window,
            bench::FrameRecorder::Text text = bench::FrameRecorder::Text::GlyphRuns) {
    auto owned = std::make_unique<bench::FrameRecorder>();
    bench::FrameRecorder& recorder = *owned;
    render::Renderer renderer(std::move(owned));
    const QImage rendered = renderer.render(window, kScale).copy();
    QImage frame(rendered.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        recorder.replay(frame, text);
        benchmark::DoNotOptimize(frame.constBits());
    }
    int different = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            different += frame.pixel(x, y) != rendered.pixel(x, y) ? 1 : 0;
        }
    }
    state.counters["calls"] = static_cast<double>(recorder.size());
    state.counters["differentPixels"] = different;
}

void BM_PaintLaunchScreen(benchmark::State& state) {
    LaunchedApp app;
    paint(state, *app.delegate->window());
}
BENCHMARK(BM_PaintLaunchScreen)->Unit(benchmark::kMicrosecond);

void BM_ReplayLaunchScreen(benchmark::State& state) {
    LaunchedApp app;
    replay(state, *app.delegate->window());
}
BENCHMARK(BM_ReplayLaunchScreen)->Unit(benchmark::kMicrosecond);

void BM_PaintWidgetGallery(benchmark::State& state) {
    ui::Application::shared().setStatusBarHidden(true);
    auto window = testsupport::makeWidgetGallery();
    paint(state, *window);
}
BENCHMARK(BM_PaintWidgetGallery)->Unit(benchmark::kMicrosecond);

void BM_ReplayWidgetGallery(benchmark::State& state) {
    ui::Application::shared().setStatusBarHidden(true);
    auto window = testsupport::makeWidgetGallery();
    replay(state, *window);
}
BENCHMARK(BM_ReplayWidgetGallery)->Unit(benchmark::kMicrosecond);

void BM_StaticTextWidgetGallery(benchmark::State& state) {
    ui::Application::shared().setStatusBarHidden(true);
    auto window = testsupport::makeWidgetGallery();
    replay(state, *window, bench::FrameRecorder::Text::StaticText);
}
BENCHMARK(BM_StaticTextWidgetGallery)->Unit(benchmark::kMicrosecond);

void BM_PaintTextTable(benchmark::State& state) {
    TextTable table;
    paint(state, *table.window);
}
BENCHMARK(BM_PaintTextTable)->Unit(benchmark::kMicrosecond);

void BM_ReplayTextTable(benchmark::State& state) {
    TextTable table;
    replay(state, *table.window);
}
BENCHMARK(BM_ReplayTextTable)->Unit(benchmark::kMicrosecond);

void BM_StaticTextTextTable(benchmark::State& state) {
    TextTable table;
    replay(state, *table.window, bench::FrameRecorder::Text::StaticText);
}
BENCHMARK(BM_StaticTextTextTable)->Unit(benchmark::kMicrosecond);

std::string mebibyteOfText() {
    std::string text;
    while (text.size() < (1u << 20)) {
        text += "13800138000 电话号码 ";
    }
    return text;
}

// A frame after each keystroke into a field holding 1 MiB of text.
void BM_FrameWithHugeTextField(benchmark::State& state) {
    ui::Window window(foundation::Rect{0, 0, 375, 667});
    window.setBackgroundColor(foundation::Color::white());
    auto field = std::make_shared<ui::TextField>(foundation::Rect{15, 100, 345, 44});
    field->setSecureTextEntry(state.range(0) != 0);
    window.addSubview(field);
    field->setText(mebibyteOfText());
    field->becomeFirstResponder();
    render::Renderer renderer;
    int typed = 0;
    for (auto _ : state) {
        field->insertText(std::to_string(typed++ % 10));
        benchmark::DoNotOptimize(renderer.render(window, kScale));
    }
}
BENCHMARK(BM_FrameWithHugeTextField)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A frame after each change of the text of a label holding 1 MiB of text, in one line and in as
// many as fit.
void BM_FrameWithHugeLabel(benchmark::State& state) {
    ui::Window window(foundation::Rect{0, 0, 375, 667});
    window.setBackgroundColor(foundation::Color::white());
    auto label = std::make_shared<ui::Label>(foundation::Rect{15, 100, 345, 500});
    label->setNumberOfLines(static_cast<int>(state.range(0)));
    window.addSubview(label);
    const std::string text = mebibyteOfText();
    render::Renderer renderer;
    int changes = 0;
    for (auto _ : state) {
        label->setText(text + std::to_string(changes++));
        benchmark::DoNotOptimize(renderer.render(window, kScale));
    }
}
BENCHMARK(BM_FrameWithHugeLabel)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
