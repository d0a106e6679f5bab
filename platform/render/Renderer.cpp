/*
 * Renders a window's view tree into a QImage frame through a QtCanvas. render sizes or reuses the
 * frame buffer and fills it black unless the content covers every pixel, and renderArea repaints a
 * region of the last frame while its size and scale still hold. paintFrame walks the tree:
 * paintView skips hidden or off-clip views and clips away pixels given up to keep gaps,
 * paintVisible chooses direct, opacity-multiplied or layered painting, and paintContents draws
 * background, own content, subviews, overlay and border. The walk shares clip_ (device pixels,
 * narrowed by clipping views and layers and restored after), scale_, and layerDepth_, which
 * selects a reusable offscreen layer for each nesting depth.
 */
#include "platform/render/Renderer.h"

#include "platform/render/PixelGaps.h"
#include "platform/ui/controllers/StatusBar.h"
#include "platform/ui/views/Window.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

using foundation::Point;
using foundation::Size;

// A rounded rectangle whose radius is at most half its shorter side.
void addRoundedRect(ui::Path& path, foundation::Rect rect, double radius) {
    // For example, a 40×10 rect asked for radius 8 gets radius 5.
    path.addRoundedRect(rect, std::min({radius, rect.width() / 2, rect.height() / 2}));
}

ui::Path roundedRect(foundation::Rect rect, double radius) {
    ui::Path path;
    addRoundedRect(path, rect, radius);
    return path;
}

bool hasBorder(const ui::View& view) {
    return view.borderWidth() > 0 && !view.borderColor().isClear();
}

bool isVisible(const ui::View& view) {
    return !view.isHidden() && view.alpha() > 0;
}

// A translucent view needs a layer when more than one thing of its own draws, or it has children.
bool needsLayer(const ui::View& view) {
    for (const auto& child : view.subviews()) {
        if (isVisible(*child)) {
            return true;
        }
    }
    // Drawn one by one at the view's alpha, overlapping parts would show through each other. A
    // layer composites them first and applies the alpha once. For example, a background and a
    // border count 2 parts and need a layer, while a background alone does not.
    int parts = (view.backgroundColor().isClear() ? 0 : 1) + (hasBorder(view) ? 1 : 0) +
                (view.hasOwnContent() ? 1 : 0);
    return parts > 1;
}

// Where a view's own coordinates go in its superview's bounds coordinates: about its centre
// when it is transformed.
QTransform placement(const ui::View& view) {
    ui::Transform t = view.transform();
    // Without a transform only the frame's origin matters. With one, the bounds' centre is moved
    // to the origin, transformed, and then moved to the view's centre.
    if (t.isIdentity()) {
        return QTransform::fromTranslate(view.frame().x(), view.frame().y());
    }
    Size size = view.bounds().size;
    Point centre = view.center();
    return QTransform::fromTranslate(-size.width / 2, -size.height / 2) *
           QTransform(t.a, t.b, t.c, t.d, t.tx, t.ty) *
           QTransform::fromTranslate(centre.x, centre.y);
}

// Where the view and its unclipped descendants may paint, in the view's own coordinates.
QRectF visualRect(const ui::View& view) {
    Size size = view.bounds().size;
    QRectF rect(0, 0, size.width, size.height);
    // The view's own content may reach past its bounds. Unless the view clips, this recurses
    // through every visible descendant.
    rect |= QtCanvas::qRect(view.ownContentRect());
    if (view.clipsToBounds()) {
        return rect;
    }
    QTransform content = QTransform::fromTranslate(-view.bounds().x(), -view.bounds().y());
    for (const auto& child : view.subviews()) {
        if (isVisible(*child)) {
            rect |= (placement(*child) * content).mapRect(visualRect(*child));
        }
    }
    return rect;
}

// Whether the view, or one of its descendants that starts at its top left, fills `size` points
// with an opaque background, so that no pixel of the frame is left undrawn.
bool covers(const ui::View& view, Size size) {
    foundation::Rect bounds = view.bounds();
    // Only an identity transform, full alpha and bounds at the origin at least `size` big can
    // cover. A child is tested against the same `size`, not its own.
    if (!isVisible(view) || view.alpha() < 1 || !view.transform().isIdentity() || bounds.x() != 0 ||
        bounds.y() != 0 || bounds.width() < size.width || bounds.height() < size.height) {
        return false;
    }
    // qColor rounds alpha, so an alpha of 0.999 counts as opaque. Rounded corners leave their
    // corner pixels uncovered.
    if (QtCanvas::qColor(view.backgroundColor()).alpha() == 255 && view.cornerRadius() <= 0) {
        return true;
    }
    for (const auto& child : view.subviews()) {
        if (child->frame().x() == 0 && child->frame().y() == 0 && covers(*child, size)) {
            return true;
        }
    }
    return false;
}

