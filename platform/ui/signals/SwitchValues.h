#pragma once

#include "platform/reactive/Signal.h"
#include "platform/ui/views/Switch.h"

#include <memory>

namespace reactive {

// Sends whether the switch is on now, then its state after each change the user makes, until the
// subscription ends; a switch that has already gone completes at once.
Signal<bool> switchValues(const std::shared_ptr<ui::Switch>& control);

} // namespace reactive
