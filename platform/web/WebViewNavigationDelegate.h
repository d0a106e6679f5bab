#pragma once

#include "platform/net/HttpError.h"

namespace web {

class WebView;

// Told of a web view's loads on the main loop: each load starts, then finishes or fails, once.
class WebViewNavigationDelegate {
public:
    virtual ~WebViewNavigationDelegate() = default;
    virtual void didStartProvisionalNavigation(WebView& webView) { (void)webView; }
    // The page and its style sheets are in; pictures may still arrive.
    virtual void didFinishNavigation(WebView& webView) { (void)webView; }
    virtual void didFailNavigation(WebView& webView, const net::HttpError& error) {
        (void)webView;
        (void)error;
    }
};

} // namespace web
