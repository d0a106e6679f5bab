/*
 * Checks that reactive::controlEvents sends its control for the events it was made with and no
 * others, sends nothing after its subscription is disposed, and completes once the control is
 * destroyed.
 */
#include "platform/ui/signals/ControlSignals.h"

#include "platform/ui/views/Button.h"

#include <gtest/gtest.h>

namespace {

TEST(ControlSignalsTest, SendsTheControlForItsEventsUntilDisposed) {
    auto button = std::make_shared<ui::Button>();
    std::vector<ui::Control*> seen;
    auto subscription =
        reactive::controlEvents(button, ui::ControlEventTouchUpInside)
            .subscribe([&](const std::shared_ptr<ui::Control>& c) { seen.push_back(c.get()); });
    button->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    // TouchDown is outside the signal's events, so only the first send reaches the subscriber.
    button->sendActionsForControlEvents(ui::ControlEventTouchDown);
    EXPECT_EQ(seen, std::vector<ui::Control*>{button.get()});
    subscription.dispose();
    button->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    EXPECT_EQ(seen.size(), 1u);
}

TEST(ControlSignalsTest, AControlThatHasGoneCompletes) {
    std::weak_ptr<ui::Control> gone;
    auto signal = [&] {
        auto button = std::make_shared<ui::Button>();
        gone = button;
        return reactive::controlEvents(button, ui::ControlEventTouchUpInside);
    }();
    bool completed = false;
    signal.subscribe([](const auto&) {}, [&] { completed = true; });
    // The signal must not keep the button alive: it is gone before subscribing, and subscribing
    // completes at once.
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(completed);
}

} // namespace
