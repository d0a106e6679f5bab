#include "tests/support/Contrast.h"

#include "platform/render/Renderer.h"

#include <QImage>
#include <algorithm>
#include <cmath>

namespace testsupport {

namespace {

constexpr double kScale = 2;

double linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(foundation::Color c) {
    return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

// A rendered (premultiplied) pixel laid over white.
foundation::Color opaque(QRgb pixel) {
    const int clear = 255 - qAlpha(pixel);
    return foundation::Color::rgb(qRed(pixel) + clear, qGreen(pixel) + clear, qBlue(pixel) + clear);
}

} // namespace

double contrastRatio(foundation::Color a, foundation::Color b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double drawnContrast(ui::Window& window, ui::Rect area, const std::function<void()>& change) {
    render::Renderer renderer;
    const QImage before = renderer.render(window, kScale);
    change();
    const QImage after = renderer.render(window, kScale);
    const QRect pixels = QRect(static_cast<int>(std::floor(area.x() * kScale)),
                               static_cast<int>(std::floor(area.y() * kScale)),
                               static_cast<int>(std::ceil(area.width() * kScale)),
                               static_cast<int>(std::ceil(area.height() * kScale)))
                             .intersected(after.rect());
    double best = 1;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        const auto* was = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* is = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            best = std::max(best, contrastRatio(opaque(was[x]), opaque(is[x])));
        }
    }
    return best;
}

double viewContrast(ui::Window& window, ui::View& view) {
    const double alpha = view.alpha();
    view.setAlpha(0);
    return drawnContrast(window, view.convertRectToView(view.bounds(), nullptr),
                         [&] { view.setAlpha(alpha); });
}

} // namespace testsupport
