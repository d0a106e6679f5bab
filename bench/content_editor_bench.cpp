// One keystroke in the content editor, "填写内容", holding one block or fifty: the edit, the
// block's re-layout (with the blocks below it when its text wraps to another line) and the
// repaint of the window at scale 2. The text of the first block, in view, goes back and forth
// between empty and three lines, so one keystroke in 21 or so grows or shrinks the block.
//
// On a 375 x 667 screen fifty blocks show a second block under the first, which one block does
// not; on a screen 422 points high the run shows the first block only, so the two paint the same
// and differ only in the blocks out of view.
#include "platform/foundation/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/ui/controllers/Application.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"
#include "publish/QRVTestVC.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double kScale = 2;
// Characters of three lines at the 375-point width.
constexpr int kSpan = 63;

void typeInEditor(benchmark::State& state, double screenHeight, bool paint) {
    auto& loop = foundation::RunLoop::main();
    loop.reset();
    loop.useManualClock();
    ui::Application::shared().resetForTesting();
    ui::Screen::main().setSize({375, screenHeight});
    auto window = std::make_shared<ui::Window>(foundation::Rect{0, 0, 375, screenHeight});
    auto editor = std::make_shared<QRVTestVC>();
    window->setRootViewController(std::make_shared<ui::NavigationController>(editor));
    window->makeKeyAndVisible();
    window->layoutIfNeeded();
    while (static_cast<long>(editor->viewsArr().size()) < state.range(0)) {
        editor->addContentViews();
    }
    loop.advance(1);
    editor->mysc()->setContentOffset({0, 0});
    auto text = editor->viewsArr().front()->commentTextView();
    text->becomeFirstResponder();
    window->layoutIfNeeded();
    render::Renderer renderer;
    renderer.render(*window, kScale);

    int typed = 0;
    int step = 1;
    for (auto _ : state) {
        if (step > 0) {
            text->insertText("好");
        } else {
            text->deleteBackward();
        }
        typed += step;
        if (typed == kSpan || typed == 0) {
            step = -step;
        }
        loop.advance(QRVTestVC::kResizeDuration);
        window->layoutIfNeeded();
        if (paint) {
            benchmark::DoNotOptimize(renderer.render(*window, kScale));
        }
    }
    state.counters["content_high"] = editor->mysc()->contentSize().height;
    window->endEditing(true);
    loop.reset();
    ui::Application::shared().resetForTesting();
}

void BM_KeystrokeInContentEditor(benchmark::State& state) {
    typeInEditor(state, 667, true);
}
void BM_KeystrokeInContentEditorOneBlockInView(benchmark::State& state) {
    typeInEditor(state, 422, true);
}
void BM_KeystrokeInContentEditorWithoutPainting(benchmark::State& state) {
    typeInEditor(state, 667, false);
}

// Blocks in the editor.
BENCHMARK(BM_KeystrokeInContentEditor)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeInContentEditorOneBlockInView)
    ->Arg(1)
    ->Arg(50)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeInContentEditorWithoutPainting)
    ->Arg(1)
    ->Arg(50)
    ->Unit(benchmark::kMicrosecond);

} // namespace
