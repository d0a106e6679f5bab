/*
 * Tests Disposable, whose copies share one action that runs at most once and that does not run
 * when a handle is destroyed. Also tests Disposables, a bag that runs its contents on dispose()
 * and on destruction, including entries added after dispose or during destruction. A subscription
 * placed in a view's bag ends with that view.
 */
#include "platform/reactive/Disposable.h"

#include "platform/reactive/Disposables.h"
#include "platform/reactive/Property.h"
#include "platform/ui/views/View.h"

#include <gtest/gtest.h>
#include <vector>

namespace reactive {
namespace {

TEST(DisposableTest, ActionRunsOnceAcrossCopies) {
    int runs = 0;
    Disposable d([&] { ++runs; });
    Disposable copy = d;
    d.dispose();
    copy.dispose();
    d.dispose();
    EXPECT_EQ(runs, 1);
    // A default-constructed Disposable can be disposed and does nothing.
    Disposable().dispose();
}

TEST(DisposableTest, DroppingTheHandleDoesNotDispose) {
    int runs = 0;
    {
        Disposable d([&] { ++runs; });
    }
    EXPECT_EQ(runs, 0);
}

TEST(DisposablesTest, DisposesEverythingOnDestructionAndOnDispose) {
    int runs = 0;
    {
        Disposables bag;
        bag.add(Disposable([&] { ++runs; }));
        bag.add(Disposable([&] { ++runs; }));
        bag.dispose();
        EXPECT_EQ(runs, 2);
        // An entry added after dispose() is not run at once; the bag's destruction runs it, so
        // runs reaches 3.
        bag.add(Disposable([&] { ++runs; }));
        EXPECT_EQ(runs, 2);
    }
    EXPECT_EQ(runs, 3);
}

TEST(DisposablesTest, DisposesWhatIsAddedWhileDisposing) {
    int runs = 0;
    {
        Disposables bag;
        // During destruction, this action adds another entry, and that entry is run too, so runs
        // becomes 1.
        bag.add(Disposable([&] { bag.add(Disposable([&] { ++runs; })); }));
    }
    EXPECT_EQ(runs, 1);
}

TEST(DisposablesTest, ASubscriptionEndsWithTheViewThatMadeIt) {
    Property<int> value(1);
    std::vector<int> seen;
    auto view = std::make_shared<ui::View>();
    value.signal()
        .subscribe([&](const int& v) { seen.push_back(v); })
        .disposedBy(view->disposables());
    value.set(2);
    // Destroying the view destroys its bag, which ends the subscription, so 3 is never seen.
    view.reset();
    value.set(3);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

} // namespace
} // namespace reactive
