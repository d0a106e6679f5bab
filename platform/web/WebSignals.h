#pragma once

#include "platform/reactive/Signal.h"
#include "platform/web/WebView.h"

#include <memory>

namespace reactive {

// Sends the web view's estimated progress now, then each new value, until the subscription
// ends; a web view that has already gone completes at once.
Signal<double> estimatedProgressSignal(const std::shared_ptr<web::WebView>& webView);

} // namespace reactive
