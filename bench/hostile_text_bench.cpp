// Hostile input at scale 2: a frame while typing into one user-perceived character of 256 KB (a
// letter and 131,072 combining accents) in a text view and in a field, and a paste of 50 MiB (and
// of 4 MiB) into a text view up to its first frame.
#include "platform/render/Renderer.h"
#include "platform/ui/controllers/Application.h"
#include "platform/ui/text/Clipboard.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/views/Window.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

constexpr double kScale = 2;
constexpr const char* kAccent = "\u0301";

struct Screen {
    Screen() {
        ui::Application::shared().resetForTesting();
        window->setBackgroundColor(foundation::Color::white());
        view->setFont(ui::Font::systemFont(17));
        window->addSubview(view);
        window->addSubview(field);
        view->becomeFirstResponder();
    }
    ~Screen() {
        window->endEditing(true);
        ui::Application::shared().resetForTesting();
    }
    void frame() {
        window->layoutIfNeeded();
        benchmark::DoNotOptimize(renderer.render(*window, kScale));
    }
    std::shared_ptr<ui::Window> window =
        std::make_shared<ui::Window>(foundation::Rect{0, 0, 375, 667});
    std::shared_ptr<ui::TextView> view =
        std::make_shared<ui::TextView>(foundation::Rect{0, 0, 375, 600});
    std::shared_ptr<ui::TextField> field =
        std::make_shared<ui::TextField>(foundation::Rect{0, 610, 375, 44});
    render::Renderer renderer;
};

// One more accent typed on the character, and the frame that shows it: in the text view
// (argument 0) or in the field (1).
void BM_TypeIntoLongCluster(benchmark::State& state) {
    Screen screen;
    std::string text = "a";
    while (text.size() < 256 * 1024) {
        text += kAccent;
    }
    bool inField = state.range(0) != 0;
    if (inField) {
        screen.field->setText(text);
        screen.field->becomeFirstResponder();
    } else {
        screen.view->setText(text);
    }
    ui::TextInputClient& input = inField ? static_cast<ui::TextInputClient&>(*screen.field)
                                         : static_cast<ui::TextInputClient&>(*screen.view);
    screen.frame();
    for (auto _ : state) {
        input.insertText(kAccent);
        screen.frame();
    }
}

// Paste of the first argument's MiB of Chinese sentences into an empty view, and the frame after
// it: in paragraphs of 100 characters (second argument 1) or as one paragraph (0).
void BM_PasteToFirstFrame(benchmark::State& state) {
    Screen screen;
    const std::string sentence = "今天我们一起去公园，";
    std::string paragraph;
    for (int n = 0; n < 10; ++n) {
        paragraph += sentence;
    }
    if (state.range(1) != 0) {
        paragraph += "\n";
    }
    // Numbered, so that no paragraph's layout is found in the measurer's cache.
    std::string text;
    for (int n = 0; text.size() + paragraph.size() + 8 <=
                    static_cast<std::size_t>(state.range(0)) * 1024 * 1024;
         ++n) {
        text += std::to_string(n) + paragraph;
    }
    ui::Clipboard::general().setText(text);
    for (auto _ : state) {
        state.PauseTiming();
        screen.view->setText({});
        screen.frame();
        state.ResumeTiming();
        screen.view->performCommand(ui::TextCommand::Paste, false);
        screen.frame();
    }
}

BENCHMARK(BM_TypeIntoLongCluster)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
// 50 MiB, and 4 MiB: the longest paste taken.
BENCHMARK(BM_PasteToFirstFrame)
    ->Args({50, 1})
    ->Args({50, 0})
    ->Args({4, 1})
    ->Args({4, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
