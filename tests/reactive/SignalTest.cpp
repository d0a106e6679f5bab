/*
 * Tests Signal. A table of operator cases (map, filter, distinctUntilChanged, skip, take and a
 * chain) runs against a cold source, a hot Subject and a failing source. The tests also cover the
 * factories, create running its producer once per subscription, and the rule that nothing is
 * delivered after an end while cleanup runs once. Owner-bound subscriptions stop, and dispose
 * upstream, when their weak owner expires. Merge is tested too.
 */
#include "platform/reactive/Signal.h"

#include "platform/reactive/Merge.h"
#include "platform/reactive/Subject.h"
#include "tests/support/Recorder.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace reactive {
namespace {

// Builds a cold signal: each subscription synchronously gets every value, then completes. It
// returns an empty Disposable because there is nothing to clean up.
Signal<int> fromValues(std::vector<int> values) {
    return Signal<int>::create([values](Subscriber<int>& s) {
        for (int v : values) {
            s.sendNext(v);
        }
        s.sendCompleted();
        return foundation::Disposable();
    });
}

struct OperatorCase {
    const char* name;
    std::function<Signal<int>(Signal<int>)> apply;
    std::vector<int> input;
    std::vector<int> expected;
};

// Each case builds a signal from a source; input is what the source sends and expected is what
// must reach the subscriber.
const std::vector<OperatorCase> kOperatorCases = {
    {"map",
     [](Signal<int> s) { return s.map([](int v) { return v * 10; }); },
     {1, 2, 3},
     {10, 20, 30}},
    {"filter",
     [](Signal<int> s) { return s.filter([](int v) { return v % 2 == 0; }); },
     {1, 2, 3, 4},
     {2, 4}},
    {"distinctUntilChanged",
     [](Signal<int> s) { return s.distinctUntilChanged(); },
     {1, 1, 2, 2, 1},
     {1, 2, 1}},
    {"skip", [](Signal<int> s) { return s.skip(2); }, {1, 2, 3, 4}, {3, 4}},
    {"skip more than sent", [](Signal<int> s) { return s.skip(5); }, {1, 2}, {}},
    {"take", [](Signal<int> s) { return s.take(2); }, {1, 2, 3}, {1, 2}},
    {"take none", [](Signal<int> s) { return s.take(0); }, {1, 2}, {}},
    {"take more than sent", [](Signal<int> s) { return s.take(5); }, {1, 2}, {1, 2}},
    {"chain",
     [](Signal<int> s) {
         // Traced: {0,1,2,3,4,6,8} halved gives {0,0,1,1,2,3,4}, distinct gives {0,1,2,3,4},
         // skip(1) gives {1,2,3,4}, and take(2) gives {1,2}.
         return s.map([](int v) { return v / 2; }).distinctUntilChanged().skip(1).take(2);
     },
     {0, 1, 2, 3, 4, 6, 8},
     {1, 2}},
};

TEST(SignalOperatorTest, ColdSource) {
    for (const auto& c : kOperatorCases) {
        SCOPED_TRACE(c.name);
        Recorder<int> r;
        r.subscribe(c.apply(fromValues(c.input)));
        EXPECT_EQ(r.values, c.expected);
        // Every case completes exactly once, even take(0) and counts larger than the input.
        EXPECT_EQ(r.completions, 1);
    }
}

TEST(SignalOperatorTest, HotSource) {
    for (const auto& c : kOperatorCases) {
        SCOPED_TRACE(c.name);
        Subject<int> subject;
        Recorder<int> r;
        r.subscribe(c.apply(subject.signal()));
        for (int v : c.input) {
            subject.sendNext(v);
        }
        subject.sendCompleted();
        EXPECT_EQ(r.values, c.expected);
        EXPECT_EQ(r.completions, 1);
    }
}

TEST(SignalOperatorTest, ErrorsPassThrough) {
    for (const auto& c : kOperatorCases) {
        if (std::string(c.name) == "take none") {
            continue; // completes before the source can fail
        }
        SCOPED_TRACE(c.name);
        Recorder<int> r;
        // Signal::error fails as soon as it is subscribed. Each operator forwards that error
        // unchanged and sends no completion.
        r.subscribe(c.apply(Signal<int>::error(Error{7, "bad"})));
        EXPECT_EQ(r.errors, std::vector<Error>{(Error{7, "bad"})});
        EXPECT_EQ(r.completions, 0);
    }
}

TEST(SignalOperatorTest, MapChangesTheType) {
    Recorder<std::string> r;
    r.subscribe(fromValues({1, 22}).map([](int v) { return std::to_string(v) + "!"; }));
    EXPECT_EQ(r.values, (std::vector<std::string>{"1!", "22!"}));
}

TEST(SignalOperatorTest, TakeEndsTheUpstreamSubscription) {
    int cleanups = 0;
    std::optional<Subscriber<int>> producer;
    auto source = Signal<int>::create([&](Subscriber<int>& s) {
        producer = s;
        return foundation::Disposable([&] { ++cleanups; });
    });
    Recorder<int> r;
    // On its first value, take(1) completes downstream and disposes upstream. That runs the
    // producer's cleanup and marks its subscriber disposed.
    r.subscribe(source.take(1));
    producer->sendNext(1);
    EXPECT_EQ(cleanups, 1);
    EXPECT_TRUE(producer->isDisposed());
    EXPECT_EQ(r.completions, 1);
}

TEST(SignalTest, Factories) {
    struct Case {
        const char* name;
        Signal<int> signal;
        std::vector<int> values;
        int completions;
        std::vector<Error> errors;
    };
    // A default-constructed Signal, like never, sends no values and never ends.
    const std::vector<Case> cases = {
        {"just", Signal<int>::just(5), {5}, 1, {}},
        {"empty", Signal<int>::empty(), {}, 1, {}},
        {"never", Signal<int>::never(), {}, 0, {}},
        {"default", Signal<int>(), {}, 0, {}},
        {"error", Signal<int>::error(Error{3, "x"}), {}, 0, {Error{3, "x"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder<int> r;
        r.subscribe(c.signal);
        EXPECT_EQ(r.values, c.values);
        EXPECT_EQ(r.completions, c.completions);
        EXPECT_EQ(r.errors, c.errors);
    }
}

// A producer that keeps its subscriber to send later, as an asynchronous source does.
struct LaterSource {
    int subscriptions = 0;
    int cleanups = 0;
    // Subscribers are kept in subscription order, so subscribers[i] belongs to the i-th
    // subscription.
    std::vector<Subscriber<int>> subscribers;

    Signal<int> signal() {
        return Signal<int>::create([this](Subscriber<int>& s) {
            ++subscriptions;
            subscribers.push_back(s);
            // cleanups counts how many subscriptions have been disposed.
            return foundation::Disposable([this] { ++cleanups; });
        });
    }
};

TEST(SignalTest, CreateRunsTheProducerForEachSubscription) {
    LaterSource source;
    Recorder<int> a;
    Recorder<int> b;
    a.subscribe(source.signal());
    b.subscribe(source.signal());
    ASSERT_EQ(source.subscriptions, 2);
    // Each subscription has its own Subscriber, so a send on one reaches only its own recorder.
    source.subscribers[0].sendNext(1);
    source.subscribers[1].sendNext(2);
    EXPECT_EQ(a.values, std::vector<int>{1});
    EXPECT_EQ(b.values, std::vector<int>{2});
}

TEST(SignalTest, NothingIsDeliveredAfterTheEndAndTheCleanupRunsOnce) {
    struct Case {
        const char* name;
        std::function<void(Subscriber<int>&, foundation::Disposable&)> end;
    };
    const std::vector<Case> cases = {
        {"completed", [](Subscriber<int>& s, foundation::Disposable&) { s.sendCompleted(); }},
        {"error", [](Subscriber<int>& s, foundation::Disposable&) { s.sendError(Error{}); }},
        {"disposed", [](Subscriber<int>&, foundation::Disposable& d) { d.dispose(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LaterSource source;
        Recorder<int> r;
        foundation::Disposable d = r.subscribe(source.signal());
        Subscriber<int> s = source.subscribers[0];
        // After any of the three ends, later sends and a second dispose are ignored, and the
        // cleanup has run exactly once. The disposed case delivers no end at all, hence the
        // at-most-one check.
        c.end(s, d);
        s.sendNext(1);
        s.sendCompleted();
        s.sendError(Error{});
        d.dispose();
        EXPECT_TRUE(r.values.empty());
        EXPECT_LE(r.completions + static_cast<int>(r.errors.size()), 1);
        EXPECT_EQ(source.cleanups, 1);
        EXPECT_TRUE(s.isDisposed());
    }
}

TEST(SignalTest, DisposingInsideTheCallbackStopsDelivery) {
    LaterSource source;
    std::vector<int> seen;
    foundation::Disposable d;
    // d is assigned after subscribe returns. Disposing it from inside the callback stops the
    // second value and runs the cleanup.
    d = source.signal().subscribe([&](int v) {
        seen.push_back(v);
        d.dispose();
    });
    source.subscribers[0].sendNext(1);
    source.subscribers[0].sendNext(2);
    EXPECT_EQ(seen, std::vector<int>{1});
    EXPECT_EQ(source.cleanups, 1);
}

TEST(SignalOwnerTest, ExpiredOwnerIsNeverCalledAndIsDropped) {
    LaterSource source;
    auto owner = std::make_shared<int>(0);
    int calls = 0;
    // This subscription is bound to owner's lifetime. The callback runs only while owner lives,
    // and by the end the upstream cleanup has run once.
    source.signal().subscribe(owner, [&](int) { ++calls; });
    source.subscribers[0].sendNext(1);
    owner.reset();
    source.subscribers[0].sendNext(2);
    source.subscribers[0].sendCompleted();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(source.cleanups, 1);
}

TEST(SignalOwnerTest, AlreadyExpiredOwnerDoesNotSubscribe) {
    LaterSource source;
    std::weak_ptr<int> gone = std::make_shared<int>(0);
    // With an owner that has already expired, the producer is never run at all.
    source.signal().subscribe(gone, [](int) {});
    EXPECT_EQ(source.subscriptions, 0);
}

TEST(SignalOwnerTest, OwnerEndsAChainOfOperators) {
    LaterSource source;
    auto owner = std::make_shared<int>(0);
    int calls = 0;
    source.signal()
        .map([](int v) { return v + 1; })
        .filter([](int) { return true; })
        .subscribe(owner, [&](int) { ++calls; });
    // The owner at the end of an operator chain ends the whole chain, including the source's
    // subscription, before any value arrives.
    owner.reset();
    source.subscribers[0].sendNext(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(source.cleanups, 1);
}

TEST(MergeTest, InterleavesAndCompletesWhenAllComplete) {
    Subject<int> a;
    Subject<int> b;
    Recorder<int> r;
    r.subscribe(merge<int>({a.signal(), b.signal()}));
    a.sendNext(1);
    b.sendNext(2);
    // One input completing does not end the merge; completion comes only after b also completes.
    a.sendCompleted();
    b.sendNext(3);
    EXPECT_EQ(r.values, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(r.completions, 0);
    b.sendCompleted();
    EXPECT_EQ(r.completions, 1);
}

TEST(MergeTest, FirstErrorEndsEverySubscription) {
    Subject<int> a;
    LaterSource b;
    Recorder<int> r;
    r.subscribe(merge<int>({a.signal(), b.signal()}));
    // a's error ends the merge and disposes b's subscription, so b's later value is dropped and
    // b's cleanup runs.
    a.sendError(Error{1, "a"});
    b.subscribers[0].sendNext(1);
    EXPECT_EQ(r.errors.size(), 1u);
    EXPECT_TRUE(r.values.empty());
    EXPECT_EQ(b.cleanups, 1);
}

TEST(MergeTest, NoSignalsCompletesAtOnce) {
    Recorder<int> r;
    // With no inputs, merge completes as soon as it is subscribed.
    r.subscribe(merge<int>({}));
    EXPECT_EQ(r.completions, 1);
}

} // namespace
} // namespace reactive
