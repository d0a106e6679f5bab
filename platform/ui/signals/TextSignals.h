#pragma once

#include "platform/reactive/Signal.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/text/TextView.h"

#include <memory>
#include <string>

namespace reactive {

// Sends the field's text now, then its text after each edit the user makes, until the
// subscription ends; text set by the program is not sent. A field that has already gone
// completes at once.
Signal<std::string> textSignal(const std::shared_ptr<ui::TextField>& field);

// The same for a text view.
Signal<std::string> textSignal(const std::shared_ptr<ui::TextView>& textView);

} // namespace reactive
