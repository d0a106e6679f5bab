/*
 * Turns a JSON scalar into text according to its stored type; arrays, objects and null give
 * nothing.
 */
#include "shell/ValueText.h"

#include <array>
#include <charconv>

std::optional<std::string> ValueText::of(const nlohmann::ordered_json& value) {
    switch (value.type()) {
    case nlohmann::ordered_json::value_t::string:
        return value.get<std::string>();
    case nlohmann::ordered_json::value_t::number_integer:
        return std::to_string(value.get<std::int64_t>());
    // Unsigned values are kept apart from signed ones, so 18446744073709551615 prints in full.
    case nlohmann::ordered_json::value_t::number_unsigned:
        return std::to_string(value.get<std::uint64_t>());
    case nlohmann::ordered_json::value_t::number_float: {
        // 32 characters hold any double's shortest round-trip form, so to_chars fills the buffer,
        // for example "1.5" or "0.1".
        std::array<char, 32> text{};
        auto end = std::to_chars(text.data(), text.data() + text.size(), value.get<double>()).ptr;
        return std::string(text.data(), end);
    }
    case nlohmann::ordered_json::value_t::boolean:
        return value.get<bool>() ? "1" : "0";
    default:
        return std::nullopt;
    }
}
