/*
 * A plain sRGB colour value with constexpr builders for common shades.
 */
#pragma once

#include <cstdint>

namespace foundation {

// An sRGB colour: 0-255 channels and an alpha of 0-1.
struct Color {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    double alpha = 0; // the default colour is clear

    // Channels are cast, not clamped: 256 becomes 0 and -1 becomes 255.
    static constexpr Color rgb(int r, int g, int b, double a = 1.0) {
        return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                static_cast<std::uint8_t>(b), a};
    }
    static constexpr Color grey(int n, double a = 1.0) { return rgb(n, n, n, a); }
    static constexpr Color white() { return grey(255); }
    static constexpr Color black() { return grey(0); }
    static constexpr Color clear() { return {}; }

    // Keeps the three channels and replaces only the alpha.
    constexpr Color withAlpha(double a) const { return {red, green, blue, a}; }
    // Any alpha at or below zero counts as clear, whatever the channels hold.
    bool isClear() const { return alpha <= 0; }
    friend bool operator==(const Color&, const Color&) = default;
};

} // namespace foundation
