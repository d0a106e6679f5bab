/*
 * Tests NotificationCenter, where observers are added with an owner, a name and an optional
 * sender, and are called on matching posts in the order they were added. An empty name matches any
 * post and a null sender matches any sender. A token from addObserver removes a single observer,
 * and removeObservers removes them by owner. An observer whose owner has been released is skipped,
 * and the owner is kept alive while its observer runs. During a post, a removal takes effect at
 * once, an addition waits for the next post, and a nested post is delivered before the outer one
 * goes on.
 */
#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace foundation {
namespace {

class NotificationCenterTest : public ::testing::Test {
protected:
    // Registers an observer that records `label` each time it is called.
    ObserverToken observe(const std::shared_ptr<const void>& owner, const std::string& label,
                          std::string name = "note", const void* object = nullptr) {
        // label is copied into the block because the block outlives this call.
        return center.addObserver(owner, std::move(name), object,
                                  [this, label](const Notification&) { calls.push_back(label); });
    }

    NotificationCenter center;
    // Stays alive for the whole fixture, so observers owned by it are never skipped.
    std::shared_ptr<int> owner = std::make_shared<int>(0);
    std::vector<std::string> calls;
};

struct MatchCase {
    std::string observedName;
    bool observesSender;
    std::string postedName;
    bool fromSender;
    bool called;
};

TEST_F(NotificationCenterTest, MatchesByNameAndSender) {
    int sender = 0;
    int otherSender = 0;
    // An empty observed name matches any posted name, but the sender filter still applies.
    const std::vector<MatchCase> cases = {
        {"note", false, "note", true, true},  {"note", false, "other", true, false},
        {"note", true, "note", true, true},   {"note", true, "note", false, false},
        {"", false, "anything", false, true}, {"", true, "anything", true, true},
        {"", true, "anything", false, false},
    };
    for (const auto& c : cases) {
        // A fresh center for each case, so observers from earlier cases cannot be called.
        NotificationCenter local;
        bool called = false;
        local.addObserver(owner, c.observedName, c.observesSender ? &sender : nullptr,
                          [&](const Notification&) { called = true; });
        local.post(c.postedName, c.fromSender ? &sender : &otherSender);
        EXPECT_EQ(called, c.called) << "observing '" << c.observedName << "' "
                                    << (c.observesSender ? "from sender" : "from anyone")
                                    << ", posted '" << c.postedName << "'";
    }
}

TEST_F(NotificationCenterTest, DeliversNameSenderAndUserInfo) {
    int sender = 0;
    Notification seen;
    center.addObserver(owner, "note", nullptr, [&](const Notification& n) { seen = n; });
    center.post("note", &sender, {{"count", 2}, {"text", "好"}});
    EXPECT_EQ(seen.name, "note");
    EXPECT_EQ(seen.object, &sender);
    EXPECT_EQ(seen.userInfo.dump(), R"({"count":2,"text":"好"})");
}

TEST_F(NotificationCenterTest, CallsObserversInTheOrderAdded) {
    observe(owner, "a");
    // The empty name matches "note", and this observer keeps its place between a and b.
    observe(owner, "any", "");
    observe(owner, "b");
    center.post("note", nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "any", "b"}));
}

TEST_F(NotificationCenterTest, RemoveObserverAndRemoveObservers) {
    auto other = std::make_shared<int>(0);
    auto first = observe(owner, "first");
    observe(owner, "second");
    observe(other, "other");

    center.removeObserver(first);
    center.post("note", nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "other"}));

    calls.clear();
    center.removeObservers(owner.get());
    center.post("note", nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"other"}));
}

TEST_F(NotificationCenterTest, ObserverRemovedDuringAPostIsNotCalledAfterwards) {
    ObserverToken later;
    center.addObserver(owner, "note", nullptr, [&](const Notification&) {
        calls.push_back("remover");
        // later was added after this observer, so removing it here stops it from being called in
        // the same post.
        center.removeObserver(later);
    });
    later = observe(owner, "later");
    center.post("note", nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"remover"}));
}

TEST_F(NotificationCenterTest, ObserverMayRemoveItselfWhileCalled) {
    ObserverToken self;
    self = center.addObserver(
        owner, "note", nullptr, [&, probe = std::make_shared<int>(7)](const Notification&) {
            center.removeObserver(self);
            calls.push_back(std::to_string(*probe)); // the block is still alive
        });
    observe(owner, "next");
    center.post("note", nullptr);
    center.post("note", nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"7", "next", "next"}));
}

TEST_F(NotificationCenterTest, ObserverAddedDuringAPostWaitsForTheNextOne) {
    center.addObserver(owner, "note", nullptr, [&](const Notification&) {
        calls.push_back("adder");
        // This observer is added during the post and is first called by the next post.
        observe(owner, "added");
    });
    center.post("note", nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"adder"}));
    calls.clear();
    center.post("note", nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "added"}));
}

TEST_F(NotificationCenterTest, NestedPostIsDeliveredBeforeTheOuterContinues) {
    center.addObserver(owner, "outer", nullptr, [&](const Notification&) {
        calls.push_back("outer-1");
        // The inner post runs inner-1 in full before outer-2 is called.
        center.post("inner", nullptr);
    });
    observe(owner, "inner-1", "inner");
    observe(owner, "outer-2", "outer");
    center.post("outer", nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer-1", "inner-1", "outer-2"}));
}

TEST_F(NotificationCenterTest, ObserverWhoseOwnerIsGoneIsNeverCalled) {
    auto shortLived = std::make_shared<int>(0);
    observe(shortLived, "gone");
    observe(owner, "stays");
    shortLived.reset();
    center.post("note", nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"stays"}));

    // An observer with a null owner is never called.
    observe(std::shared_ptr<int>(), "never");
    center.post("note", nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"stays", "stays"}));
}

TEST_F(NotificationCenterTest, OwnerReleasedByAnEarlierObserverIsNotCalled) {
    auto victim = std::make_shared<int>(0);
    // This observer releases the victim's last reference before the victim's turn, so the victim
    // is skipped.
    center.addObserver(owner, "note", nullptr, [&](const Notification&) { victim.reset(); });
    observe(victim, "victim");
    center.post("note", nullptr);
    EXPECT_TRUE(calls.empty());
}

struct Tracked {
    explicit Tracked(bool& destroyed) : destroyed(destroyed) {}
    ~Tracked() { destroyed = true; }
    bool& destroyed;
};

TEST_F(NotificationCenterTest, OwnerStaysAliveWhileItsObserverRuns) {
    bool destroyed = false;
    auto tracked = std::make_shared<Tracked>(destroyed);
    bool aliveInside = false;
    center.addObserver(tracked, "note", nullptr, [&](const Notification&) {
        // The test's only reference is dropped inside the call. aliveInside shows the center still
        // held the owner, and destroyed after the post shows it then let go.
        tracked.reset();
        aliveInside = !destroyed;
    });
    center.post("note", nullptr);
    EXPECT_TRUE(aliveInside);
    EXPECT_TRUE(destroyed);
}

} // namespace
} // namespace foundation
