// Painting the widget gallery (one of each shared widget) at scale 2.
#include "platform/render/Renderer.h"
#include "tests/shell/WidgetGallery.h"

#include <benchmark/benchmark.h>

namespace {

// The gallery window is built once before the loop, so each iteration times painting only. The
// points_high counter records the window's height in points.
void BM_RenderWidgetGallery(benchmark::State& state) {
    auto window = testsupport::makeWidgetGallery();
    render::Renderer renderer;
    for (auto _ : state) {
        benchmark::DoNotOptimize(renderer.render(*window, 2));
    }
    state.counters["points_high"] = window->bounds().height();
}
BENCHMARK(BM_RenderWidgetGallery)->Unit(benchmark::kMillisecond);

// The same timing for the channel bar gallery, with no height counter.
void BM_RenderChannelBarGallery(benchmark::State& state) {
    auto window = testsupport::makeChannelBarGallery();
    render::Renderer renderer;
    for (auto _ : state) {
        benchmark::DoNotOptimize(renderer.render(*window, 2));
    }
}
BENCHMARK(BM_RenderChannelBarGallery)->Unit(benchmark::kMillisecond);

} // namespace
