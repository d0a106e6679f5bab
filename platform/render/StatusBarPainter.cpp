/*
 * Draws the status bar in points across the top of the screen, or nothing when the application
 * hides it. It shows a fixed "9:41" in the 12-point bold system font, centred in the bar, and a
 * fully charged battery near the right edge. Both are white for the light-content style and black
 * otherwise.
 */
#include "platform/render/StatusBarPainter.h"

#include "platform/ui/controllers/Application.h"

#include <QPainterPath>

namespace render {

void StatusBarPainter::paint(QPainter& painter, double screenWidth, TextPainter& text) {
    ui::Application& application = ui::Application::shared();
    if (application.isStatusBarHidden()) {
        return;
    }
    QColor color =
        application.statusBarStyle() == ui::StatusBarStyle::LightContent ? Qt::white : Qt::black;
    ui::TextMeasurer& measurer = ui::TextMeasurer::shared();
    ui::Font font = ui::Font::boldSystemFont(12);
    ui::TextLayout time = measurer.layout("9:41", {font});
    text.paint(painter, time, measurer.fontFace(font),
               QPointF((screenWidth - time.size.width) / 2, (height - time.size.height) / 2),
               color);

    // Battery: an outlined body with a terminal nub on its right, filled to the full.
    const double bodyWidth = 22;
    const double bodyHeight = 10.5;
    const double nubWidth = 1.5;
    // The body ends 6 points plus the nub's width before the right edge. On a 375-point screen it
    // spans x 345.5 to 367.5, and the nub spans 368 to 369.5.
    QRectF body(screenWidth - 6 - nubWidth - bodyWidth, (height - bodyHeight) / 2, bodyWidth,
                bodyHeight);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath outline;
    outline.addRoundedRect(body, 2.5, 2.5);
    // With the odd-even rule, the rectangle inset by 1 point cuts a hole, leaving a 1-point
    // outline that the level rectangle, inset by 2, does not touch.
    outline.addRoundedRect(body.adjusted(1, 1, -1, -1), 1.5, 1.5);
    outline.setFillRule(Qt::OddEvenFill);
    painter.fillPath(outline, color);
    QPainterPath level;
    level.addRoundedRect(body.adjusted(2, 2, -2, -2), 1, 1);
    painter.fillPath(level, color);
    QPainterPath nub;
    nub.addRoundedRect(QRectF(body.right() + 0.5, body.center().y() - 2, nubWidth, 4), 0.75, 0.75);
    painter.fillPath(nub, color);
    // The hint is set to off rather than restored, because the painter state is not saved here.
    painter.setRenderHint(QPainter::Antialiasing, false);
}

} // namespace render
