#include "platform/ui/text/MagnifierView.h"

#include "platform/ui/views/Canvas.h"

namespace ui {

namespace {

constexpr double kLens = 9.5;
constexpr double kLensLine = 1.6;
constexpr double kHandleLine = 1.8;

} // namespace

MagnifierView::MagnifierView(Color color) : View(Rect{0, 0, kWidth, kSide}), color_(color) {}

void MagnifierView::draw(Canvas& canvas) const {
    const double top = (bounds().height() - kSide) / 2;
    canvas.fillEllipse({kLeft, top, kLens, kLens}, Color::clear(), Stroke{color_, kLensLine});
    // The handle leaves the lens where its lower-right diagonal crosses the rim.
    const double rim = kLens / 2 * (1 + 0.7071);
    canvas.strokeLine({kLeft + rim, top + rim}, {kLeft + kSide - 1, top + kSide - 1}, color_,
                      kHandleLine);
}

} // namespace ui
