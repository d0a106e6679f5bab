#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace foundation {

// Parses JSON that comes from outside the program: server answers, push payloads, settings
// files. A document nested deeper than kMaxDepth arrays and objects is refused as invalid,
// so that nothing later copies, prints or frees a value recursively past a bounded depth.
// Objects are built in time linear in their number of members; a repeated name keeps its
// first place and its last value.
class JsonReader {
public:
    // `[]` is one level deep, `[[]]` two; a scalar alone is zero.
    static constexpr std::size_t kMaxDepth = 256;

    // The document, or a discarded value (is_discarded()) when the text is not valid JSON or
    // is nested too deep.
    static nlohmann::ordered_json parse(std::string_view text);
};

} // namespace foundation
