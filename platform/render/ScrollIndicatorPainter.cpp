/*
 * Fills a scroll view's indicator bars, skipping any bar that is absent, as rounded rectangles
 * with half the indicator thickness as their radius. Both go into one antialiased path, painted
 * with the indicator color's alpha times the view's current indicator alpha.
 */
#include "platform/render/ScrollIndicatorPainter.h"

#include <QPainterPath>

namespace render {

void ScrollIndicatorPainter::paint(QPainter& painter, const ui::ScrollView& scrollView) {
    double alpha = scrollView.scrollIndicatorAlpha();
    // A faded-out indicator draws nothing. For example, a color alpha of 0.5 and a view alpha of
    // 0.4 give qRound(51) = 51.
    if (alpha <= 0) {
        return;
    }
    ui::ScrollIndicator::Bars bars = scrollView.scrollIndicatorBars();
    constexpr foundation::Color color = ui::ScrollIndicator::color;
    constexpr double radius = ui::ScrollIndicator::thickness / 2;
    QPainterPath path;
    for (const auto& bar : {bars.horizontal, bars.vertical}) {
        if (bar) {
            path.addRoundedRect(QRectF(bar->x(), bar->y(), bar->width(), bar->height()), radius,
                                radius);
        }
    }
    if (path.isEmpty()) {
        return;
    }
    // save and restore keep the antialiasing hint from carrying over to whatever the caller paints
    // next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(path,
                     QColor(color.red, color.green, color.blue, qRound(color.alpha * alpha * 255)));
    painter.restore();
}

} // namespace render