// Whether a subview paints an opaque background over all of the view's bounds, so that the
// view's own background never shows.
bool backgroundCovered(const ui::View& view) {
    const foundation::Rect bounds = view.bounds();
    if (bounds.x() != 0 || bounds.y() != 0) {
        return false;
    }
    return std::any_of(view.subviews().begin(), view.subviews().end(), [&](const auto& child) {
        return child->frame().x() == 0 && child->frame().y() == 0 && covers(*child, bounds.size);
    });
}

// Whether the window's content covers every pixel of a frame of `pixels`.
bool coversFrame(const ui::Window& window, double scale, QSize pixels) {
    Size size = window.bounds().size;
    // The comparison is exact. For example, 375 points at scale 3 gives 1125 pixels and matches,
    // while 375.2 points at scale 2 gives 750.4, which never equals the 751 pixels, so the frame
    // is cleared.
    return size.width * scale == pixels.width() && size.height * scale == pixels.height() &&
           covers(window, size);
}

} // namespace

Renderer::Renderer(std::unique_ptr<QtCanvas> canvas) : canvas_(std::move(canvas)) {}

QSize Renderer::framePixels(const ui::Window& window, double scale) {
    Size size = window.bounds().size;
    // For example, 390 × 3 = 1170 pixels exactly, and 100.3 × 2 = 200.6 gives 201. The 1e-6 keeps
    // rounding noise from adding a pixel.
    return {std::max(0, static_cast<int>(std::ceil(size.width * scale - 1e-6))),
            std::max(0, static_cast<int>(std::ceil(size.height * scale - 1e-6)))};
}

QImage Renderer::render(ui::Window& window, double scale) {
    // Layout runs first so the sizes below are current.
    window.layoutIfNeeded();
    QSize pixels = framePixels(window, scale);
    // Reuse the last frame's buffer unless the caller still holds it.
    if (frame_.size() != pixels || !frame_.isDetached()) {
        frame_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    }
    // An empty frame is returned before any painter is opened on it.
    if (pixels.isEmpty()) {
        return frame_;
    }
    // A new buffer's pixels are undefined, so they are filled unless the content paints every one.
    if (!coversFrame(window, scale, pixels)) {
        frame_.fill(Qt::black);
    }
    QPainter painter(&frame_);
    paintFrame(window, painter, scale, frame_.rect());
    return frame_;
}

const QImage& Renderer::renderArea(ui::Window& window, double scale, const QRegion& area) {
    window.layoutIfNeeded();
    // scale_ is the scale of the last paintFrame, so a changed scale or size repaints everything.
    // render returns frame_ itself.
    if (frame_.size() != framePixels(window, scale) || scale != scale_) {
        frame_ = render(window, scale);
        return frame_;
    }
    const QRegion shown = area & frame_.rect();
    if (shown.isEmpty()) {
        return frame_;
    }
    QPainter painter(&frame_);
    painter.setClipRegion(shown);
    if (!coversFrame(window, scale, frame_.size())) {
        // The painter's clip region limits this fill to the shown pixels. Views outside shown's
        // bounding rect are skipped through clip_.
        painter.fillRect(shown.boundingRect(), Qt::black);
    }
    paintFrame(window, painter, scale, shown.boundingRect());
    return frame_;
}

void Renderer::paintFrame(ui::Window& window, QPainter& painter, double scale, QRect clip) {
    canvas_->setTarget({&painter, {}}, scale);
    scale_ = scale;
    clip_ = clip;
    layerDepth_ = 0;
    paintContents(window, QTransform());
    // The status bar is drawn last, in window points at full opacity, over all the content.
    canvas_->setPlace(QTransform());
    painter.setOpacity(1);
    ui::StatusBar::draw(*canvas_, window.bounds().size.width);
    // The canvas must not keep the painter, which is ended next.
    canvas_->setTarget({}, scale);
    painter.end();
    canvas_->endFrame();
}

QRectF Renderer::exactDeviceRect(const QRectF& rect, const QTransform& place) const {
    // Anything beyond a translation maps to a bounding box. The result is never rounded: for
    // example, place dx 10.25 with rect x 2 and width 3 at scale 2 gives x 24.5 and width 6.
    if (place.type() > QTransform::TxTranslate) {
        return (place * QTransform::fromScale(scale_, scale_)).mapRect(rect);
    }
    return {(place.dx() + rect.x()) * scale_, (place.dy() + rect.y()) * scale_,
            rect.width() * scale_, rect.height() * scale_};
}

