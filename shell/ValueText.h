#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// A JSON value as the text the application shows or compares.
class ValueText {
public:
    // A text as it is; a number as the platform formats it ("0", "12", "1.5"); a boolean as the
    // number it stands for ("1", "0"); nothing for null, arrays and objects.
    static std::optional<std::string> of(const nlohmann::ordered_json& value);
};
