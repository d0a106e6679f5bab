#pragma once

#include "platform/ui/text/TextMeasurer.h"

#include <QColor>
#include <QGlyphRun>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <string>
#include <unordered_map>

namespace render {

// Draws the lines of a TextLayout with the measurer's font, keeping the shaped glyphs of the lines
// it drew recently.
class TextPainter {
public:
    // Draws each line at `origin` + (line.x, line.baseline), in the painter's current coordinates.
    void paint(QPainter& painter, const ui::TextLayout& layout, const ui::FontFace& face,
               QPointF origin, QColor color);
    // Drops the lines not drawn since the last call once there are many.
    void endFrame();

private:
    struct Shaped {
        QList<QGlyphRun> runs;
        double ascent = 0;
        bool used = true;
    };
    const Shaped& shape(const std::string& text, const ui::FontFace& face);

    std::unordered_map<std::string, Shaped> lines_;
};

} // namespace render
