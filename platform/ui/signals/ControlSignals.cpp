/*
 * Turns a control's target-action events into a signal. Each subscription registers its own target
 * for the given events and removes it when disposed. The control is held only weakly, so the
 * signal does not keep it alive.
 */
#include "platform/ui/signals/ControlSignals.h"

namespace reactive {

Signal<std::shared_ptr<ui::Control>> controlEvents(const std::shared_ptr<ui::Control>& control,
                                                   unsigned events) {
    std::weak_ptr<ui::Control> weak = control;
    return Signal<std::shared_ptr<ui::Control>>::create(
        [weak, events](Subscriber<std::shared_ptr<ui::Control>>& subscriber) {
            auto target = weak.lock();
            if (!target) {
                subscriber.sendCompleted();
                return foundation::Disposable();
            }
            auto id = target->addTarget(
                [subscriber](ui::Control& sender) {
                    subscriber.sendNext(
                        std::static_pointer_cast<ui::Control>(sender.shared_from_this()));
                },
                events);
            return foundation::Disposable([weak, id] {
                if (auto c = weak.lock()) {
                    c->removeTarget(id);
                }
            });
        });
}

} // namespace reactive
