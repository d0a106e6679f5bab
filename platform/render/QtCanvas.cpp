/*
 * Implements the canvas's drawing calls on whichever QPainter the current target holds. The place,
 * which maps points to window points, is combined with the scale and the target's offset into the
 * painter's world transform only when needed: place() applies it while placed_ is false, and
 * setTarget, setPlace and restore clear that flag, so each call that draws or clips calls place()
 * first. Render hints are mirrored in the Target so the painter is touched only when a hint
 * changes, and save/restore keep that mirror in step with the painter's own state stack. Images
 * come from the ImageCache and text from the TextPainter, and endFrame prunes both.
 */
#include "platform/render/QtCanvas.h"

#include "platform/ui/views/Image.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace render {

// The new painter has not had the transform yet, so placed_ is cleared. The caller must hand the
// returned target back when done, as pictureOf does.
QtCanvas::Target QtCanvas::setTarget(Target target, double scale) {
    Target previous = target_;
    target_ = target;
    scale_ = scale;
    placed_ = false;
    return previous;
}

void QtCanvas::setPlace(const QTransform& place) {
    place_ = place;
    placed_ = false;
}

// The place is applied first, then the scale, then a shift by the offset. For example, at scale 2
// with offset (10, 4), point (5, 3) maps to (10, 6) and then to painter pixel (0, 2).
void QtCanvas::place() {
    if (!placed_) {
        target_.painter->setWorldTransform(
            place_ * QTransform(scale_, 0, 0, scale_, -target_.offset.x(), -target_.offset.y()));
        placed_ = true;
    }
}

void QtCanvas::endFrame() {
    images_.prune();
    text_.endFrame();
}

// This relies on target_'s hint flags matching the painter, so a Target passed to setTarget must
// describe the painter's hints truly.
void QtCanvas::setAntialiased(bool on) {
    if (target_.antialiased != on) {
        target_.painter->setRenderHint(QPainter::Antialiasing, on);
        target_.antialiased = on;
    }
}

void QtCanvas::save() {
    place();
    target_.painter->save();
    // Restoring the painter also reverts its render hints, so the mirrored flags are stacked
    // alongside it.
    saved_.push_back({target_.antialiased, target_.smooth});
}

void QtCanvas::restore() {
    target_.painter->restore();
    // The place may have changed since save, so it is applied again at the next call. Each restore
    // needs a matching save, because saved_ must not be empty.
    placed_ = false;
    target_.antialiased = saved_.back().antialiased;
    target_.smooth = saved_.back().smooth;
    saved_.pop_back();
}

void QtCanvas::translate(double dx, double dy) {
    // The translation holds only until the next setPlace or setTarget; after that, place()
    // overwrites the world transform.
    place();
    target_.painter->translate(dx, dy);
}

void QtCanvas::rotate(double degrees) {
    place();
    target_.painter->rotate(degrees);
}

void QtCanvas::multiplyOpacity(double factor) {
    // Opacity is not part of the transform, so no place() is needed; restore reverts it.
    target_.painter->setOpacity(target_.painter->opacity() * factor);
}

void QtCanvas::clipToRect(foundation::Rect rect) {
    place();
    setAntialiased(false);
    // The rectangle is mapped through the world transform in force at this call, hence place()
    // first. It is intersected with earlier clips, so nested clips only shrink.
    target_.painter->setClipRect(qRect(rect), Qt::IntersectClip);
}

void QtCanvas::clipToPath(const ui::Path& path) {
    place();
    setAntialiased(false);
    target_.painter->setClipPath(qPath(path), Qt::IntersectClip);
}

QPainterPath QtCanvas::qPath(const ui::Path& path) {
    QPainterPath out;
    for (const ui::Path::RoundedRect& shape : path.shapes()) {
        out.addRoundedRect(qRect(shape.rect), shape.radius, shape.radius);
    }
    return out;
}

void QtCanvas::fillRect(foundation::Rect rect, foundation::Color color) {
    place();
    setAntialiased(false);
    target_.painter->fillRect(atLeastAPixel(qRect(rect)), qColor(color));
}

// For example, at device scale 1.5 a rect at x 10 and width 0.5 covers pixels 15 to 15.75. Its
// centre is 15.375, so it becomes column 15 to 16 and maps back to x 10, width about 0.667. An
// axis already a pixel or more wide is left alone.
QRectF QtCanvas::atLeastAPixel(QRectF rect) const {
    const QTransform device = target_.painter->deviceTransform();
    // A rotated or sheared rect maps to a bounding box, not to its own shape, so it is left
    // unchanged.
    if (rect.isEmpty() || device.type() > QTransform::TxScale) {
        return rect;
    }
    QRectF pixels = device.mapRect(rect);
    if (pixels.width() >= 1 && pixels.height() >= 1) {
        return rect;
    }
    if (pixels.width() < 1) {
        const double column = std::floor(pixels.center().x());
        pixels.setLeft(column);
        pixels.setRight(column + 1);
    }
    if (pixels.height() < 1) {
        const double row = std::floor(pixels.center().y());
        pixels.setTop(row);
        pixels.setBottom(row + 1);
    }
    return device.inverted().mapRect(pixels);
}

