#pragma once

#include "platform/ui/text/TextMeasurer.h"
#include "tests/web/QuietCanvas.h"

#include <string>
#include <vector>

namespace webtest {

// Keeps the text drawn on it: each run's text, left edge, right edge and baseline.
class TextRecorder : public QuietCanvas {
public:
    struct Run {
        std::string text;
        ui::Font font;
        double left;
        double right;
        double y;
    };
    void drawText(const ui::TextLayout& layout, const ui::Font& font, double,
                  foundation::Point origin, foundation::Color) override {
        for (const auto& line : layout.lines) {
            runs.push_back({line.text, font, origin.x + line.x, origin.x + line.x + line.width,
                            origin.y + line.baseline});
        }
    }
    std::vector<Run> runs;
};

} // namespace webtest
