#pragma once

#include "platform/ui/text/Font.h"
#include "platform/ui/text/TextMeasurer.h"

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QRawFont>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace render {

// Draws the lines of a TextLayout with the glyphs placed as the measurer placed them, keeping the
// fonts it used and the shaped glyphs of the lines it drew recently.
class TextPainter {
public:
    struct Shaped {
        QList<QGlyphRun> runs;
        double ascent = 0;
        bool used = true;
    };

    // Draws each line at `origin` + (line.x, line.baseline), in the painter's current coordinates.
    void paint(QPainter& painter, const ui::TextLayout& layout, const ui::Font& font, double kern,
               QPointF origin, QColor color);
    // The glyphs of one line, shaped on first use.
    const Shaped& shape(const std::string& text, const ui::Font& font, double kern);
    // Drops the lines not drawn since the last call once there are many.
    void endFrame();

private:
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    struct Face {
        ui::Font font;
        double kern;
        QFont qfont;
        double pointSize;
        // Each font the lines were laid out in, and that font at the size drawn.
        std::vector<std::pair<QRawFont, QRawFont>> drawnFonts;
        std::unordered_map<std::string, Shaped, StringHash, std::equal_to<>> lines;
        const QRawFont& sized(const QRawFont& measuring);
    };
    Face& face(const ui::Font& font, double kern);

    std::vector<Face> faces_;
    std::size_t lineCount_ = 0;
};

} // namespace render
