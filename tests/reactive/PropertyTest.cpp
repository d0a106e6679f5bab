/*
 * Tests Property. Its signal sends the current value on subscription and then every set, including
 * sets that repeat the current value. A set made during delivery is stored at once (get sees it)
 * but is sent only after the current round reaches every subscriber. Destroying the property
 * mid-delivery stops further callbacks. bind and bindTo keep a target following a signal until the
 * binding is disposed or the owner expires.
 */
#include "platform/reactive/Property.h"

#include "platform/foundation/Disposables.h"
#include "platform/reactive/Bind.h"
#include "platform/reactive/Subject.h"
#include "tests/support/Recorder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace reactive {
namespace {

TEST(PropertyTest, SendsTheCurrentValueThenEverySet) {
    Property<std::string> name("a");
    Recorder<std::string> r;
    r.subscribe(name.signal());
    name.set("b");
    // The repeated "b" is still sent; only distinctUntilChanged removes repeats.
    name.set("b");
    EXPECT_EQ(name.get(), "b");
    EXPECT_EQ(r.values, (std::vector<std::string>{"a", "b", "b"}));

    Recorder<std::string> changes;
    // This subscriber first gets the current "b". The next set("b") is dropped as a repeat, and
    // "c" passes.
    changes.subscribe(name.signal().distinctUntilChanged());
    name.set("b");
    name.set("c");
    EXPECT_EQ(changes.values, (std::vector<std::string>{"b", "c"}));
}

TEST(PropertyTest, SetDuringDeliveryIsQueuedAndGetIsAlreadyNew) {
    Property<int> p(0);
    std::vector<std::string> log;
    p.signal().subscribe([&](int v) {
        log.push_back("a:" + std::to_string(v));
        if (v == 1) {
            // Traced: while a handles 1, set(2) is queued behind the current round but get already
            // returns 2. So b:1 comes before a:2 and b:2.
            p.set(2);
            log.push_back("get:" + std::to_string(p.get()));
        }
    });
    p.signal().subscribe([&](int v) { log.push_back("b:" + std::to_string(v)); });
    p.set(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:0", "b:0", "a:1", "get:2", "b:1", "a:2", "b:2"}));
}

TEST(PropertyTest, SetFromTheFirstValueReachesTheNewSubscriber) {
    Property<int> p(0);
    std::vector<int> seen;
    p.signal().subscribe([&](int v) {
        seen.push_back(v);
        if (v == 0) {
            // A set made while handling the value sent at subscription is still delivered to this
            // same subscriber, giving {0, 1}.
            p.set(1);
        }
    });
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));
}

TEST(PropertyTest, SubscriberAddedDuringDeliveryStartsFromTheDeliveredValue) {
    Property<int> p(0);
    std::vector<int> late;
    p.signal().subscribe([&](int v) {
        if (v == 1) {
            p.set(2);
            // The subscriber added while 1 is being delivered starts from 1, the delivered value,
            // not the already-stored 2. It then gets 2 when the queued set is sent.
            p.signal().subscribe([&](int w) { late.push_back(w); });
        }
    });
    p.set(1);
    EXPECT_EQ(late, (std::vector<int>{1, 2}));
}

TEST(BindTest, PropertyFollowsTheSignalUntilDisposed) {
    Subject<int> source;
    Property<int> target(0);
    // bind returns a Disposable; after it is disposed, later source values no longer reach the
    // target.
    foundation::Disposable binding = bind(source.signal(), target);
    source.sendNext(5);
    EXPECT_EQ(target.get(), 5);
    binding.dispose();
    source.sendNext(6);
    EXPECT_EQ(target.get(), 5);
}

TEST(BindTest, PropertyToProperty) {
    Property<int> source(1);
    Property<int> target(0);
    // Binding to a Property's signal copies its current value into the target at once.
    bind(source.signal(), target);
    EXPECT_EQ(target.get(), 1);
    source.set(2);
    EXPECT_EQ(target.get(), 2);
}

TEST(BindTest, TargetDestroyedByAnEarlierSubscriberDuringTheSameSend) {
    Subject<int> source;
    auto target = std::make_unique<Property<int>>(0);
    source.signal().subscribe([&](int) { target.reset(); });
    // The earlier subscriber destroys target before bind's subscriber is reached. The test makes
    // no assertions; it only runs both sends after the target is gone.
    bind(source.signal(), *target);
    source.sendNext(1);
    source.sendNext(2);
}

TEST(BindTest, BindToCallsTheSetterUntilTheOwnerGoes) {
    struct Label {
        std::string text;
    };
    Property<int> count(1);
    auto label = std::make_shared<Label>();
    std::weak_ptr<Label> weak = label;
    bindTo(
        count.signal().map([](int v) { return std::to_string(v) + " items"; }),
        [weak](const std::string& text) { weak.lock()->text = text; }, weak);
    EXPECT_EQ(label->text, "1 items");
    count.set(2);
    EXPECT_EQ(label->text, "2 items");
    label.reset();
    count.set(3);
}

TEST(PropertyLifetimeTest, DestroyedDuringDeliveryCallsNoOneElse) {
    auto p = std::make_unique<Property<int>>(0);
    std::vector<std::string> log;
    p->signal().subscribe([&](int v) {
        log.push_back("a:" + std::to_string(v));
        if (v == 1) {
            // The property is destroyed during a's callback for 1, so b never sees 1.
            p.reset();
        }
    });
    p->signal().subscribe([&](int v) { log.push_back("b:" + std::to_string(v)); });
    p->set(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:0", "b:0", "a:1"}));
}

TEST(PropertyTest, ASubscriptionEndsWithTheBagThatHoldsIt) {
    Property<int> value(1);
    std::vector<int> seen;
    auto owner = std::make_unique<foundation::Disposables>();
    // disposedBy puts the subscription in the bag. Destroying the bag ends it, so 3 is not seen.
    value.signal().subscribe([&](const int& v) { seen.push_back(v); }).disposedBy(*owner);
    value.set(2);
    owner.reset();
    value.set(3);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

} // namespace
} // namespace reactive
