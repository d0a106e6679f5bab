/*
 * Builds dumpTree's text with a depth-first walk. Each view's line is appended to one string
 * before its subviews, which follow in their stored order. Frame values are rounded to one decimal
 * and alpha to two, with trailing zeros dropped.
 */
#include "platform/render/TreeDump.h"

#include <cmath>
#include <cstdio>

namespace render {

namespace {

// A number with at most `decimals` decimals and no trailing zeros.
std::string number(double value, int decimals) {
    double factor = std::pow(10.0, decimals);
    double rounded = std::round(value * factor) / factor;
    // At one decimal, -0.04 rounds to -0.0, which would print as "-0.0". Assigning 0 prints plain
    // "0".
    if (rounded == 0) {
        rounded = 0; // no "-0"
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded);
    std::string text = buffer;
    // 12.50 becomes "12.5" and 3.0 becomes "3". Only text with a decimal point is trimmed, so "10"
    // keeps its zero.
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return text;
}

void dumpView(const ui::View& view, int depth, std::string& out) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    ui::Rect f = view.frame();
    out += view.className() + " (" + number(f.x(), 1) + "," + number(f.y(), 1) + "," +
           number(f.width(), 1) + "," + number(f.height(), 1) + ")";
    if (view.isHidden()) {
        out += " hidden";
    }
    if (view.alpha() != 1) {
        out += " alpha=" + number(view.alpha(), 2);
    }
    view.describe(out);
    out += '\n';
    for (const auto& child : view.subviews()) {
        dumpView(*child, depth + 1, out);
    }
}

} // namespace

std::string dumpTree(const ui::View& root) {
    std::string out;
    dumpView(root, 0, out);
    return out;
}

} // namespace render
