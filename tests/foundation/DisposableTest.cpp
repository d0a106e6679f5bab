/*
 * Tests Disposable, a copyable handle whose action runs once at most, across all its copies, and
 * only when dispose() is called. Also tests Disposables, a bag that disposes its members on
 * dispose() and again when destroyed.
 */
#include "platform/foundation/Disposable.h"

#include "platform/foundation/Disposables.h"

#include <gtest/gtest.h>

namespace foundation {
namespace {

TEST(DisposableTest, ActionRunsOnceAcrossCopies) {
    int runs = 0;
    Disposable d([&] { ++runs; });
    Disposable copy = d;
    d.dispose();
    copy.dispose();
    d.dispose();
    EXPECT_EQ(runs, 1);
    // A default-constructed Disposable has no action, and disposing it must not fail.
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
        // Something added after dispose() is not run at once, and the bag's destruction runs it
        // later.
        bag.add(Disposable([&] { ++runs; }));
        EXPECT_EQ(runs, 2);
    }
    EXPECT_EQ(runs, 3);
}

TEST(DisposablesTest, DisposesWhatIsAddedWhileDisposing) {
    int runs = 0;
    {
        Disposables bag;
        // While the bag is being destroyed, this action adds another Disposable, and runs == 1
        // shows that the late one was run as well.
        bag.add(Disposable([&] { bag.add(Disposable([&] { ++runs; })); }));
    }
    EXPECT_EQ(runs, 1);
}

} // namespace
} // namespace foundation
