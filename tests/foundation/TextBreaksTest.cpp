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

} // namespace
