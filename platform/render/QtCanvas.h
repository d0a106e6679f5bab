#pragma once

#include "platform/render/ImageCache.h"
#include "platform/render/TextPainter.h"
#include "platform/ui/views/Canvas.h"

#include <QPainter>
#include <QPoint>
#include <QTransform>
#include <vector>

namespace render {

// The canvas drawn by a QPainter on an image, in points scaled to device pixels; it keeps the
// images and the shaped lines it drew between frames.
class QtCanvas : public ui::Canvas {
public:
    // Where drawing goes: a painter whose pixel (0, 0) is the frame's device pixel `offset`, and
    // the render hints it has on.
    struct Target {
        QPainter* painter = nullptr;
        QPoint offset;
        bool antialiased = false;
        bool smooth = false;
    };

    // Draws with a new target at `scale` device pixels per point; returns the one it replaces,
    // to be set again when done with this one.
    Target setTarget(Target target, double scale);
    QPainter& painter() { return *target_.painter; }
    QPoint offset() const { return target_.offset; }
    // What the drawing's points are from now on: `place` maps them to window points.
    void setPlace(const QTransform& place);
    // The painter's transform was changed behind the canvas.
    void forgetPlace() { placed_ = false; }
    // Forgets images that no longer exist and lines not drawn lately.
    void endFrame();

    void save() override;
    void restore() override;
    void translate(double dx, double dy) override;
    void rotate(double degrees) override;
    void multiplyOpacity(double factor) override;
    void clipToRect(foundation::Rect rect) override;
    void clipToPath(const ui::Path& path) override;
    double pixelScale() const override { return scale_; }

    void fillRect(foundation::Rect rect, foundation::Color color) override;
    void fillPath(const ui::Path& path, foundation::Color color, bool antialiased) override;
    void fillEllipse(foundation::Rect rect, foundation::Color color, ui::Stroke outline) override;
    void strokeLine(foundation::Point from, foundation::Point to, foundation::Color color,
                    double width) override;
    void drawImage(const std::shared_ptr<ui::Image>& image, foundation::Rect rect,
                   std::optional<foundation::Color> tint) override;
    void drawText(const ui::TextLayout& layout, const ui::Font& font, double kern,
                  foundation::Point origin, foundation::Color color) override;
    std::shared_ptr<ui::Image> pictureOf(foundation::Rect area,
                                         const std::function<void(ui::Canvas&)>& draw) override;

    static QColor qColor(foundation::Color color) {
        return QColor(color.red, color.green, color.blue, qRound(color.alpha * 255));
    }
    static QRectF qRect(foundation::Rect rect) {
        return QRectF(rect.x(), rect.y(), rect.width(), rect.height());
    }
    static QPainterPath qPath(const ui::Path& path);

protected:
    TextPainter& text() { return text_; }
    // Applies the place to the painter if it is not yet.
    void place();

private:
    struct Hints {
        bool antialiased;
        bool smooth;
    };
    void setAntialiased(bool on);
    // A rectangle thinner than a device pixel (a hairline drawn at a scale it was not laid out
    // for), under a transform that only scales and moves, widened to the pixel around its middle:
    // filled without antialiasing it would show or vanish by where it falls.
    QRectF atLeastAPixel(QRectF rect) const;

    Target target_;
    double scale_ = 1;
    QTransform place_;
    bool placed_ = false;
    std::vector<Hints> saved_;
    ImageCache images_;
    TextPainter text_;
};

} // namespace render
