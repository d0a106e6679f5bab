/*
 * Draws the status bar straight onto the canvas: the time text centred across the screen and a
 * battery icon near the right edge, both vertically centred in the bar's height. Colour is white
 * for the light-content style and black for any other, and nothing is drawn while the application
 * hides the bar.
 */
#include "platform/ui/controllers/StatusBar.h"

#include "platform/ui/controllers/Application.h"
#include "platform/ui/text/TextMeasurer.h"
#include "platform/ui/views/Canvas.h"

namespace ui {

using foundation::Color;
using foundation::Rect;

void StatusBar::draw(Canvas& canvas, double screenWidth) {
    Application& application = Application::shared();
    if (application.isStatusBarHidden()) {
        return;
    }
    Color color = application.statusBarStyle() == StatusBarStyle::LightContent ? Color::white()
                                                                               : Color::black();
    Font font = Font::boldSystemFont(12);
    TextLayout time = TextMeasurer::shared().layout("9:41", {font});
    // The text is centred on both axes, at x = (screenWidth - text width) / 2.
    canvas.drawText(time, font, 0,
                    {(screenWidth - time.size.width) / 2, (height - time.size.height) / 2}, color);

    // Battery: an outlined body with a terminal nub on its right, filled to the full.
    const double bodyWidth = 22;
    const double bodyHeight = 10.5;
    const double nubWidth = 1.5;
    // On a 320-point screen the body starts at x = 320 - 6 - 1.5 - 22 = 290.5 and y = (20 - 10.5)
    // / 2 = 4.75, so its right edge is at 312.5.
    Rect body(screenWidth - 6 - nubWidth - bodyWidth, (height - bodyHeight) / 2, bodyWidth,
              bodyHeight);
    Path outline;
    outline.addRoundedRect(body, 2.5);
    // The second rectangle is the body inset one point on every side (20 by 8.5).
    outline.addRoundedRect(
        {body.x() + 1, body.y() + 1, body.width() + -1 - 1, body.height() + -1 - 1}, 1.5);
    canvas.fillPath(outline, color, true);
    Path level;
    // The level is the body inset two points on every side (18 by 6.5), spanning the whole inner
    // width.
    level.addRoundedRect(
        {body.x() + 2, body.y() + 2, body.width() + -2 - 2, body.height() + -2 - 2}, 1);
    canvas.fillPath(level, color, true);
    Path nub;
    // The nub starts half a point past the body; on a 320-point screen it runs from 313 to 314.5.
    nub.addRoundedRect({body.maxX() + 0.5, body.midY() - 2, nubWidth, 4}, 0.75);
    canvas.fillPath(nub, color, true);
}

} // namespace ui
