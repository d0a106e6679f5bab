/*
 * Sets a web view's height constraint to its scroll view's content height, either once through fit
 * or after each content-size change through follow. The subscription captures only a weak pointer,
 * so it never keeps the view alive, and a fit queued for a view that is already gone does nothing.
 */
#include "shell/widgets/WebPageHeight.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/layout/ConstraintMaker.h"
#include "platform/ui/signals/ViewSignals.h"

void WebPageHeight::fit(const std::shared_ptr<web::WebView>& webView) {
    const double height = webView->scrollView()->contentSize().height;
    webView->updateConstraints(
        [&](layout::ConstraintMaker& make) { make.height().equalTo(height); });
}

foundation::Disposable WebPageHeight::follow(const std::shared_ptr<web::WebView>& webView) {
    std::weak_ptr<web::WebView> weak = webView;
    return reactive::contentSizeSignal(webView->scrollView())
        .subscribe([weak](const foundation::Size&) {
            foundation::dispatchAsyncMain([weak] {
                if (auto shown = weak.lock()) {
                    fit(shown);
                }
            });
        });
}
