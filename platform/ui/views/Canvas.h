#pragma once

#include "platform/foundation/Color.h"
#include "platform/foundation/Geometry.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/views/Path.h"

#include <functional>
#include <memory>
#include <optional>

namespace ui {

class Image;
struct TextLayout;

// The outline of a filled shape; no outline when the width is 0.
struct Stroke {
    foundation::Color color;
    double width = 0;
};

// What views draw themselves on: shapes, images and text in points, under the transform, clip
// and opacity that the tree being drawn sets. Fills are sharp-edged unless said otherwise.
class Canvas {
public:
    virtual ~Canvas() = default;

    // Saves and restores the transform, the clip and the opacity.
    virtual void save() = 0;
    virtual void restore() = 0;
    virtual void translate(double dx, double dy) = 0;
    // Clockwise, in degrees.
    virtual void rotate(double degrees) = 0;
    // Multiplies the opacity of what is drawn next.
    virtual void multiplyOpacity(double factor) = 0;
    virtual void clipToRect(foundation::Rect rect) = 0;
    virtual void clipToPath(const Path& path) = 0;
    // Device pixels per point.
    virtual double pixelScale() const = 0;

    virtual void fillRect(foundation::Rect rect, foundation::Color color) = 0;
    virtual void fillPath(const Path& path, foundation::Color color, bool antialiased) = 0;
    // Antialiased.
    virtual void fillEllipse(foundation::Rect rect, foundation::Color color, Stroke outline) = 0;
    // Antialiased, with round caps; the colour's alpha is not rounded to 1/255 as elsewhere, so
    // that strokes faded by fractions keep their steps.
    virtual void strokeLine(foundation::Point from, foundation::Point to, foundation::Color color,
                            double width) = 0;
    // The image scaled into the rectangle; a tint fills the image's shape with the colour.
    virtual void drawImage(const std::shared_ptr<Image>& image, foundation::Rect rect,
                           std::optional<foundation::Color> tint) = 0;
    // Each line of the layout at origin + (line.x, line.baseline).
    virtual void drawText(const TextLayout& layout, const Font& font, double kern,
                          foundation::Point origin, foundation::Color color) = 0;
    // A picture of what `draw` draws in `area`, at this canvas's pixels, to be drawn there again
    // with drawImage as long as it stays the same; null from a canvas that keeps no pixels, which
    // `draw` is then not called for.
    virtual std::shared_ptr<Image> pictureOf(foundation::Rect area,
                                             const std::function<void(Canvas&)>& draw);
};

} // namespace ui
