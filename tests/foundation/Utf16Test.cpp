#include "platform/foundation/Utf16.h"

#include <gtest/gtest.h>
#include <string>

namespace foundation {
namespace {

TEST(Utf16Test, CountsUtf16Units) {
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

} // namespace
} // namespace foundation