void QtCanvas::fillPath(const ui::Path& path, foundation::Color color, bool antialiased) {
    place();
    setAntialiased(antialiased);
    target_.painter->fillPath(qPath(path), qColor(color));
}

void QtCanvas::fillEllipse(foundation::Rect rect, foundation::Color color, ui::Stroke outline) {
    place();
    setAntialiased(true);
    QPainter& painter = *target_.painter;
    if (outline.width > 0) {
        painter.setPen(QPen(qColor(outline.color), outline.width));
    } else {
        painter.setPen(Qt::NoPen);
    }
    painter.setBrush(qColor(color));
    painter.drawEllipse(qRect(rect));
}

// The colour's alpha is set as a fraction rather than rounded to 0–255 as qColor does. Round caps
// reach half the width past each end.
void QtCanvas::strokeLine(foundation::Point from, foundation::Point to, foundation::Color color,
                          double width) {
    place();
    setAntialiased(true);
    QColor fine(color.red, color.green, color.blue);
    fine.setAlphaF(static_cast<float>(color.alpha));
    target_.painter->setPen(QPen(fine, width, Qt::SolidLine, Qt::RoundCap));
    target_.painter->drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
}

void QtCanvas::drawImage(const std::shared_ptr<ui::Image>& image, foundation::Rect rect,
                         std::optional<foundation::Color> tint) {
    // A tinted copy is cached for each colour used with the image.
    const QImage& pixels = tint ? images_.tinted(image, *tint) : images_.image(image);
    if (pixels.isNull() || rect.isEmpty()) {
        return;
    }
    place();
    setAntialiased(false);
    QPainter& painter = *target_.painter;
    QRectF target = qRect(rect);
    QRectF device = painter.worldTransform().mapRect(target);
    // For example, a 60×60-pixel image drawn into 30×30 points at scale 2 spans exactly 60×60
    // device pixels. It is then copied one to one without smoothing; any other size or a turned
    // transform is drawn smoothed.
    bool exact = painter.worldTransform().type() <= QTransform::TxScale &&
                 std::abs(device.width() - pixels.width()) < 1e-6 &&
                 std::abs(device.height() - pixels.height()) < 1e-6;
    if (target_.smooth != !exact) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, !exact);
        target_.smooth = !exact;
    }
    painter.drawImage(target, pixels, QRectF(pixels.rect()));
}

void QtCanvas::drawText(const ui::TextLayout& layout, const ui::Font& font, double kern,
                        foundation::Point origin, foundation::Color color) {
    place();
    setAntialiased(false);
    text_.paint(*target_.painter, layout, font, kern, QPointF(origin.x, origin.y), qColor(color));
}

std::shared_ptr<ui::Image> QtCanvas::pictureOf(foundation::Rect area,
                                               const std::function<void(ui::Canvas&)>& draw) {
    // Qt blends a glyph that crosses the edge of what it draws on a shade apart from the same
    // glyph inside it: the picture is drawn with room around it, then cut out.
    constexpr int kRoom = 8;
    // Rounded up, with a tolerance so rounding noise adds no pixel. For example, 10.3 points at
    // scale 2 gives 21 pixels.
    const int width = std::max(1, static_cast<int>(std::ceil(area.width() * scale_ - 1e-6)));
    const int height = std::max(1, static_cast<int>(std::ceil(area.height() * scale_ - 1e-6)));
    QImage roomy(width + 2 * kRoom, height + 2 * kRoom, QImage::Format_ARGB32_Premultiplied);
    roomy.fill(Qt::transparent);
    {
        QPainter painter(&roomy);
        // The temporary target has offset (0, 0) and no hints on, which matches a fresh painter.
        const Target outer = setTarget({&painter, {}}, scale_);
        const QTransform place = place_;
        // kRoom / scale_ points become kRoom pixels, so the area's top-left lands at pixel (kRoom,
        // kRoom). For example, at scale 2 with area x 30, point 30 maps to (4 − 30 + 30) × 2 = 8.
        setPlace(QTransform::fromTranslate(kRoom / scale_ - area.x(), kRoom / scale_ - area.y()));
        draw(*this);
        // The outer place and target come back, and placed_ is cleared, so the next call reapplies
        // the transform on the outer painter.
        setPlace(place);
        setTarget(outer, scale_);
    }
    auto pixels = std::make_shared<ui::Image::Pixels>();
    pixels->width = width;
    pixels->height = height;
    pixels->argb.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        // The words are copied row by row as the premultiplied image stores them, skipping the
        // room on every side.
        const auto* row = reinterpret_cast<const std::uint32_t*>(roomy.constScanLine(y + kRoom));
        std::copy(row + kRoom, row + kRoom + width,
                  pixels->argb.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    // At scale_ the image's size in points is its pixels divided by the scale.
    return std::make_shared<ui::Image>(std::move(pixels), scale_);
}

} // namespace render
