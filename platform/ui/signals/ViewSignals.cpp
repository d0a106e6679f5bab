/*
 * Exposes a view's hidden flag and a scroll view's content size as signals. Each subscription
 * sends the current value, registers an observer for later changes, and returns a disposable that
 * removes that observer. Views are held only weakly, so disposing after the view has gone does
 * nothing.
 */
#include "platform/ui/signals/ViewSignals.h"

namespace reactive {

Signal<bool> hiddenSignal(const std::shared_ptr<ui::View>& view) {
    std::weak_ptr<ui::View> weak = view;
    return Signal<bool>::create([weak](Subscriber<bool>& subscriber) {
        auto target = weak.lock();
        if (!target) {
            subscriber.sendCompleted();
            return foundation::Disposable();
        }
        // The current value goes out before the observer is added, so the subscriber has a value
        // before the first change arrives.
        subscriber.sendNext(target->isHidden());
        auto id =
            target->addHiddenObserver([subscriber](bool hidden) { subscriber.sendNext(hidden); });
        return foundation::Disposable([weak, id] {
            if (auto v = weak.lock()) {
                v->removeHiddenObserver(id);
            }
        });
    });
}

Signal<foundation::Size> contentSizeSignal(const std::shared_ptr<ui::ScrollView>& scrollView) {
    std::weak_ptr<ui::ScrollView> weak = scrollView;
    return Signal<foundation::Size>::create([weak](Subscriber<foundation::Size>& subscriber) {
        auto target = weak.lock();
        if (!target) {
            subscriber.sendCompleted();
            return foundation::Disposable();
        }
        subscriber.sendNext(target->contentSize());
        auto id = target->addContentSizeObserver(
            [subscriber](foundation::Size size) { subscriber.sendNext(size); });
        return foundation::Disposable([weak, id] {
            if (auto v = weak.lock()) {
                v->removeContentSizeObserver(id);
            }
        });
    });
}

} // namespace reactive
