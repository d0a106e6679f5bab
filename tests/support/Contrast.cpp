/*
 * Measures how strongly what a window draws stands out by rendering it at scale 2 before and after
 * a change that the caller supplies, then taking the pixel in an area whose two colours have the
 * highest contrast ratio. contrastRatio compares relative luminances computed from linearised
 * channels. drawnContrast, viewContrast and fieldInks all go through mostChanged, which makes a
 * fresh Renderer for each call. viewContrast and fieldInks make the change themselves, by hiding
 * the view or emptying the field first, and leave the view's alpha or the field's texts as they
 * found them.
 */
#include "tests/support/Contrast.h"

#include "platform/render/Renderer.h"

#include <QImage>
#include <algorithm>
#include <cmath>

namespace testsupport {

namespace {

// Area points are doubled to pixels, so an area at x = 10.3 starts at pixel floor(20.6) = 20.
constexpr double kScale = 2;

double linear(int channel) {
    const double c = channel / 255.0;
    // Turns an sRGB channel byte into linear light, with a straight segment near black and a power
    // curve above it.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(foundation::Color c) {
    return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

// A rendered (premultiplied) pixel laid over white.
foundation::Color opaque(QRgb pixel) {
    // Channels are premultiplied, so adding the missing alpha to each one lays the pixel over
    // white. A clear pixel (0,0,0,0) becomes white, and a half-clear red (128,0,0,128) becomes
    // (255,127,127).
    const int clear = 255 - qAlpha(pixel);
    return foundation::Color::rgb(qRed(pixel) + clear, qGreen(pixel) + clear, qBlue(pixel) + clear);
}

// The pixel inside `area` whose colour changes most with `change`: its colours before and after.
struct Change {
    // Starts at 1, the ratio of two equal colours, so an area with no change returns 1 with
    // default-constructed colours.
    double contrast = 1;
    foundation::Color before;
    foundation::Color after;
};

Change mostChanged(ui::Window& window, ui::Rect area, const std::function<void()>& change) {
    render::Renderer renderer;
    const QImage before = renderer.render(window, kScale);
    change();
    const QImage after = renderer.render(window, kScale);
    // The origin is rounded down and the size up, then the rectangle is clipped to the image so
    // that every scan line and column read below exists.
    const QRect pixels = QRect(static_cast<int>(std::floor(area.x() * kScale)),
                               static_cast<int>(std::floor(area.y() * kScale)),
                               static_cast<int>(std::ceil(area.width() * kScale)),
                               static_cast<int>(std::ceil(area.height() * kScale)))
                             .intersected(after.rect());
    Change most;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        const auto* was = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* is = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const double contrast = contrastRatio(opaque(was[x]), opaque(is[x]));
            // A strict comparison keeps the first pixel in row order when several pixels tie.
            if (contrast > most.contrast) {
                most = {contrast, opaque(was[x]), opaque(is[x])};
            }
        }
    }
    return most;
}

} // namespace

double contrastRatio(foundation::Color a, foundation::Color b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    // The 0.05 added to each side bounds the ratio: white against black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double drawnContrast(ui::Window& window, ui::Rect area, const std::function<void()>& change) {
    return mostChanged(window, area, change).contrast;
}

double viewContrast(ui::Window& window, ui::View& view) {
    const double alpha = view.alpha();
    // Hidden first, so that the "before" render shows only what lies beneath the view. The change
    // then restores the saved alpha.
    view.setAlpha(0);
    return drawnContrast(window, view.convertRectToView(view.bounds(), nullptr),
                         [&] { view.setAlpha(alpha); });
}

FieldInks fieldInks(ui::Window& window, ui::TextField& field, const std::string& sample) {
    const std::string text = field.text();
    const std::string placeholder = field.placeholder();
    const ui::Rect area = field.convertRectToView(field.bounds(), nullptr);
    // Both texts are cleared before each render, so every "before" is the empty field and the fill
    // sets only one of them.
    auto drawn = [&](const std::function<void()>& fill) {
        field.setText("");
        field.setPlaceholder("");
        return mostChanged(window, area, fill);
    };
    const Change hint = drawn([&] { field.setPlaceholder(sample); });
    const Change typed = drawn([&] { field.setText(sample); });
    field.setText(text);
    field.setPlaceholder(placeholder);
    // ground is the empty field's colour at the pixel where the placeholder stands out most, not
    // at the typed text's pixel.
    return {hint.before, hint.after, typed.after};
}

} // namespace testsupport
