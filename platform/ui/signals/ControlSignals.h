#pragma once

#include "platform/reactive/Signal.h"
#include "platform/ui/views/Control.h"

#include <memory>

namespace reactive {

// Sends the control each time one of the events happens, until the subscription ends; a control
// that has already gone completes at once.
Signal<std::shared_ptr<ui::Control>> controlEvents(const std::shared_ptr<ui::Control>& control,
                                                   unsigned events);

} // namespace reactive
