#include "platform/web/DrawingRecorder.h"

#include "platform/ui/text/TextMeasurer.h"

namespace ui {

void DrawingRecorder::record(Call call) {
    call(target_);
    calls_.push_back(std::move(call));
}

void DrawingRecorder::save() {
    record([](Canvas& canvas) { canvas.save(); });
}

void DrawingRecorder::restore() {
    record([](Canvas& canvas) { canvas.restore(); });
}

void DrawingRecorder::translate(double dx, double dy) {
    record([=](Canvas& canvas) { canvas.translate(dx, dy); });
}

void DrawingRecorder::rotate(double degrees) {
    record([=](Canvas& canvas) { canvas.rotate(degrees); });
}

void DrawingRecorder::multiplyOpacity(double factor) {
    record([=](Canvas& canvas) { canvas.multiplyOpacity(factor); });
}

void DrawingRecorder::clipToRect(foundation::Rect rect) {
    record([=](Canvas& canvas) { canvas.clipToRect(rect); });
}

void DrawingRecorder::clipToPath(const Path& path) {
    record([=](Canvas& canvas) { canvas.clipToPath(path); });
}

void DrawingRecorder::fillRect(foundation::Rect rect, foundation::Color color) {
    record([=](Canvas& canvas) { canvas.fillRect(rect, color); });
}

void DrawingRecorder::fillPath(const Path& path, foundation::Color color, bool antialiased) {
    record([=](Canvas& canvas) { canvas.fillPath(path, color, antialiased); });
}

void DrawingRecorder::fillEllipse(foundation::Rect rect, foundation::Color color, Stroke outline) {
    record([=](Canvas& canvas) { canvas.fillEllipse(rect, color, outline); });
}

void DrawingRecorder::strokeLine(foundation::Point from, foundation::Point to,
                                 foundation::Color color, double width) {
    record([=](Canvas& canvas) { canvas.strokeLine(from, to, color, width); });
}

void DrawingRecorder::drawImage(const std::shared_ptr<Image>& image, foundation::Rect rect,
                                std::optional<foundation::Color> tint) {
    record([=](Canvas& canvas) { canvas.drawImage(image, rect, tint); });
}

void DrawingRecorder::drawText(const TextLayout& layout, const Font& font, double kern,
                               foundation::Point origin, foundation::Color color) {
    record([=](Canvas& canvas) { canvas.drawText(layout, font, kern, origin, color); });
}

} // namespace ui
