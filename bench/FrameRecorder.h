#pragma once

#include "platform/render/QtCanvas.h"

#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QStaticText>
#include <optional>
#include <vector>

namespace bench {

// A canvas that draws as the renderer's does and also records each drawing call as the plain
// QPainter call it comes to, with the device transform, opacity and clip it had, so that the same
// frame can be drawn again straight from the list. Text is kept both as the renderer's glyph runs
// and as a QStaticText of each line in the font at its drawn size, prepared for its transform.
class FrameRecorder : public render::QtCanvas {
public:
    enum class Text { GlyphRuns, StaticText };
    // Draws the recorded calls on `frame` with one QPainter.
    void replay(QImage& frame, Text text = Text::GlyphRuns) const;
    std::size_t size() const { return ops_.size(); }

    void fillRect(foundation::Rect rect, foundation::Color color) override;
    void fillPath(const ui::Path& path, foundation::Color color, bool antialiased) override;
    void fillEllipse(foundation::Rect rect, foundation::Color color, ui::Stroke outline) override;
    void strokeLine(foundation::Point from, foundation::Point to, foundation::Color color,
                    double width) override;
    void drawImage(const std::shared_ptr<ui::Image>& image, foundation::Rect rect,
                   std::optional<foundation::Color> tint) override;
    void drawText(const ui::TextLayout& layout, const ui::Font& font, double kern,
                  foundation::Point origin, foundation::Color color) override;

private:
    enum class Kind { Rect, Path, Ellipse, Line, Image, Glyphs };
    struct Op {
        Kind kind;
        QTransform transform;
        double opacity;
        int clip; // index into clips_, or -1
        bool antialiased;
        bool smooth;
        QRectF rect;
        QPainterPath path;
        QColor color;
        QPen pen;
        QPointF from, to;
        QImage image;
        QGlyphRun glyphs;
        // On the first run of a line: the line as a static text.
        std::optional<QStaticText> line;
        QFont font;
    };
    Op begin(Kind kind, bool antialiased);

    std::vector<Op> ops_;
    std::vector<QPainterPath> clips_;
};

} // namespace bench
