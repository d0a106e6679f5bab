/*
 * Every sp length is scaled from the 375-point design width to the main screen.
 */
#include "shell/ScaledPoints.h"

#include "platform/ui/views/Screen.h"

namespace {

constexpr double kDesignWidth = 375;

} // namespace

double sp(double n) {
    return ui::Screen::main().scaled(n, kDesignWidth);
}
