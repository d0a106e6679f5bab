/*
 * Makes text signals for a single-line field and for a multi-line text view. Both send the current
 * text on subscription. The field then relays its editing-changed control events through
 * controlEvents. The text view instead observes its text-change notification in the default
 * notification centre. Disposing the subscription ends the event subscription or removes the
 * observer.
 */
#include "platform/ui/signals/TextSignals.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/signals/ControlSignals.h"

namespace reactive {

Signal<std::string> textSignal(const std::shared_ptr<ui::TextField>& field) {
    std::weak_ptr<ui::TextField> weak = field;
    // Made once per call and shared by every subscription, each of which adds its own target when
    // it subscribes to it.
    auto edits = controlEvents(field, ui::ControlEventEditingChanged);
    return Signal<std::string>::create([weak, edits](Subscriber<std::string>& subscriber) {
        auto target = weak.lock();
        if (!target) {
            subscriber.sendCompleted();
            return foundation::Disposable();
        }
        subscriber.sendNext(target->text());
        return edits.subscribe(
            [subscriber](const std::shared_ptr<ui::Control>& sender) {
                subscriber.sendNext(static_cast<const ui::TextField&>(*sender).text());
            },
            [subscriber] { subscriber.sendCompleted(); });
    });
}

Signal<std::string> textSignal(const std::shared_ptr<ui::TextView>& textView) {
    std::weak_ptr<ui::TextView> weak = textView;
    return Signal<std::string>::create([weak](Subscriber<std::string>& subscriber) {
        auto target = weak.lock();
        if (!target) {
            subscriber.sendCompleted();
            return foundation::Disposable();
        }
        subscriber.sendNext(target->text());
        auto& center = foundation::NotificationCenter::defaultCenter();
        auto token = center.addObserver(weak, ui::textViewTextDidChangeNotification, target.get(),
                                        [weak, subscriber](const foundation::Notification&) {
                                            // The callback holds the view weakly, so if the view
                                            // has gone before the observer is removed, nothing is
                                            // sent.
                                            if (auto view = weak.lock()) {
                                                subscriber.sendNext(view->text());
                                            }
                                        });
        return foundation::Disposable(
            [token] { foundation::NotificationCenter::defaultCenter().removeObserver(token); });
    });
}

} // namespace reactive
