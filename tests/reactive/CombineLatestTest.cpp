/*
 * Tests combineLatest. It stays silent until every input has sent a value. After that, each value
 * from any input is combined with the latest value of each other input. The output completes only
 * when all inputs have completed. An error from one input, even one raised while subscribing, ends
 * the output and stops the other inputs.
 */
#include "platform/reactive/CombineLatest.h"

#include "platform/reactive/Property.h"
#include "platform/reactive/Subject.h"
#include "tests/support/Recorder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace reactive {
namespace {

TEST(CombineLatestTest, SendsOnceEveryInputHasSent) {
    Subject<int> a;
    Subject<std::string> b;
    Recorder<std::string> r;
    r.subscribe(combineLatest(a.signal(), b.signal(),
                              [](int n, const std::string& s) { return s + std::to_string(n); }));
    // Input a sends twice before b has any value, so nothing is combined yet; only a's latest
    // value, 2, is kept.
    a.sendNext(1);
    a.sendNext(2);
    EXPECT_TRUE(r.values.empty());
    b.sendNext("x");
    a.sendNext(3);
    b.sendNext("y");
    // Traced: "x" pairs with a's latest 2 to give "x2", a's 3 gives "x3", then "y" with 3 gives
    // "y3".
    EXPECT_EQ(r.values, (std::vector<std::string>{"x2", "x3", "y3"}));
}

TEST(CombineLatestTest, ThreeInputsWithCurrentValues) {
    Property<bool> phoneOk(false);
    Property<bool> codeOk(true);
    Property<bool> agreed(true);
    Recorder<bool> r;
    // Properties send their current value on subscription, so the combiner runs at once with
    // (false, true, true), giving false. Setting phoneOk gives true, and then clearing agreed
    // gives false.
    r.subscribe(combineLatest(phoneOk.signal(), codeOk.signal(), agreed.signal(),
                              [](bool p, bool c, bool a) { return p && c && a; }));
    phoneOk.set(true);
    agreed.set(false);
    EXPECT_EQ(r.values, (std::vector<bool>{false, true, false}));
}

TEST(CombineLatestTest, CompletesWhenAllInputsComplete) {
    Subject<int> a;
    Subject<int> b;
    Recorder<int> r;
    r.subscribe(combineLatest(a.signal(), b.signal(), [](int x, int y) { return x + y; }));
    a.sendNext(1);
    // A completed input keeps its last value, so b's 10 and 20 still combine with a's 1, giving 11
    // and 21.
    a.sendCompleted();
    b.sendNext(10);
    b.sendNext(20);
    EXPECT_EQ(r.completions, 0);
    b.sendCompleted();
    EXPECT_EQ(r.values, (std::vector<int>{11, 21}));
    EXPECT_EQ(r.completions, 1);
}

TEST(CombineLatestTest, ErrorEndsEveryInputSubscription) {
    Subject<int> a;
    int cleanups = 0;
    auto b = Signal<int>::create([&](Subscriber<int>& s) {
        s.sendNext(1);
        // b sends 1 synchronously while it is being subscribed, but a has no value yet, so nothing
        // is emitted.
        return foundation::Disposable([&] { ++cleanups; });
    });
    Recorder<int> r;
    r.subscribe(combineLatest(a.signal(), b, [](int x, int y) { return x + y; }));
    a.sendError(Error{4, "down"});
    a.sendNext(1);
    EXPECT_EQ(r.errors, std::vector<Error>{(Error{4, "down"})});
    EXPECT_TRUE(r.values.empty());
    // The single cleanup shows that a's error disposed b's subscription, and the later value on a
    // was dropped.
    EXPECT_EQ(cleanups, 1);
}

TEST(CombineLatestTest, InputFailingWhileSubscribingStopsTheRest) {
    int subscribed = 0;
    auto counted = Signal<int>::create([&](Subscriber<int>&) {
        ++subscribed;
        return foundation::Disposable();
    });
    Recorder<int> r;
    r.subscribe(
        combineLatest(Signal<int>::error(Error{}), counted, [](int x, int y) { return x + y; }));
    EXPECT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(subscribed, 0);
}

} // namespace
} // namespace reactive
