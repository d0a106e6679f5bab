#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/render/ImageCache.h"
#include "platform/render/TextPainter.h"

#include <QImage>
#include <QPainter>
#include <QTransform>
#include <string>
#include <vector>

namespace ui {
class View;
class Window;
} // namespace ui

namespace render {

// Paints a window's view tree, with the status bar over it, into an image at a given scale.
class Renderer {
public:
    // Lays the window out and paints it; the image is Format_ARGB32_Premultiplied, the window's
    // size times the scale, with the scale as its device pixel ratio left at 1.
    QImage render(ui::Window& window, double scale);

private:
    // `place` maps a view's own coordinates (its bounds' top left at (0, 0)) to window points.
    void paintView(const ui::View& view, const QTransform& place);
    void paintContents(const ui::View& view, const QTransform& place);
    void paintInLayer(const ui::View& view, const QTransform& place);
    void paintOwnContent(const ui::View& view, foundation::Size size);
    void paintImage(const std::shared_ptr<ui::Image>& image, const QRectF& rect,
                    const foundation::Color* tint);
    void setPlace(const QTransform& place);
    QRect deviceRect(const QRectF& rect, const QTransform& place) const;

    QPainter* painter_ = nullptr;
    double scale_ = 1;
    // The device pixel of the target that the current painter's pixel (0, 0) stands for.
    QPoint layerOffset_;
    // Bounding box of the current clip in target device pixels.
    QRect clip_;
    QImage frame_;
    // Offscreen layers for group opacity, one per nesting depth, reused between frames.
    std::vector<QImage> layers_;
    std::size_t layerDepth_ = 0;
    ImageCache images_;
    TextPainter text_;
};

} // namespace render
