/*
 * Drives a switch by taps and by setOn, and checks its state, the value-changed events it sends,
 * its animated thumb on the fixture's clock, its fixed size, and the values signal built on it.
 * Each test starts from a fresh switch in the fixture's window, centred at (300, 100), whose
 * value-changed target adds to changes.
 */
#include "platform/ui/views/Switch.h"

#include "platform/ui/signals/SwitchValues.h"
#include "tests/ui/ControlsTesting.h"

#include <string>
#include <vector>

namespace {

using ui::Switch;

class SwitchTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        toggle = std::make_shared<Switch>();
        toggle->setCenter({300, 100});
        // Only value-changed events count, so a tap, which reports, is told apart from setOn,
        // which reports in no case here.
        toggle->addTarget([this](ui::Control&) { ++changes; }, ui::ControlEventValueChanged);
        window->addSubview(toggle);
    }
    std::shared_ptr<Switch> toggle;
    int changes = 0;
};

TEST_F(SwitchTest, ATapFlipsAndReportsWhileSettingOnlySets) {
    enum How { Tap, Set, SetAnimated, SetAnimatedOffScreen };
    struct Case {
        std::string name;
        How how;
        int changes;
        // The thumb right after and 60 % into the move, which eases in and out.
        double thumbAtOnce, thumbLater;
    };
    const std::vector<Case> cases = {
        {"tap", Tap, 1, 0, 0.648},
        {"set", Set, 0, 1, 1},
        {"set animated", SetAnimated, 0, 0, 0.648},
        {"set animated outside a window", SetAnimatedOffScreen, 0, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts off, with the thumb at 0, and back in the window, because the last case
        // takes it out.
        toggle->setOn(false);
        window->addSubview(toggle);
        changes = 0;
        switch (c.how) {
        case Tap:
            tap(*toggle);
            break;
        case Set:
            toggle->setOn(true);
            break;
        case SetAnimated:
            toggle->setOn(true, true);
            break;
        case SetAnimatedOffScreen:
            toggle->removeFromSuperview();
            toggle->setOn(true, true);
            break;
        }
        EXPECT_TRUE(toggle->isOn());
        EXPECT_EQ(changes, c.changes);
        // A tap or an animated set leaves the thumb at 0 and moves it later; a plain set, or an
        // animated one outside a window, puts it at 1 at once.
        EXPECT_EQ(toggle->thumbPosition(), c.thumbAtOnce);
        // Half a frame after the ninth frame, at 0.15 s.
        advance(0.15 + 1.0 / 120);
        EXPECT_NEAR(toggle->thumbPosition(), c.thumbLater, 1e-6);
        advance(Switch::kToggleDuration);
        EXPECT_EQ(toggle->thumbPosition(), 1);
    }
}

TEST_F(SwitchTest, TheThumbTurnsBackFromWhereItIs) {
    tap(*toggle);
    advance(Switch::kToggleDuration / 2 + 0.001);
    double halfWay = toggle->thumbPosition();
    tap(*toggle);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(changes, 2);
    // The second tap turns back from the half-way point rather than jumping, and reports again.
    EXPECT_EQ(toggle->thumbPosition(), halfWay);
    advance(0.02);
    EXPECT_LT(toggle->thumbPosition(), halfWay);
    advance(Switch::kToggleDuration);
    EXPECT_EQ(toggle->thumbPosition(), 0);

    // Leaving the window ends a move.
    tap(*toggle);
    toggle->removeFromSuperview();
    // Taken out in the middle of a move toward on, the thumb is at once at its end, 1.
    EXPECT_EQ(toggle->thumbPosition(), 1);
}

TEST_F(SwitchTest, DisabledItTakesNoTaps) {
    toggle->setEnabled(false);
    tap(*toggle);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(changes, 0);
}

TEST_F(SwitchTest, KeepsItsSizeAndDrawsCentredInOtherBounds) {
    EXPECT_EQ(toggle->bounds().size, (ui::Size{51, 31}));
    EXPECT_EQ(toggle->intrinsicContentSize(), (ui::Size{51, 31}));
    toggle->setFrame({0, 0, 44, 23});
    // The 51 by 31 track is centred in a 44 by 23 frame: x = (44 − 51) / 2 = −3.5 and y = (23 −
    // 31) / 2 = −4; the 27-point thumb sits 2 in from the track, at x −1.5 when off and 47.5 − 2 −
    // 27 = 18.5 when on.
    EXPECT_EQ(toggle->trackRect(), (Rect{-3.5, -4, 51, 31}));
    EXPECT_EQ(toggle->thumbRect(), (Rect{-1.5, -2, 27, 27}));
    toggle->setOn(true);
    EXPECT_EQ(toggle->thumbRect(), (Rect{18.5, -2, 27, 27}));
    toggle->sizeToFit();
    EXPECT_EQ(toggle->bounds().size, (ui::Size{51, 31}));
}

TEST_F(SwitchTest, ValuesSendTheStateNowThenEveryChangeTheUserMakes) {
    std::vector<bool> values;
    bool completed = false;
    auto subscription = reactive::switchValues(toggle).subscribe(
        [&](bool on) { values.push_back(on); }, [&] { completed = true; });
    // The current state arrives on subscribe; then the tap gives true, setOn(false) gives nothing,
    // and the next tap gives true again.
    EXPECT_EQ(values, (std::vector<bool>{false}));
    tap(*toggle);
    toggle->setOn(false);
    tap(*toggle);
    EXPECT_EQ(values, (std::vector<bool>{false, true, true}));
    subscription.dispose();
    tap(*toggle);
    EXPECT_EQ(values.size(), 3u);
    EXPECT_FALSE(completed);

    std::weak_ptr<Switch> gone = toggle;
    auto signal = reactive::switchValues(toggle);
    toggle->removeFromSuperview();
    toggle.reset();
    // Subscribing once the switch is gone completes at once and gives no value.
    ASSERT_TRUE(gone.expired()) << "the signal does not keep the switch";
    signal.subscribe([&](bool on) { values.push_back(on); }, [&] { completed = true; });
    EXPECT_TRUE(completed);
    EXPECT_EQ(values.size(), 3u);
}

} // namespace
