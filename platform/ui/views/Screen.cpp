/*
 * One process-wide screen, built on first use and shared by every caller.
 */
#include "platform/ui/views/Screen.h"

namespace ui {

Screen& Screen::main() {
    static Screen screen;
    return screen;
}

} // namespace ui
