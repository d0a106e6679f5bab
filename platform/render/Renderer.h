#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/render/QtCanvas.h"

#include <QImage>
#include <QRegion>
#include <QTransform>
#include <deque>
#include <memory>
#include <vector>

namespace ui {
class View;
class Window;
} // namespace ui

namespace render {

// Paints a window's view tree, with the status bar over it, into an image at a given scale: each
// view draws its own content on the canvas, between its background and its subviews.
class Renderer {
public:
    // `canvas` is what views draw on; by default a plain QtCanvas.
    explicit Renderer(std::unique_ptr<QtCanvas> canvas = std::make_unique<QtCanvas>());

    // Lays the window out and paints it; the image is Format_ARGB32_Premultiplied, the window's
    // size times the scale, with the scale as its device pixel ratio left at 1.
    QImage render(ui::Window& window, double scale);
    // Lays the window out and paints again only `area` (pixels of the frame) of the last frame,
    // the whole frame when its size or scale changed; the frame stays the renderer's.
    const QImage& renderArea(ui::Window& window, double scale, const QRegion& area);

private:
    // The frame's size in pixels for the window at the scale.
    static QSize framePixels(const ui::Window& window, double scale);
    // Paints the window over the painter's frame, views outside `clip` left out.
    void paintFrame(ui::Window& window, QPainter& painter, double scale, QRect clip);
    // `place` maps a view's own coordinates (its bounds' top left at (0, 0)) to window points.
    // `givenUp`: pixels of the frame the view leaves out to keep the gaps next to it.
    void paintView(const ui::View& view, const QTransform& place, const QRegion& givenUp);
    void paintVisible(const ui::View& view, const QTransform& place);
    // For each subview of a view at place, the pixels it gives up to keep a gap (PixelGaps);
    // empty when none does.
    std::vector<QRegion> pixelsGivenUp(const ui::View& view, const QTransform& place,
                                       const QTransform& content) const;
    void paintContents(const ui::View& view, const QTransform& place);
    void paintInLayer(const ui::View& view, const QTransform& place);
    // Whether nothing the view paints can reach the clip, so it need not be painted at all.
    bool outsideClip(const ui::View& view, const QTransform& place) const;
    QRectF exactDeviceRect(const QRectF& rect, const QTransform& place) const;
    // The pixels a rectangle at place touches.
    QRect deviceRect(const QRectF& rect, const QTransform& place) const;
    // Whether the rectangle at place lies exactly on pixel edges.
    bool onPixels(const QRectF& rect, const QTransform& place) const;

    std::unique_ptr<QtCanvas> canvas_;
    double scale_ = 1;
    // Bounding box of the current clip in target device pixels.
    QRect clip_;
    QImage frame_;
    // Offscreen layers for group opacity, one per nesting depth, reused between frames. A deque,
    // so that opening a deeper layer never moves one that is being painted.
    std::deque<QImage> layers_;
    std::size_t layerDepth_ = 0;
};

} // namespace render
