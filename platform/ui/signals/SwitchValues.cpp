/*
 * Turns a switch's on state into a signal. Each subscription sends the current state, then adds a
 * value-changed target that sends the new state, and removes that target on disposal. The switch
 * is held only weakly.
 */
#include "platform/ui/signals/SwitchValues.h"

namespace reactive {

Signal<bool> switchValues(const std::shared_ptr<ui::Switch>& control) {
    std::weak_ptr<ui::Switch> weak = control;
    return Signal<bool>::create([weak](Subscriber<bool>& subscriber) {
        auto target = weak.lock();
        if (!target) {
            subscriber.sendCompleted();
            return foundation::Disposable();
        }
        subscriber.sendNext(target->isOn());
        auto id = target->addTarget(
            [subscriber](ui::Control& sender) {
                subscriber.sendNext(static_cast<ui::Switch&>(sender).isOn());
            },
            ui::ControlEventValueChanged);
        return foundation::Disposable([weak, id] {
            if (auto c = weak.lock()) {
                c->removeTarget(id);
            }
        });
    });
}

} // namespace reactive
