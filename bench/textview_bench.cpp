// Typing one character into a text view holding 10,000 Chinese characters, at the end and in the
// middle: the edit, the re-layout and the repaint of the window at scale 2, per keystroke.
#include "platform/render/Renderer.h"
#include "platform/ui/controllers/Application.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/views/Window.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

constexpr double kScale = 2;
constexpr int kCharacters = 10000;

// Sentences of ten characters; paragraphs of `paragraph` characters (0: one paragraph).
std::string chineseText(int paragraph) {
    const std::string sentence = "今天我们一起去公园，";
    std::string text;
    for (int n = 0; n < kCharacters; n += 10) {
        text += sentence;
        if (paragraph > 0 && (n + 10) % paragraph == 0) {
            text += "\n";
        }
    }
    return text;
}

void typeInto(benchmark::State& state, bool middle, int paragraph, bool paint = true) {
    ui::Application::shared().resetForTesting();
    auto window = std::make_shared<ui::Window>(foundation::Rect{0, 0, 375, 667});
    window->setBackgroundColor(foundation::Color::white());
    auto view = std::make_shared<ui::TextView>(foundation::Rect{0, 0, 375, 667});
    view->setFont(ui::Font::systemFont(17));
    view->setText(chineseText(paragraph));
    window->addSubview(view);
    view->becomeFirstResponder();
    view->setSelectedRange({middle ? static_cast<std::size_t>(kCharacters / 2) : kCharacters, 0});
    view->insertText("好");
    render::Renderer renderer;
    window->layoutIfNeeded();
    renderer.render(*window, kScale);
    for (auto _ : state) {
        view->insertText("好");
        window->layoutIfNeeded();
        if (paint) {
            benchmark::DoNotOptimize(renderer.render(*window, kScale));
        }
    }
    window->endEditing(true);
    ui::Application::shared().resetForTesting();
}

void BM_TypeAtTheEnd(benchmark::State& state) {
    typeInto(state, false, static_cast<int>(state.range(0)));
}
void BM_TypeInTheMiddle(benchmark::State& state) {
    typeInto(state, true, static_cast<int>(state.range(0)));
}

// The edit and the re-layout without the repaint, in the middle of paragraphs.
void BM_TypeInTheMiddleWithoutPainting(benchmark::State& state) {
    typeInto(state, true, static_cast<int>(state.range(0)), false);
}

// Paragraphs of 100 characters, and the whole text as one paragraph.
BENCHMARK(BM_TypeAtTheEnd)->Arg(100)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeInTheMiddle)->Arg(100)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeInTheMiddleWithoutPainting)->Arg(100)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
