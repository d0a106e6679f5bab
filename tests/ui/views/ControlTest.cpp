/*
 * Tests ui::Control touch tracking and target actions. ControlTest puts a 100 x 50 control at
 * (100, 100) inside a full-screen TouchRecorder container. It registers one logging action per
 * touch event, which also notes whether the control was highlighted when it ran, and drives
 * touches through TouchTest's send and tap. Other tests cover actions running in the order added
 * and removing targets during a dispatch, member-function targets held weakly, and a target not
 * owned by a shared_ptr being reported.
 */
#include "platform/ui/views/Control.h"

#include "tests/ui/TouchTesting.h"

#include <gmock/gmock.h>

namespace {

using foundation::Point;
using ui::Control;

// Records the touches that reach it (through its subviews or a disabled control).
class TouchRecorder : public ui::View {
public:
    // Holds the fixture's log by reference, so view and control entries land in one sequence, in
    // the order they happen. The log must outlive the recorder.
    explicit TouchRecorder(std::vector<std::string>& log) : log_(log) {}
    void touchesBegan(ui::Touch&) override { log_.push_back("view began"); }
    void touchesEnded(ui::Touch&) override { log_.push_back("view ended"); }

private:
    std::vector<std::string>& log_;
};

class ControlTest : public TouchTest {
protected:
    void SetUp() override {
        // The container receives the touches the control does not take: those outside its frame,
        // or all of them while it is disabled.
        window->addSubview(container);
        container->setFrame({0, 0, 375, 667});
        control->setFrame({100, 100, 100, 50});
        container->addSubview(control);
        const std::vector<std::pair<unsigned, const char*>> names = {
            {ui::ControlEventTouchDown, "down"},
            {ui::ControlEventTouchDragInside, "drag inside"},
            {ui::ControlEventTouchDragOutside, "drag outside"},
            {ui::ControlEventTouchUpInside, "up inside"},
            {ui::ControlEventTouchUpOutside, "up outside"},
            {ui::ControlEventTouchCancel, "cancel"},
        };
        for (const auto& entry : names) {
            const char* name = entry.second;
            // One target per event. The lambda captures this and the event's name, and appends "
            // (lit)" when the control is highlighted as the action runs.
            control->addTarget(
                [this, name](Control& c) {
                    log.push_back(std::string(name) + (c.isHighlighted() ? " (lit)" : ""));
                },
                entry.first);
        }
    }

