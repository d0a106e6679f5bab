/*
 * Exposes a view's hidden flag as a signal that sends the current value on subscription, then each
 * value the view's observer reports.
 */
#include "platform/reactive/ViewSignals.h"

namespace reactive {

Signal<bool> hiddenSignal(const std::shared_ptr<ui::View>& view) {
    std::weak_ptr<ui::View> weak = view;
    return Signal<bool>::create([weak](Subscriber<bool>& subscriber) {
        auto target = weak.lock();
        // The view is already gone, so the signal completes at once.
        if (!target) {
            subscriber.sendCompleted();
            return Disposable();
        }
        subscriber.sendNext(target->isHidden());
        auto id =
            target->addHiddenObserver([subscriber](bool hidden) { subscriber.sendNext(hidden); });
        // Removes the observer only if the view still exists.
        return Disposable([weak, id] {
            if (auto v = weak.lock()) {
                v->removeHiddenObserver(id);
            }
        });
    });
}

} // namespace reactive
