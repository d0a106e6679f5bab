#include "platform/foundation/RunLoop.h"
#include "platform/ui/controllers/Application.h"
#include "platform/ui/scroll/ScrollIndicator.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/views/Window.h"
#include "tests/support/PartialRepaint.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using foundation::Color;
using foundation::Rect;

constexpr double kFrame = 1.0 / 60;

// A white window of 120 x 100 points on a manual clock, without the status bar.
class RepaintTest : public ::testing::Test {
protected:
    void SetUp() override {
        foundation::RunLoop::main().reset();
        foundation::RunLoop::main().useManualClock();
        ui::Application::shared().resetForTesting();
        ui::Application::shared().setStatusBarHidden(true);
    }
    void TearDown() override {
        ui::Application::shared().resetForTesting();
        foundation::RunLoop::main().reset();
    }
    static void advance(double seconds) {
        foundation::RunLoop::main().advance(seconds);
        foundation::RunLoop::main().runUntilIdle();
    }
    static void touch(ui::Window& window, foundation::Point at, ui::TouchPhase phase) {
        window.sendTouch(at, phase, foundation::RunLoop::main().now());
    }
};

// A scroll view filling the window over content ten times its height, its bars just shown by a
// move of the content.
std::shared_ptr<ui::ScrollView> scrolled(ui::Window& window) {
    auto scroll = std::make_shared<ui::ScrollView>(Rect{0, 0, 120, 100});
    scroll->setContentSize({120, 1000});
    window.addSubview(scroll);
    scroll->setContentOffset({0, 300});
    return scroll;
}

// Whatever a view draws, inside or past its bounds, a change paints again: the window's frames,
// painted only where views marked, equal a full render after it.
TEST_F(RepaintTest, AChangeRepaintsAllAViewDrewAndDraws) {
    using Change = std::function<void()>;
    struct Case {
        const char* name;
        // Builds the views and hands back the change.
        std::function<Change(ui::Window&)> build;
    };
    const double hold = ui::ScrollIndicator::holdDuration;
    const Case cases[] = {
        // The hold's timer runs late, as a real clock's may: half a frame into the fade.
        {"scroll bars when their fade begins",
         [hold](ui::Window& w) -> Change {
             scrolled(w);
             return [hold] { advance(hold + kFrame / 2); };
         }},
        {"fading scroll bars caught by a finger",
         [hold](ui::Window& w) -> Change {
             scrolled(w);
             advance(hold + 0.1);
             return [&w] {
                 touch(w, {60, 80}, ui::TouchPhase::Began);
                 touch(w, {60, 60}, ui::TouchPhase::Moved);
             };
         }},
        {"faded scroll bars when an animated scroll starts",
         [](ui::Window& w) -> Change {
             auto scroll = scrolled(w);
             advance(5);
             return [scroll] { scroll->setContentOffset({0, 600}, true); };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        foundation::RunLoop::main().reset();
        foundation::RunLoop::main().useManualClock();
        auto window = std::make_shared<ui::Window>(Rect{0, 0, 120, 100});
        window->setBackgroundColor(Color::white());
        Change change = c.build(*window);
        testsupport::PartialRepaint repaint(*window);
        change();
        EXPECT_TRUE(repaint.check());
    }
}

} // namespace