QRect Renderer::deviceRect(const QRectF& rect, const QTransform& place) const {
    // The smallest whole-pixel rect holding it; for example, 24.5 to 30.5 becomes 24 to 31.
    return exactDeviceRect(rect, place).toAlignedRect();
}

bool Renderer::onPixels(const QRectF& rect, const QTransform& place) const {
    const QRectF device = exactDeviceRect(rect, place);
    // True only when every edge falls on a whole pixel, so x 24.5 gives false.
    return device == QRectF(device.toAlignedRect());
}

// Asked only where it costs no walk of the subviews: of a view that clips them or has none.
bool Renderer::outsideClip(const ui::View& view, const QTransform& place) const {
    if (!view.clipsToBounds() && !view.subviews().empty()) {
        // Such a view is then painted, and each of its subviews is tested on its own.
        return false;
    }
    return !deviceRect(visualRect(view), place).intersects(clip_);
}

void Renderer::paintView(const ui::View& view, const QTransform& place, const QRegion& givenUp) {
    if (!isVisible(view) || outsideClip(view, place)) {
        return;
    }
    if (givenUp.isEmpty()) {
        paintVisible(view, place);
        return;
    }
    canvas_->save();
    QPainter& painter = canvas_->painter();
    // The world transform is reset so the regions, held in frame pixels and shifted by the
    // target's offset, are taken in painter pixels. forgetPlace makes the next drawing call
    // restore the place.
    painter.setWorldTransform(QTransform());
    canvas_->forgetPlace();
    const QPoint offset = canvas_->offset();
    painter.setClipRegion(QRegion(clip_.translated(-offset)) - givenUp.translated(-offset),
                          Qt::IntersectClip);
    paintVisible(view, place);
    // restore also drops the clip, so only this view loses the given-up pixels.
    canvas_->restore();
}

std::vector<QRegion> Renderer::pixelsGivenUp(const ui::View& view, const QTransform& place,
                                             const QTransform& content) const {
    const double halfPoint = scale_ / 2;
    const auto& subviews = view.subviews();
    // Gaps are kept only where half a point is under a pixel: at scale 1.5, halfPoint is 0.75.
    // They are also kept only under a translation, where device rects stay exact.
    if (halfPoint >= 1 || subviews.empty() || place.type() > QTransform::TxTranslate) {
        return {};
    }
    std::vector<std::size_t> opaque;
    std::vector<QRectF> boxes;
    for (std::size_t i = 0; i < subviews.size(); ++i) {
        const ui::View& child = *subviews[i];
        const Size size = child.bounds().size;
        // Only a subview that covers its own bounds with opaque pixels can hide a gap. covers
        // demands an identity transform, so its placement is a translation.
        if (covers(child, size)) {
            opaque.push_back(i);
            boxes.push_back(
                exactDeviceRect({0, 0, size.width, size.height}, placement(child) * content));
        }
    }
    if (boxes.empty()) {
        return {};
    }
    std::optional<QRectF> edges;
    const foundation::Rect bounds = view.bounds();
    // With the bounds at the origin, the view's own rect and its bounds' rect coincide in device
    // pixels.
    if (bounds.x() == 0 && bounds.y() == 0) {
        edges = exactDeviceRect({0, 0, bounds.width(), bounds.height()}, place);
    }
    std::vector<QRegion> byBox = PixelGaps::givenUp(edges, boxes, halfPoint);
    std::vector<QRegion> out(subviews.size());
    for (std::size_t k = 0; k < opaque.size(); ++k) {
        // The regions are indexed by subview; non-opaque subviews get empty regions.
        out[opaque[k]] = std::move(byBox[k]);
    }
    return out;
}

void Renderer::paintVisible(const ui::View& view, const QTransform& place) {
    if (view.alpha() >= 1) {
        paintContents(view, place);
        return;
    }
    if (needsLayer(view)) {
        paintInLayer(view, place);
        return;
    }
    QPainter& painter = canvas_->painter();
    double opacity = painter.opacity();
    // With at most one part and no visible subviews nothing overlaps, so multiplying the opacity
    // matches a layer.
    painter.setOpacity(opacity * view.alpha());
    paintContents(view, place);
    painter.setOpacity(opacity);
}

