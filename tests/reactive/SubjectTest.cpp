/*
 * Tests Subject, a hot source that sends each value only to the subscribers present at that
 * moment. It ends at most once and sends that end to subscribers who arrive later. A send or end
 * made during a send is queued until the current round finishes. Disposal, new subscriptions and
 * owner expiry during a send take effect for the rest of that round. Destroying the subject
 * mid-send stops all further delivery, and a signal kept after its subject is gone yields nothing.
 */
#include "platform/reactive/Subject.h"

#include "platform/foundation/Disposables.h"
#include "tests/support/Recorder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace reactive {
namespace {

TEST(SubjectTest, EverySubscriberGetsEveryValue) {
    Subject<int> subject;
    Recorder<int> a;
    Recorder<int> b;
    a.subscribe(subject.signal());
    subject.sendNext(1);
    // b subscribes after 1 was sent, so it gets only 2.
    b.subscribe(subject.signal());
    subject.sendNext(2);
    EXPECT_EQ(a.values, (std::vector<int>{1, 2}));
    EXPECT_EQ(b.values, std::vector<int>{2});
}

TEST(SubjectTest, EndsOnceAndALateSubscriberGetsTheEnd) {
    struct Case {
        const char* name;
        void (*end)(Subject<int>&);
        int completions;
        size_t errors;
    };
    const Case cases[] = {
        {"completed", [](Subject<int>& s) { s.sendCompleted(); }, 1, 0},
        {"error",
         [](Subject<int>& s) {
             s.sendError(Error{2, "e"});
         },
         0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Subject<int> subject;
        Recorder<int> early;
        early.subscribe(subject.signal());
        // After the first end, the further next, completed and error calls are ignored. The late
        // subscriber still receives the recorded end.
        c.end(subject);
        subject.sendNext(1);
        subject.sendCompleted();
        subject.sendError(Error{});
        Recorder<int> late;
        late.subscribe(subject.signal());
        for (const auto* r : {&early, &late}) {
            EXPECT_TRUE(r->values.empty());
            EXPECT_EQ(r->completions, c.completions);
            EXPECT_EQ(r->errors.size(), c.errors);
        }
    }
}

// Subscribers that log "name:value" in the order they are called.
struct SendLog {
    Subject<int> subject;
    std::vector<std::string> log;
    // Holds every subscription added, so they all end when the SendLog is destroyed.
    foundation::Disposables disposables;

    // then runs after the value is logged, letting a test act from inside the callback.
    foundation::Disposable add(const std::string& name, std::function<void(int)> then = {}) {
        foundation::Disposable d = subject.signal().subscribe([this, name, then](int v) {
            log.push_back(name + ":" + std::to_string(v));
            if (then) {
                then(v);
            }
        });
        disposables.add(d);
        return d;
    }
};

TEST(SubjectReentrancyTest, SubscriberDisposedDuringASendIsNotCalledAfterwards) {
    SendLog s;
    foundation::Disposable b;
    // a is called before b. Disposing b during the first send means b is never called, not even
    // for 1.
    s.add("a", [&](int) { b.dispose(); });
    b = s.add("b");
    s.subject.sendNext(1);
    s.subject.sendNext(2);
    EXPECT_EQ(s.log, (std::vector<std::string>{"a:1", "a:2"}));
}

TEST(SubjectReentrancyTest, SubscriberAddedDuringASendGetsOnlyLaterValues) {
    SendLog s;
    s.add("a", [&](int v) {
        if (v == 1) {
            // The subscriber added while 1 is being sent is not called for 1, only for 2.
            s.add("late");
        }
    });
    s.subject.sendNext(1);
    s.subject.sendNext(2);
    EXPECT_EQ(s.log, (std::vector<std::string>{"a:1", "a:2", "late:2"}));
}

TEST(SubjectReentrancyTest, SendDuringASendIsQueuedBehindIt) {
    SendLog s;
    s.add("a", [&](int v) {
        if (v == 1) {
            // Traced: the inner send is queued, so "sent" is logged before b:1, and the round for
            // 2 follows.
            s.subject.sendNext(2);
            s.log.push_back("sent");
        }
    });
    s.add("b");
    s.subject.sendNext(1);
    EXPECT_EQ(s.log, (std::vector<std::string>{"a:1", "sent", "b:1", "a:2", "b:2"}));
}

TEST(SubjectReentrancyTest, CompletionDuringASendIsQueuedBehindIt) {
    SendLog s;
    int completions = 0;
    // a completes on the first value, but that completion waits until b:1 has been delivered.
    // sendNext(2) then finds the subject ended, and b's completion handler runs once.
    s.add("a", [&](int) { s.subject.sendCompleted(); });
    s.subject.signal().subscribe([&](int v) { s.log.push_back("b:" + std::to_string(v)); },
                                 [&] { ++completions; });
    s.subject.sendNext(1);
    s.subject.sendNext(2);
    EXPECT_EQ(s.log, (std::vector<std::string>{"a:1", "b:1"}));
    EXPECT_EQ(completions, 1);
}

TEST(SubjectReentrancyTest, SubscriberDisposingItselfIsNotCalledAgain) {
    SendLog s;
    foundation::Disposable a;
    a = s.add("a", [&](int) {
        // Disposing twice from inside its own callback stops a after 1, while b still gets both
        // values.
        a.dispose();
        a.dispose();
    });
    s.add("b");
    s.subject.sendNext(1);
    s.subject.sendNext(2);
    EXPECT_EQ(s.log, (std::vector<std::string>{"a:1", "b:1", "b:2"}));
}

TEST(SubjectLifetimeTest, DestroyedDuringASendCallsNoOneElse) {
    auto subject = std::make_unique<Subject<int>>();
    std::vector<std::string> log;
    subject->signal().subscribe([&](int v) {
        log.push_back("a:" + std::to_string(v));
        // a queues v + 1 and then destroys the subject. Neither b:1 nor the queued 2 is delivered.
        subject->sendNext(v + 1);
        subject.reset();
    });
    subject->signal().subscribe([&](int v) { log.push_back("b:" + std::to_string(v)); });
    subject->sendNext(1);
    EXPECT_EQ(log, std::vector<std::string>{"a:1"});
}

TEST(SubjectLifetimeTest, SubscriptionOutlivingItsSubjectGetsNothingMore) {
    Recorder<int> r;
    foundation::Disposable d;
    Signal<int> signal;
    {
        Subject<int> subject;
        // The subscription goes through map. After the subject is destroyed, disposing twice has
        // no effect, and a new subscription to the kept signal gets no values and no completion.
        signal = subject.signal().map([](int v) { return v * 2; });
        d = r.subscribe(signal);
        subject.sendNext(1);
    }
    d.dispose();
    d.dispose();
    Recorder<int> after;
    after.subscribe(signal);
    EXPECT_EQ(r.values, std::vector<int>{2});
    EXPECT_EQ(r.completions, 0);
    EXPECT_TRUE(after.values.empty());
    EXPECT_EQ(after.completions, 0);
}

TEST(SubjectLifetimeTest, SubscriberWithAnExpiredOwnerIsDroppedAtTheNextSend) {
    Subject<int> subject;
    auto owner = std::make_shared<int>(0);
    auto captured = std::make_shared<int>(0);
    std::weak_ptr<int> watch = captured;
    int calls = 0;
    // captured lives inside the callback. watch shows the callback is still held after the owner
    // expires and is dropped at the next send, without being called.
    subject.signal().subscribe(owner, [&calls, captured](int) { ++calls; });
    captured.reset();
    subject.sendNext(1);
    owner.reset();
    EXPECT_FALSE(watch.expired());
    subject.sendNext(2);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(watch.expired());
}

TEST(SubjectLifetimeTest, OwnerGoingDuringASendStopsItsSubscriber) {
    Subject<int> subject;
    auto owner = std::make_shared<int>(0);
    std::vector<std::string> log;
    subject.signal().subscribe([&](int) {
        log.push_back("a");
        // The owner expires during this send, before the owned subscriber is reached, so that
        // subscriber is not called.
        owner.reset();
    });
    subject.signal().subscribe(owner, [&](int) { log.push_back("owned"); });
    subject.sendNext(1);
    EXPECT_EQ(log, std::vector<std::string>{"a"});
}

} // namespace
} // namespace reactive
