/*
 * Tests JsonReader::parse against nlohmann's ordered_json. It must accept and refuse the same
 * texts and give the same values, refuse nesting beyond kMaxDepth, and keep a repeated name in its
 * first place with its last value. A refused text comes back as a discarded value.
 */
#include "platform/foundation/JsonReader.h"

#include <gtest/gtest.h>
#include <string>

namespace foundation {
namespace {

using nlohmann::ordered_json;

// `depth` containers, each holding the next: objects and arrays taking turns.
std::string nested(std::size_t depth) {
    std::string open;
    std::string close;
    for (std::size_t i = 0; i < depth; ++i) {
        open += i % 2 == 0 ? R"({"k":)" : "[";
        close += i % 2 == 0 ? "}" : "]";
    }
    // The closers are reversed so that they match the openers: nested(3) gives {"k":[{"k":1}]},
    // and nested(0) gives just 1.
    return open + "1" + std::string(close.rbegin(), close.rend());
}

TEST(JsonReaderTest, NestingUpToTheLimitIsReadAndDeeperIsRefused) {
    const std::size_t limit = JsonReader::kMaxDepth;
    struct Case {
        std::size_t depth;
        bool accepted;
    };
    // Depths around the limit check the boundary exactly, and 100000 checks that very deep text is
    // refused.
    const Case cases[] = {
        {0, true},          {1, true},          {limit - 1, true}, {limit, true},
        {limit + 1, false}, {limit * 4, false}, {100000, false},
    };
    for (const auto& c : cases) {
        const std::string text = nested(c.depth);
        const auto parsed = JsonReader::parse(text);
        EXPECT_EQ(!parsed.is_discarded(), c.accepted) << "depth " << c.depth;
        if (c.accepted) {
            EXPECT_EQ(parsed, ordered_json::parse(text)) << "depth " << c.depth;
        }
    }
    // Brackets inside strings do not count.
    const std::string quoted = "[\"" + std::string(1000, '[') + "\\\"{\"]";
    EXPECT_EQ(JsonReader::parse(quoted), ordered_json::parse(quoted));
}

TEST(JsonReaderTest, ReadsWhatTheLibraryReadsAndRefusesWhatItRefuses) {
    const std::string texts[] = {
        R"({"b":1,"a":[true,false,null,-2,3.5,18446744073709551615,"文本"],"c":{}})",
        R"([])",
        R"("just a string")",
        R"( {"spaced" : [ 1 , 2 ] } )",
        R"({"k":"a"})",
        R"({"k": "abc)",
        R"({k:1})",
        R"([1,])",
        R"({"a":1} trailing)",
        "{\"k\": \"\xff\"}",
        "",
        std::string("\0\x01", 2),
    };
    for (const auto& text : texts) {
        // With no callback and exceptions off, invalid text gives a discarded value and does not
        // throw.
        const auto expected = ordered_json::parse(text, nullptr, false);
        const auto parsed = JsonReader::parse(text);
        EXPECT_EQ(parsed.is_discarded(), expected.is_discarded()) << text;
        if (!expected.is_discarded()) {
            EXPECT_EQ(parsed.dump(), expected.dump()) << text;
        }
    }
}

TEST(JsonReaderTest, ARepeatedNameKeepsItsFirstPlaceAndLastValue) {
    const auto parsed = JsonReader::parse(R"({"a":1,"b":{"x":1,"x":[2]},"a":3})");
    // "a" stays first but takes 3, and the inner "x" takes [2].
    EXPECT_EQ(parsed.dump(), R"({"a":3,"b":{"x":[2]}})");

    // Many names, each given again later in reverse order: probing past taken places.
    std::string text = "{";
    for (int i = 0; i < 5000; ++i) {
        text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    }
    // Every third name from k4999 downward is given again. The last character then replaces the
    // trailing comma with a closing brace.
    for (int i = 4999; i >= 0; i -= 3) {
        text += "\"k" + std::to_string(i) + "\":\"again\",";
    }
    text.back() = '}';
    EXPECT_EQ(JsonReader::parse(text).dump(), ordered_json::parse(text).dump());
}

} // namespace
} // namespace foundation