void Renderer::paintContents(const ui::View& view, const QTransform& place) {
    Size size = view.bounds().size;
    foundation::Rect rect(0, 0, size.width, size.height);
    double radius = view.cornerRadius();
    // Turned edges want smoothing; a half turn keeps them on the pixel grid.
    bool turned = place.type() >= QTransform::TxRotate;
    canvas_->setPlace(place);
    if (!view.backgroundColor().isClear()) {
        if (radius > 0 || turned) {
            canvas_->fillPath(roundedRect(rect, radius), view.backgroundColor(), true);
        } else if (!onPixels(QtCanvas::qRect(rect), place) || !backgroundCovered(view)) {
            // On whole pixels a covering subview fills every pixel of these; between them, a
            // clip on the way may round its edges inwards.
            canvas_->fillRect(rect, view.backgroundColor());
        }
    }

    bool clips = view.clipsToBounds();
    QRect savedClip = clip_;
    if (clips) {
        // When this leaves nothing, the view's content, subviews, overlay and border are all
        // skipped.
        clip_ &= deviceRect(QtCanvas::qRect(rect), place);
        if (clip_.isEmpty()) {
            clip_ = savedClip;
            return;
        }
        canvas_->save();
        if (radius > 0) {
            canvas_->clipToPath(roundedRect(rect, radius));
        } else {
            canvas_->clipToRect(rect);
        }
    }
    view.draw(*canvas_);
    // The bounds' origin scrolls the subviews. For example, with bounds y at 100, a child at frame
    // y 100 is drawn at the view's top.
    QTransform content = QTransform::fromTranslate(-view.bounds().x(), -view.bounds().y()) * place;
    const std::vector<QRegion> givenUp = pixelsGivenUp(view, place, content);
    const auto& subviews = view.subviews();
    for (std::size_t i = 0; i < subviews.size(); ++i) {
        paintView(*subviews[i], placement(*subviews[i]) * content,
                  givenUp.empty() ? QRegion() : givenUp[i]);
    }
    // The subviews changed the place, so the view's own is set again for the overlay and the
    // border.
    canvas_->setPlace(place);
    view.drawOverSubviews(*canvas_);
    if (clips) {
        canvas_->restore();
        clip_ = savedClip;
    }

    if (hasBorder(view)) {
        canvas_->setPlace(place);
        double width = std::min({view.borderWidth(), size.width / 2, size.height / 2});
        // The band is the outer rounded rect with a second one inset by the width. Under
        // QPainterPath's default odd-even fill, the inner one is a hole. The width is clamped to
        // half the shorter side, so a 10×4 view with border 3 fills entirely. The inner radius
        // shrinks by the width; for example, 8 becomes 6.
        ui::Path border = roundedRect(rect, radius);
        addRoundedRect(border,
                       {width, width, size.width + -width - width, size.height + -width - width},
                       std::max(0.0, radius - width));
        canvas_->fillPath(border, view.borderColor(), radius > 0 || turned);
    }
}

void Renderer::paintInLayer(const ui::View& view, const QTransform& place) {
    // area is in frame pixels and limited to the current clip.
    QRect area = deviceRect(visualRect(view), place) & clip_;
    if (area.isEmpty()) {
        return;
    }
    // One layer per nesting depth, grown but never shrunk, so a nested layer never overwrites the
    // one it is drawn into.
    if (layers_.size() <= layerDepth_) {
        layers_.resize(layerDepth_ + 1);
    }
    QImage& layer = layers_[layerDepth_];
    if (layer.width() < area.width() || layer.height() < area.height()) {
        layer =
            QImage(std::max(layer.width(), area.width()), std::max(layer.height(), area.height()),
                   QImage::Format_ARGB32_Premultiplied);
    }
    QRect local(QPoint(0, 0), area.size());

    QRect outerClip = clip_;
    {
        QPainter painter(&layer);
        // Source composition is needed because drawing transparent with SourceOver would leave the
        // last use's pixels.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(local, Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setClipRect(local);
        // With offset area.topLeft, frame pixel area.topLeft lands at layer pixel (0, 0).
        QtCanvas::Target outer = canvas_->setTarget({&painter, area.topLeft()}, scale_);
        clip_ = area;
        ++layerDepth_;
        paintContents(view, place);
        --layerDepth_;
        canvas_->setTarget(outer, scale_);
    }
    clip_ = outerClip;

    QPainter& painter = canvas_->painter();
    double opacity = painter.opacity();
    painter.setWorldTransform(QTransform());
    canvas_->forgetPlace();
    painter.setOpacity(opacity * view.alpha());
    // The outer target's offset is subtracted, which is non-zero when this layer is itself drawn
    // inside another.
    painter.drawImage(area.topLeft() - canvas_->offset(), layer, local);
    painter.setOpacity(opacity);
}

} // namespace render
