#pragma once

#include <cstddef>

namespace ui {

// The kind of keyboard a text input asks for.
enum class KeyboardType { Default, ASCIICapable, NumberPad, PhonePad, DecimalPad, EmailAddress };

// What the keyboard's return key says.
enum class ReturnKeyType { Default, Go, Next, Search, Send, Done };

// A range of a text in UTF-16 code units, as delegates are told of changes.
struct TextRange {
    std::size_t location = 0;
    std::size_t length = 0;
    friend bool operator==(const TextRange&, const TextRange&) = default;
};

} // namespace ui
