/*
 * Tests the hidden and content-size signals: each sends the current value on subscribing, then
 * each change, skipping a set that repeats the value, sends nothing after its subscription is
 * disposed, and completes for a view that is gone. One test has a subscriber dispose itself while
 * a value is being delivered, and the other subscriber must still get every value.
 */
#include "platform/ui/signals/ViewSignals.h"

#include "platform/ui/layout/ConstraintMaker.h"
#include "tests/support/Recorder.h"

#include <gtest/gtest.h>

namespace {

using reactive::Recorder;

TEST(ViewSignalsTest, SendsTheHiddenFlagNowThenEachChangeUntilDisposed) {
    auto view = std::make_shared<ui::View>();
    view->setHidden(true);
    Recorder<bool> recorder;
    auto subscription = recorder.subscribe(reactive::hiddenSignal(view));
    // The view is already hidden, so this repeat sends nothing.
    view->setHidden(true);
    view->setHidden(false);
    view->setHidden(true);
    EXPECT_EQ(recorder.values, (std::vector<bool>{true, false, true}));

    subscription.dispose();
    view->setHidden(false);
    EXPECT_EQ(recorder.values.size(), 3u);
    EXPECT_EQ(recorder.completions, 0);
}

TEST(ViewSignalsTest, SubscribersThatEndWhileToldDoNotStopTheOthers) {
    auto view = std::make_shared<ui::View>();
    std::vector<bool> first;
    foundation::Disposable firstSubscription;
    // The first ends itself once the view hides.
    firstSubscription = reactive::hiddenSignal(view).subscribe([&](bool hidden) {
        first.push_back(hidden);
        if (hidden) {
            // Disposing from inside its own handler: first gets false and true, while second still
            // gets the later false.
            firstSubscription.dispose();
        }
    });
    Recorder<bool> second;
    second.subscribe(reactive::hiddenSignal(view));
    view->setHidden(true);
    view->setHidden(false);
    EXPECT_EQ(first, (std::vector<bool>{false, true}));
    EXPECT_EQ(second.values, (std::vector<bool>{false, true, false}));
}

TEST(ViewSignalsTest, AViewAlreadyGoneCompletesAtOnce) {
    auto view = std::make_shared<ui::View>();
    auto signal = reactive::hiddenSignal(view);
    view.reset();
    Recorder<bool> recorder;
    recorder.subscribe(signal);
    EXPECT_TRUE(recorder.values.empty());
    EXPECT_EQ(recorder.completions, 1);
}

// A set size and one the layout gives are both told, each value once.
TEST(ViewSignalsTest, SendsTheContentSizeNowThenEachChangeUntilDisposed) {
    auto scroll = std::make_shared<ui::ScrollView>();
    Recorder<foundation::Size> recorder;
    auto subscription = recorder.subscribe(reactive::contentSizeSignal(scroll));
    scroll->setContentSize({10, 20});
    // The same size again is not sent.
    scroll->setContentSize({10, 20});
    scroll->setContentSize({10, 30});
    EXPECT_EQ(recorder.values, (std::vector<foundation::Size>{{0, 0}, {10, 20}, {10, 30}}));

    subscription.dispose();
    scroll->setContentSize({10, 40});
    EXPECT_EQ(recorder.values.size(), 3u);

    // With the pointer reset, the signal is made from an empty view and completes.
    scroll.reset();
    Recorder<foundation::Size> late;
    late.subscribe(reactive::contentSizeSignal(scroll));
    EXPECT_EQ(late.completions, 1);
}

TEST(ViewSignalsTest, TheContentSizeALayoutGivesIsSent) {
    auto scroll = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, 100, 100});
    auto content = std::make_shared<ui::View>();
    scroll->addSubview(content);
    // The content is pinned to the scroll view's edges at 100 × 250, and that layout-given size
    // becomes the content size.
    content->makeConstraints([&](layout::ConstraintMaker& make) {
        make.edges().equalTo(scroll);
        make.width().equalTo(100);
        make.height().equalTo(250);
    });
    Recorder<foundation::Size> recorder;
    recorder.subscribe(reactive::contentSizeSignal(scroll));
    scroll->layoutIfNeeded();
    // Before the layout the content size is 0 × 0; layoutIfNeeded then gives 100 × 250, sent once.
    EXPECT_EQ(recorder.values, (std::vector<foundation::Size>{{0, 0}, {100, 250}}));
}

} // namespace
