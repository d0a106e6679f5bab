// The caret moved to the next word 1,000 times in a text of 10,000 Chinese characters, 375 points
// wide in the 17-point system font: a text view in a window, as the keyboard moves it, beside
// QTextDocument laid out at the same width and font with QTextCursor::movePosition(NextWord).
#include "platform/ui/controllers/Application.h"
#include "platform/ui/text/TextMeasurer.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/views/Window.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <string>

namespace {

constexpr int kCharacters = 10000;
constexpr int kMoves = 1000;
constexpr double kWidth = 375;
constexpr double kFontSize = 17;

// Sentences of ten characters, in paragraphs of 100 characters.
std::string chineseText() {
    const std::string sentence = "今天我们一起去公园，";
    std::string text;
    for (int n = 0; n < kCharacters; n += 10) {
        text += sentence;
        if ((n + 10) % 100 == 0 && n + 10 < kCharacters) {
            text += "\n";
        }
    }
    return text;
}

void BM_TextViewWordRight(benchmark::State& state) {
    ui::Application::shared().resetForTesting();
    auto window = std::make_shared<ui::Window>(foundation::Rect{0, 0, kWidth, 667});
    auto view = std::make_shared<ui::TextView>(foundation::Rect{0, 0, kWidth, 667});
    view->setTextContainerInset({});
    view->setFont(ui::Font::systemFont(kFontSize));
    view->setText(chineseText());
    window->addSubview(view);
    view->becomeFirstResponder();
    window->layoutIfNeeded();
    for (auto _ : state) {
        view->setSelectedRange({0, 0});
        for (int i = 0; i < kMoves; ++i) {
            view->performCommand(ui::TextCommand::WordRight, false);
        }
        benchmark::DoNotOptimize(view->selectedRange());
    }
    state.counters["reached"] = static_cast<double>(view->selectedRange().location);
    window->endEditing(true);
    ui::Application::shared().resetForTesting();
}

void BM_QTextDocumentNextWord(benchmark::State& state) {
    ui::TextMeasurer::shared(); // the QGuiApplication
    QFont font(QStringList{"Noto Sans CJK SC", "Noto Color Emoji"});
    font.setPixelSize(static_cast<int>(kFontSize));
    font.setHintingPreference(QFont::PreferNoHinting);
    QTextDocument document;
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    document.setTextWidth(kWidth);
    document.setPlainText(QString::fromStdString(chineseText()));
    document.documentLayout()->documentSize();
    int reached = 0;
    for (auto _ : state) {
        QTextCursor cursor(&document);
        for (int i = 0; i < kMoves; ++i) {
            cursor.movePosition(QTextCursor::NextWord);
        }
        reached = cursor.position();
        benchmark::DoNotOptimize(reached);
    }
    state.counters["reached"] = reached;
}

BENCHMARK(BM_TextViewWordRight)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_QTextDocumentNextWord)->Unit(benchmark::kMicrosecond)->Repetitions(5);

} // namespace