    std::shared_ptr<TouchRecorder> container = std::make_shared<TouchRecorder>(log);
    std::shared_ptr<Control> control = std::make_shared<Control>();
};

TEST_F(ControlTest, TouchPathsSendTheirEvents) {
    struct Case {
        const char* name;
        std::vector<Point> path;
        std::vector<std::string> expected;
    };
    // The first point is sent as Began, middle points as Moved, and the last point again as Ended.
    // "began outside" never reaches the control, though it ends inside it. (260, 120) is 60 points
    // past the control's right edge at 200 yet still counts as inside; (300, 120), 100 points
    // past, does not.
    const std::vector<Case> cases = {
        {"tap", {{150, 120}}, {"down (lit)", "up inside"}},
        {"began outside, ended inside", {{20, 20}, {150, 120}}, {"view began", "view ended"}},
        {"lifted within the slop",
         {{150, 120}, {260, 120}},
         {"down (lit)", "drag inside (lit)", "up inside"}},
        {"lifted far outside",
         {{150, 120}, {300, 120}},
         {"down (lit)", "drag outside", "up outside"}},
        {"out and back",
         {{150, 120}, {150, 300}, {150, 140}},
         {"down (lit)", "drag outside", "drag inside (lit)", "up inside"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        send(c.path.front(), ui::TouchPhase::Began);
        for (std::size_t i = 1; i < c.path.size(); ++i) {
            send(c.path[i], ui::TouchPhase::Moved);
        }
        send(c.path.back(), ui::TouchPhase::Ended);
        EXPECT_EQ(log, c.expected);
        // Every path ends with the highlight cleared.
        EXPECT_FALSE(control->isHighlighted());
    }
}

TEST_F(ControlTest, CancelClearsTheHighlight) {
    send({150, 120}, ui::TouchPhase::Began);
    EXPECT_TRUE(control->isHighlighted());
    // Cancelled sends cancel rather than up inside or up outside, and clears the highlight.
    send({150, 120}, ui::TouchPhase::Cancelled);
    EXPECT_FALSE(control->isHighlighted());
    EXPECT_EQ(log, (std::vector<std::string>{"down (lit)", "cancel"}));
}

TEST_F(ControlTest, DisabledControlLetsTouchesThroughToTheViewBehind) {
    // A disabled control does not take the touch, so the container behind it gets both phases. The
    // control's state is then Disabled alone.
    control->setEnabled(false);
    tap({150, 120});
    EXPECT_EQ(log, (std::vector<std::string>{"view began", "view ended"}));
    EXPECT_EQ(control->state(), ui::ControlStateDisabled);
}

TEST_F(ControlTest, DisablingWhileTrackingEndsTheTouch) {
    send({150, 120}, ui::TouchPhase::Began);
    // Disabling during a touch drops the highlight, and the later Ended sends nothing, so only the
    // down is logged.
    control->setEnabled(false);
    EXPECT_FALSE(control->isHighlighted());
    send({150, 120}, ui::TouchPhase::Ended);
    EXPECT_EQ(log, (std::vector<std::string>{"down (lit)"}));
}

TEST(ControlTargetsTest, ActionsRunInOrderAndMayRemoveTargets) {
    auto control = std::make_shared<Control>();
    std::vector<int> calls;
    // Declared before the first target so the first action can capture it by reference before it
    // is assigned.
    Control::TargetId second = 0;
    // Target 1 removes 2, target 3 is on two events and removes itself, and target 4 is on
    // ValueChanged only. In the first dispatch, 1 removes 2 before 2's turn comes, so 2 is
    // skipped. In the second dispatch, 1 runs again, removing an id already gone, and 4 runs once
    // even though the mask has two bits.
    Control::TargetId first = control->addTarget(
        [&](Control& c) {
            calls.push_back(1);
            c.removeTarget(second);
        },
        ui::ControlEventTouchUpInside);
    second =
        control->addTarget([&](Control&) { calls.push_back(2); }, ui::ControlEventTouchUpInside);
    // Starts at 0 and is assigned from addTarget, so the action removes its own id.
    Control::TargetId third = 0;
    third = control->addTarget(
        [&](Control& c) {
            calls.push_back(3);
            c.removeTarget(third);
        },
        ui::ControlEventTouchUpInside | ui::ControlEventValueChanged);
    control->addTarget([&](Control&) { calls.push_back(4); }, ui::ControlEventValueChanged);

    control->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    calls.clear();
    control->sendActionsForControlEvents(ui::ControlEventTouchUpInside |
                                         ui::ControlEventValueChanged);
    EXPECT_EQ(calls, (std::vector<int>{1, 4}));
    // Removing the last TouchUpInside target leaves nothing to call.
    control->removeTarget(first);
    calls.clear();
    control->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    EXPECT_TRUE(calls.empty());
}

// A target that records what its members were called with.
class Clicks : public ui::View {
public:
    // The tag lets the log show which control sent the action.
    void withSender(Control& sender) { log.push_back("sender " + std::to_string(sender.tag())); }
    void withoutSender() { log.push_back("no sender"); }
    std::vector<std::string> log;
};

TEST(ControlMemberTargetsTest, CallTheTargetsMembersWhileTheTargetLives) {
    auto control = std::make_shared<Control>();
    control->setTag(7);
    auto target = std::make_shared<Clicks>();
    // Two forms of target: a raw pointer to a shared_ptr-owned object with a member that takes the
    // sender, and a weak pointer with a member that takes nothing. Both run in the order added.
    control->addTarget(target.get(), &Clicks::withSender, ui::ControlEventTouchUpInside);
    control->addTarget(target->weakSelf<Clicks>(), &Clicks::withoutSender,
                       ui::ControlEventTouchUpInside);
    control->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    EXPECT_EQ(target->log, (std::vector<std::string>{"sender 7", "no sender"}));

    std::weak_ptr<Clicks> watch = target;
    // Dropping the only strong reference destroys the target; the last dispatch then runs with no
    // target left to call.
    target.reset();
    EXPECT_TRUE(watch.expired()) << "the control holds its target weakly";
    control->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
}

// A target that no shared_ptr owns yet is a mistake: it stops a debug build at an assertion, and
// a release build says so on stderr and never calls it.
TEST(ControlMemberTargetsTest, ATargetNotYetOwnedIsReportedAndNeverCalled) {
    auto control = std::make_shared<Control>();
    // On the stack, so no shared_ptr owns it.
    Clicks target;
    auto add = [&] {
        control->addTarget(&target, &Clicks::withoutSender, ui::ControlEventTouchUpInside);
    };
#ifdef NDEBUG
    // In release builds the report goes to stderr, captured here to check its text, and the later
    // dispatch must leave the log empty.
    testing::internal::CaptureStderr();
    add();
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::HasSubstr("the target is not owned by a shared_ptr"));
    control->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    EXPECT_TRUE(target.log.empty());
#else
    // In debug builds, adding the target must stop the process with that message.
    EXPECT_DEATH(add(), "the target is not owned by a shared_ptr");
#endif
}

} // namespace
