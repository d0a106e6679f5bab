#include "platform/ui/views/Screen.h"

namespace ui {

Screen& Screen::main() {
    static Screen screen;
    return screen;
}

double sp(double n) {
    return Screen::main().bounds().width() / 375.0 * n;
}

} // namespace ui
