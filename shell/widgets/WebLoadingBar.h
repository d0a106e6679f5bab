#pragma once

#include "platform/foundation/Disposable.h"
#include "platform/ui/views/ProgressView.h"
#include "platform/web/WebView.h"

#include <memory>

// The thin bar over a web page while it loads: it fills with the web view's estimated progress,
// and can hide as the content it stood over fades in.
class WebLoadingBar : public ui::ProgressView {
public:
    // How long the content takes to fade in.
    static constexpr double kFadeInDuration = 0.25;

    WebLoadingBar(ui::Color progressTint, ui::Color trackTint);

    // Fills the bar with the web view's estimated progress until the returned handle is disposed.
    foundation::Disposable follow(const std::shared_ptr<web::WebView>& webView);
    // Hides the bar as `content` fades in; `root` is laid out inside the fade, so that what the
    // page's height moves moves with it.
    void hideFadingIn(const std::shared_ptr<ui::View>& root,
                      const std::shared_ptr<ui::View>& content);
};
