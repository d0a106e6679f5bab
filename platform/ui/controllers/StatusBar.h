#pragma once

namespace ui {

class Canvas;

// The phone's status bar: the time and a battery, 20 points tall over the top of the screen.
class StatusBar {
public:
    static constexpr double height = 20;

    // Draws it in points across a screen `screenWidth` wide, unless the application hides it.
    static void draw(Canvas& canvas, double screenWidth);
};

} // namespace ui
