#pragma once

#include "platform/foundation/Color.h"
#include "platform/ui/text/Font.h"

#include <optional>

namespace ui {

// How a bar draws a title; an unset attribute takes the bar's default.
struct TextAttributes {
    std::optional<foundation::Color> foregroundColor;
    std::optional<Font> font;
    friend bool operator==(const TextAttributes&, const TextAttributes&) = default;
};

} // namespace ui
