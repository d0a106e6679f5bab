/*
 * Checks two helpers that measure UTF-8 text in UTF-16 units: utf16Length counts the units, and
 * utf16Prefix cuts the text at a unit index without splitting a character.
 */
#include "platform/foundation/Utf16.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace foundation {
namespace {

TEST(Utf16Test, CountsUtf16Units) {
    // A character past the BMP takes a surrogate pair, so "a😀b中" is 1+2+1+1 = 5. Per these cases,
    // each stray byte counts as one unit, a sequence cut short counts once, and an embedded NUL
    // counts like any character.
    const std::pair<std::string, std::size_t> cases[] = {
        {"", 0},
        {"abc", 3},
        {"é", 1},
        {"同城生活", 4},
        {"😀", 2},
        {"a😀b中", 5},
        {"\xFF", 1},
        {"a\xFF\xFE"
         "b",
         4},
        {"\xE4\xB8", 1}, // a sequence cut short
        {"\xE4\xB8"
         "a",
         2},
        {"\xC0\xAF", 2}, // overlong encoding
        {std::string("a\0b", 3), 3},
    };
    for (const auto& [text, units] : cases) {
        EXPECT_EQ(utf16Length(text), units) << ::testing::PrintToString(text);
    }
}

TEST(Utf16Test, CutsAtAUtf16IndexOnTheLastWholeCharacter) {
    struct Case {
        std::string text;
        std::size_t index;
        std::string prefix;
    };
    // An index inside a character drops that whole character: in "x👍🏽y" the thumb and its skin
    // tone take units 1–4, so index 3 keeps only "x" and index 5 keeps both. An index past the end
    // keeps all.
    const std::vector<Case> cases = {
        {"abc", 2, "ab"},
        {"abc", 9, "abc"},
        {"中文字", 2, "中文"},
        {"a😀b", 2, "a"}, // inside the emoji's surrogate pair
        {"a😀b", 3, "a😀"},
        {"x👍🏽y", 3, "x"}, // inside the skin-tone sequence
        {"x👍🏽y", 5, "x👍🏽"},
        {"cafe\u0301s", 4, "caf"}, // the accent belongs to the e
        {"🇨🇳🇨🇳", 6, "🇨🇳"},
        {"", 3, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf16Prefix(c.text, c.index), c.prefix) << c.text << " at " << c.index;
    }
}

} // namespace
} // namespace foundation
