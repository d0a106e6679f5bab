/*
 * Supplies a ui::Canvas on which every drawing and state call does nothing and the pixel scale is
 * 2, so a test subclasses it and overrides only the calls it records, as TextRecorder does with
 * drawText and PictureRecorder with drawImage.
 */
#pragma once

#include "platform/ui/views/Canvas.h"

namespace webtest {

// A canvas at scale 2 that draws nothing: tests override what they record.
class QuietCanvas : public ui::Canvas {
public:
    void save() override {}
    void restore() override {}
    void translate(double, double) override {}
    void rotate(double) override {}
    void multiplyOpacity(double) override {}
    void clipToRect(foundation::Rect) override {}
    void clipToPath(const ui::Path&) override {}
    // Pictures drawn on a recorder are asked for at twice their point size: 25 points wide is 50
    // pixels.
    double pixelScale() const override { return 2; }
    void fillRect(foundation::Rect, foundation::Color) override {}
    void fillPath(const ui::Path&, foundation::Color, bool) override {}
    void fillEllipse(foundation::Rect, foundation::Color, ui::Stroke) override {}
    void strokeLine(foundation::Point, foundation::Point, foundation::Color, double) override {}
    void drawImage(const std::shared_ptr<ui::Image>&, foundation::Rect,
                   std::optional<foundation::Color>) override {}
    void drawText(const ui::TextLayout&, const ui::Font&, double, foundation::Point,
                  foundation::Color) override {}
};

} // namespace webtest
