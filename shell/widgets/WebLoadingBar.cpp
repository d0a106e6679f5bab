/*
 * A progress bar that follows a web view's estimated loading progress through a subscription, and
 * hides itself inside an animation that fades the page content in.
 */
#include "shell/widgets/WebLoadingBar.h"

#include "platform/ui/animation/ViewAnimation.h"
#include "platform/web/WebSignals.h"

WebLoadingBar::WebLoadingBar(ui::Color progressTint, ui::Color trackTint) {
    setProgressTintColor(progressTint);
    setTrackTintColor(trackTint);
}

foundation::Disposable WebLoadingBar::follow(const std::shared_ptr<web::WebView>& webView) {
    return reactive::estimatedProgressSignal(webView).subscribe(
        [bar = weakSelf<WebLoadingBar>()](const double& progress) {
            if (auto shown = bar.lock()) {
                shown->setProgress(progress, false);
            }
        });
}

void WebLoadingBar::hideFadingIn(const std::shared_ptr<ui::View>& root,
                                 const std::shared_ptr<ui::View>& content) {
    ui::animate(kFadeInDuration, [&] {
        root->layoutIfNeeded();
        setHidden(true);
        content->setAlpha(1);
    });
}
