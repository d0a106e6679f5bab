#pragma once

#include "platform/reactive/Signal.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/views/View.h"

#include <memory>

namespace reactive {

// Sends whether the view is hidden now, then the new value on each change, until the
// subscription ends; a view that has already gone completes at once.
Signal<bool> hiddenSignal(const std::shared_ptr<ui::View>& view);

// Sends the scroll view's content size now, then the new value on each change, until the
// subscription ends; a scroll view that has already gone completes at once.
Signal<foundation::Size> contentSizeSignal(const std::shared_ptr<ui::ScrollView>& scrollView);

} // namespace reactive
