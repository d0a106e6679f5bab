#pragma once

#include "platform/ui/views/Canvas.h"

#include <functional>
#include <vector>

namespace ui {

// A canvas that hands each call on to another and keeps it, so that the drawing can be drawn
// again without what made it.
class DrawingRecorder final : public Canvas {
public:
    using Call = std::function<void(Canvas&)>;

    explicit DrawingRecorder(Canvas& target) : target_(target) {}
    // The calls so far, in order.
    std::vector<Call> takeCalls() { return std::move(calls_); }

    void save() override;
    void restore() override;
    void translate(double dx, double dy) override;
    void rotate(double degrees) override;
    void multiplyOpacity(double factor) override;
    void clipToRect(foundation::Rect rect) override;
    void clipToPath(const Path& path) override;
    double pixelScale() const override { return target_.pixelScale(); }
    void fillRect(foundation::Rect rect, foundation::Color color) override;
    void fillPath(const Path& path, foundation::Color color, bool antialiased) override;
    void fillEllipse(foundation::Rect rect, foundation::Color color, Stroke outline) override;
    void strokeLine(foundation::Point from, foundation::Point to, foundation::Color color,
                    double width) override;
    void drawImage(const std::shared_ptr<Image>& image, foundation::Rect rect,
                   std::optional<foundation::Color> tint) override;
    void drawText(const TextLayout& layout, const Font& font, double kern, foundation::Point origin,
                  foundation::Color color) override;

private:
    void record(Call call);

    Canvas& target_;
    std::vector<Call> calls_;
};

} // namespace ui
