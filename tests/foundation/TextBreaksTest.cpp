#include "platform/foundation/TextBreaks.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unicode/brkiter.h>
#include <unicode/utext.h>
#include <vector>

namespace {

// Whether ICU's character iterator finds a boundary at each byte of the UTF-8 text.
std::vector<bool> icuBoundaries(const std::string& text) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> iterator(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    UText utext = UTEXT_INITIALIZER;
    utext_openUTF8(&utext, text.data(), static_cast<int64_t>(text.size()), &status);
    iterator->setText(&utext, status);
    std::vector<bool> boundaries;
    for (std::size_t offset = 0; offset <= text.size(); ++offset) {
        boundaries.push_back(iterator->isBoundary(static_cast<int32_t>(offset)) != 0);
    }
    utext_close(&utext);
    EXPECT_TRUE(U_SUCCESS(status));
    return boundaries;
}

// Characters end where ICU's character iterator says, whatever the code points around: marks,
// joiners, flags, Hangul jamo, Indic conjuncts, line ends, variation selectors, beside plain text.
TEST(TextBreaksTest, CharactersEndWhereIcuSays) {
    const std::string texts[] = {
        "新区的雕塑 stands, 路过的人。",
        "e\u0301 a\u0308\u0323 中\u0301文",
        "👨\u200d👩\u200d👧 family 👍🏽 ok",
        "🇨🇳🇯🇵🇺 flags",
        "\u1100\u1161\u11a8 한국어 \u1100x",
        "क्षत्रिय हिन्दी",
        "line\r\nend\rand\nmore",
        "❤\ufe0f 葛\U000e0100 x\u200dy",
        "ภาษาไทย ສະບາຍດີ",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        foundation::TextBreaks breaks(text);
        const std::vector<bool> expected = icuBoundaries(text);
        for (std::size_t offset = 0; offset <= text.size(); ++offset) {
            EXPECT_EQ(breaks.characterFloor(offset) == offset, expected[offset]) << offset;
        }
    }
}

// Where ICU's word iterator, asked afresh, puts the end of the next word after `offset` and the
// start of the word before it.
struct IcuWords {
    explicit IcuWords(const std::string& text) : size(static_cast<int32_t>(text.size())) {
        UErrorCode status = U_ZERO_ERROR;
        words.reset(icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), status));
        utext_openUTF8(&utext, text.data(), static_cast<int64_t>(text.size()), &status);
        words->setText(&utext, status);
        EXPECT_TRUE(U_SUCCESS(status));
    }
    ~IcuWords() { utext_close(&utext); }
    std::size_t nextEnd(std::size_t offset) {
        auto at = static_cast<int32_t>(offset);
        do {
            at = words->following(at);
        } while (at != icu::BreakIterator::DONE && words->getRuleStatus() == UBRK_WORD_NONE);
        return at == icu::BreakIterator::DONE ? text() : static_cast<std::size_t>(at);
    }
    std::size_t previousStart(std::size_t offset) {
        for (auto at = static_cast<int32_t>(std::min(offset, text())); at > 0;) {
            at = words->preceding(at);
            words->following(at);
            if (words->getRuleStatus() != UBRK_WORD_NONE) {
                return static_cast<std::size_t>(at);
            }
        }
        return 0;
    }
    std::size_t text() const { return static_cast<std::size_t>(size); }

    int32_t size;
    UText utext = UTEXT_INITIALIZER;
    std::unique_ptr<icu::BreakIterator> words;
};

// Word moves stop where ICU's word iterator says in Chinese mixed with Latin words, numbers and
// punctuation, whether the moves go on from where the last one stopped, turn back, or start
// anywhere, and when they come back over words found before.
TEST(TextBreaksTest, WordsEndAndStartWhereIcuSaysInMixedText) {
    const std::string texts[] = {
        "今天 coffee 不错，我们一起去公园。",
        "Wi-Fi 很快，OK！我们7:30出发",
        "公园metro站3D电影\niPhone的价格是5,999元",
        "去KTV唱歌 OK吗？ e\u0301t\u00e9 中文",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        IcuWords icu(text);
        foundation::TextBreaks breaks(text);
        // On from each stop to the end, back from the end to the start, and on again.
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t next = breaks.nextWordEnd(at);
            ASSERT_EQ(next, icu.nextEnd(at)) << at;
            at = next;
        }
        for (std::size_t at = text.size(); at > 0;) {
            const std::size_t previous = breaks.previousWordStart(at);
            ASSERT_EQ(previous, icu.previousStart(at)) << at;
            at = previous;
        }
        // Turning back after each step, and from every offset, in and between code points.
        for (std::size_t at = 0; at <= text.size(); ++at) {
            EXPECT_EQ(breaks.nextWordEnd(at), icu.nextEnd(at)) << at;
            EXPECT_EQ(breaks.previousWordStart(at), icu.previousStart(at)) << at;
        }
    }
}

} // namespace
