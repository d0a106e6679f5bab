// The caret moved to the next word 1,000 times through 10,000 Chinese characters of distinct
// paragraphs of about 100 characters, 375 points wide in the 17-point system font: a text view in
// a window, as the keyboard moves it; ICU's word iterator alone walking the same words (the text
// view's rule: the end of the next segment that is a word); and QTextDocument laid out at the same
// width and font with QTextCursor::movePosition(NextWord), which walks its own, longer words.
// Each reports the UTF-16 position it reached; the text view's must be ICU's.
#include "platform/ui/controllers/Application.h"
#include "platform/ui/text/TextMeasurer.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/views/Window.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QTextCursor>
#include <QTextDocument>
#include <array>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <string>
#include <unicode/brkiter.h>
#include <unicode/utext.h>

namespace {

constexpr int kCharacters = 10000;
constexpr int kParagraph = 100;
constexpr int kMoves = 1000;
constexpr double kWidth = 375;
constexpr double kFontSize = 17;

// Words of everyday Chinese, drawn at random (a fixed seed) into clauses of about ten characters
// and paragraphs of about 100, so that no two lines are the same.
std::string chineseText() {
    static const std::array<const char*, 40> words = {
        "今天", "我们", "一起", "公园", "城市", "生活", "朋友", "附近", "美食", "好店",
        "推荐", "周末", "早上", "咖啡", "地铁", "商场", "电影", "天气", "下雨", "晴朗",
        "散步", "孩子", "老人", "学校", "医院", "超市", "便宜", "排队", "味道", "不错",
        "打算", "已经", "还是", "因为", "所以", "看到", "觉得", "非常", "热闹", "安静"};
    std::mt19937 random(34);
    std::uniform_int_distribution<std::size_t> word(0, words.size() - 1);
    std::uniform_int_distribution<int> clause(8, 12);
    std::string text;
    int characters = 0;
    int inParagraph = 0;
    while (characters < kCharacters) {
        const int clauseLength = clause(random);
        for (int n = 0; n < clauseLength; n += 2) {
            text += words[word(random)];
        }
        characters += clauseLength + 1;
        inParagraph += clauseLength + 1;
        if (inParagraph >= kParagraph) {
            text += "。\n";
            inParagraph = 0;
        } else {
            text += "，";
        }
    }
    return text;
}

std::size_t utf16Length(const std::string& utf8) {
    return static_cast<std::size_t>(QString::fromStdString(utf8).size());
}

// ICU's word iterator over the UTF-8 text.
class IcuWords {
public:
    explicit IcuWords(const std::string& text) {
        UErrorCode status = U_ZERO_ERROR;
        words_.reset(icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), status));
        utext_openUTF8(&utext_, text.data(), static_cast<int64_t>(text.size()), &status);
        words_->setText(&utext_, status);
        size_ = static_cast<int32_t>(text.size());
    }
    ~IcuWords() { utext_close(&utext_); }
    IcuWords(const IcuWords&) = delete;
    IcuWords& operator=(const IcuWords&) = delete;

    // The byte offset kMoves word ends from the start.
    int32_t walk() {
        int32_t at = 0;
        for (int i = 0; i < kMoves; ++i) {
            do {
                at = words_->following(at);
            } while (at != icu::BreakIterator::DONE && at < size_ &&
                     words_->getRuleStatus() == UBRK_WORD_NONE);
            if (at == icu::BreakIterator::DONE) {
                at = size_;
            }
        }
        return at;
    }

private:
    UText utext_ = UTEXT_INITIALIZER;
    std::unique_ptr<icu::BreakIterator> words_;
    int32_t size_ = 0;
};

// The UTF-16 position ICU reaches after kMoves word moves from the start.
std::size_t icuReached(const std::string& text) {
    IcuWords words(text);
    return utf16Length(text.substr(0, static_cast<std::size_t>(words.walk())));
}

void BM_TextViewWordRight(benchmark::State& state) {
    ui::Application::shared().resetForTesting();
    const std::string text = chineseText();
    auto window = std::make_shared<ui::Window>(foundation::Rect{0, 0, kWidth, 667});
    auto view = std::make_shared<ui::TextView>(foundation::Rect{0, 0, kWidth, 667});
    view->setTextContainerInset({});
    view->setFont(ui::Font::systemFont(kFontSize));
    view->setText(text);
    window->addSubview(view);
    view->becomeFirstResponder();
    window->layoutIfNeeded();
    for (auto _ : state) {
        // The same text set again, laid out before the moves: the view keeps no word breaks
        // from the last pass, which would spare it asking ICU.
        state.PauseTiming();
        view->setText(text);
        view->setSelectedRange({0, 0});
        window->layoutIfNeeded();
        state.ResumeTiming();
        for (int i = 0; i < kMoves; ++i) {
            view->performCommand(ui::TextCommand::WordRight, false);
        }
        benchmark::DoNotOptimize(view->selectedRange());
    }
    const std::size_t reached = view->selectedRange().location;
    state.counters["reached"] = static_cast<double>(reached);
    if (reached != icuReached(text)) {
        state.SkipWithError("the text view walked other words than ICU's iterator");
    }
    window->endEditing(true);
    ui::Application::shared().resetForTesting();
}

void BM_IcuWordIterator(benchmark::State& state) {
    const std::string text = chineseText();
    IcuWords words(text);
    int32_t reached = 0;
    for (auto _ : state) {
        reached = words.walk();
        benchmark::DoNotOptimize(reached);
    }
    state.counters["reached"] =
        static_cast<double>(utf16Length(text.substr(0, static_cast<std::size_t>(reached))));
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
BENCHMARK(BM_IcuWordIterator)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_QTextDocumentNextWord)->Unit(benchmark::kMicrosecond)->Repetitions(5);

} // namespace
