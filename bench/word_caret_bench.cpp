// The caret moved to the next word 1,000 times through 10,000 characters of Chinese mixed with
// Latin words and numbers, in distinct paragraphs of about 100 characters, 375 points wide in the
// 17-point system font: a text view in a window, as the keyboard moves it, the window laid out
// and its marks taken after each move as a frame does before it paints; ICU's word iterator alone
// walking the same words (the text view's rule: the end of the next segment that is a word), on
// from where it stands; and QTextDocument laid out at the same width and font with
// QTextCursor::movePosition(NextWord), which walks its own, longer words, its layout brought up to
// date after each move. Each reports the UTF-16 position it reached; the text view's must be
// ICU's. The text view also reports the area it marked, in square points a move.
//
// The moves are functions of their own, so that callgrind counts their instructions alone:
//   valgrind --tool=callgrind --toggle-collect='*Moves*' word_caret_bench --benchmark_filter=...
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

// Words of everyday Chinese, and a Latin word or a number one time in four, set apart by spaces,
// drawn at random (a fixed seed) into clauses of about ten characters and paragraphs of about 100,
// so that no two lines are the same.
std::string mixedText() {
    static const std::array<const char*, 40> chinese = {
        "今天", "我们", "一起", "公园", "城市", "生活", "朋友", "附近", "美食", "好店",
        "推荐", "周末", "早上", "咖啡", "地铁", "商场", "电影", "天气", "下雨", "晴朗",
        "散步", "孩子", "老人", "学校", "医院", "超市", "便宜", "排队", "味道", "不错",
        "打算", "已经", "还是", "因为", "所以", "看到", "觉得", "非常", "热闹", "安静"};
    static const std::array<const char*, 12> latin = {"coffee", "OK",    "Wi-Fi",   "metro",
                                                      "menu",   "3D",    "weekend", "taxi",
                                                      "2024",   "pizza", "KTV",     "7:30"};
    std::mt19937 random(34);
    std::uniform_int_distribution<std::size_t> pickChinese(0, chinese.size() - 1);
    std::uniform_int_distribution<std::size_t> pickLatin(0, latin.size() - 1);
    std::uniform_int_distribution<int> oneIn(0, 3);
    std::uniform_int_distribution<int> clause(8, 12);
    std::string text;
    int characters = 0;
    int inParagraph = 0;
    while (characters < kCharacters) {
        const int clauseLength = clause(random);
        for (int n = 0; n < clauseLength;) {
            if (oneIn(random) == 0) {
                const std::string word = latin[pickLatin(random)];
                text += " " + word + " ";
                n += static_cast<int>(word.size()) + 2;
            } else {
                text += chinese[pickChinese(random)];
                n += 2;
            }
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

    // The byte offset `moves` word ends from the start: each step goes on from where the
    // iterator stands to the end of the next segment that is a word.
    int32_t walk(int moves) {
        int32_t at = words_->first();
        for (int i = 0; i < moves && at < size_; ++i) {
            do {
                at = words_->next();
            } while (at != icu::BreakIterator::DONE && words_->getRuleStatus() == UBRK_WORD_NONE);
            at = at == icu::BreakIterator::DONE ? size_ : at;
        }
        return at;
    }

private:
    UText utext_ = UTEXT_INITIALIZER;
    std::unique_ptr<icu::BreakIterator> words_;
    int32_t size_ = 0;
};

// The byte offset ICU reaches `moves` word ends from the start.
[[gnu::noinline]] int32_t icuMoves(IcuWords& words, int moves) {
    return words.walk(moves);
}

// The UTF-16 position ICU reaches after kMoves word moves from the start.
std::size_t icuReached(const std::string& text) {
    IcuWords words(text);
    return utf16Length(text.substr(0, static_cast<std::size_t>(icuMoves(words, kMoves))));
}

// The moves, each followed by the window's layout and the taking of its marks; the area marked.
[[gnu::noinline]] double textViewMoves(ui::Window& window, ui::TextView& view, int moves) {
    double marked = 0;
    for (int i = 0; i < moves; ++i) {
        view.performCommand(ui::TextCommand::WordRight, false);
        window.layoutIfNeeded();
        for (const foundation::Rect& rect : window.takeNeedsDisplayRects()) {
            marked += rect.width() * rect.height();
        }
    }
    return marked;
}

void BM_TextViewWordRight(benchmark::State& state) {
    ui::Application::shared().resetForTesting();
    const std::string text = mixedText();
    auto window = std::make_shared<ui::Window>(foundation::Rect{0, 0, kWidth, 667});
    auto view = std::make_shared<ui::TextView>(foundation::Rect{0, 0, kWidth, 667});
    view->setTextContainerInset({});
    view->setFont(ui::Font::systemFont(kFontSize));
    view->setText(text);
    window->addSubview(view);
    view->becomeFirstResponder();
    window->layoutIfNeeded();
    double marked = 0;
    for (auto _ : state) {
        // The same text set again, laid out before the moves: the view keeps no word breaks
        // from the last pass, which would spare it asking ICU.
        state.PauseTiming();
        view->setText(text);
        view->setSelectedRange({0, 0});
        window->layoutIfNeeded();
        window->takeNeedsDisplayRects();
        state.ResumeTiming();
        marked += textViewMoves(*window, *view, kMoves);
    }
    const std::size_t reached = view->selectedRange().location;
    state.counters["reached"] = static_cast<double>(reached);
    state.counters["marked"] =
        marked / static_cast<double>(kMoves) / static_cast<double>(state.iterations());
    if (reached != icuReached(text)) {
        state.SkipWithError("the text view walked other words than ICU's iterator");
    }
    window->endEditing(true);
    ui::Application::shared().resetForTesting();
}

void BM_IcuWordIterator(benchmark::State& state) {
    const std::string text = mixedText();
    IcuWords words(text);
    int32_t reached = 0;
    for (auto _ : state) {
        reached = icuMoves(words, kMoves);
        benchmark::DoNotOptimize(reached);
    }
    state.counters["reached"] =
        static_cast<double>(utf16Length(text.substr(0, static_cast<std::size_t>(reached))));
}

// The moves, each followed by the document's layout brought up to date.
[[gnu::noinline]] int documentMoves(QTextDocument& document, int moves) {
    QTextCursor cursor(&document);
    for (int i = 0; i < moves; ++i) {
        cursor.movePosition(QTextCursor::NextWord);
        benchmark::DoNotOptimize(document.documentLayout()->documentSize());
    }
    return cursor.position();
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
    document.setPlainText(QString::fromStdString(mixedText()));
    document.documentLayout()->documentSize();
    int reached = 0;
    for (auto _ : state) {
        reached = documentMoves(document, kMoves);
        benchmark::DoNotOptimize(reached);
    }
    state.counters["reached"] = reached;
}

BENCHMARK(BM_TextViewWordRight)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_IcuWordIterator)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_QTextDocumentNextWord)->Unit(benchmark::kMicrosecond)->Repetitions(5);

} // namespace
