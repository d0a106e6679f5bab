/*
 * Turns the web view's progress observers into a signal: each subscription sends the current
 * value, adds an observer for later values, and removes it when disposed.
 */
#include "platform/web/WebSignals.h"

namespace reactive {

Signal<double> estimatedProgressSignal(const std::shared_ptr<web::WebView>& webView) {
    // Captured weakly, so neither the signal nor its disposal keeps the view alive.
    std::weak_ptr<web::WebView> weak = webView;
    return Signal<double>::create([weak](Subscriber<double>& subscriber) {
        auto target = weak.lock();
        if (!target) {
            subscriber.sendCompleted();
            return foundation::Disposable();
        }
        subscriber.sendNext(target->estimatedProgress());
        auto id = target->addEstimatedProgressObserver(
            [subscriber](double progress) { subscriber.sendNext(progress); });
        // A view already gone by disposal has no observer left to remove.
        return foundation::Disposable([weak, id] {
            if (auto view = weak.lock()) {
                view->removeEstimatedProgressObserver(id);
            }
        });
    });
}

} // namespace reactive
