#pragma once

#include "platform/foundation/Disposable.h"
#include "platform/web/WebView.h"

#include <memory>

// Keeps a web view that hangs in a screen's column, scrolled by the column, as high as its page.
class WebPageHeight {
public:
    // Sets the web view's height constraint to its page's height now.
    static void fit(const std::shared_ptr<web::WebView>& webView);
    // Fits the web view after each change of its page's height (a new page, a new width, a
    // picture that arrived) until the returned handle is disposed. The fit comes on the next
    // turn of the loop: the change can come from inside a layout pass.
    static foundation::Disposable follow(const std::shared_ptr<web::WebView>& webView);
};
