#include "platform/foundation/RunLoop.h"
#include "platform/ui/scroll/ScrollIndicator.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/views/Image.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/views/PageControl.h"
#include "platform/ui/views/Window.h"
#include "tests/render/ManualClockTest.h"
#include "tests/support/PartialRepaint.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using foundation::Color;
using foundation::Rect;

constexpr Color red = Color::rgb(255, 0, 0);
constexpr Color blue = Color::rgb(0, 0, 255);
constexpr double kFrame = 1.0 / 60;

class RepaintTest : public ManualClockTest {
protected:
    static void advance(double seconds) {
        foundation::RunLoop::main().advance(seconds);
        foundation::RunLoop::main().runUntilIdle();
    }
    static void touch(ui::Window& window, foundation::Point at, ui::TouchPhase phase) {
        window.sendTouch(at, phase, foundation::RunLoop::main().now());
    }
};

// An image view of 20 x 20 points at (50, 40) that does not clip, showing a red picture of
// 60 x 60 centred on it, which reaches 20 points past each of its edges.
std::shared_ptr<ui::ImageView> overhangingPicture(ui::Window& window) {
    auto view = std::make_shared<ui::ImageView>(ui::Image::withColor(red, {60, 60}));
    view->setFrame({50, 40, 20, 20});
    view->setContentMode(ui::ContentMode::Center);
    window.addSubview(view);
    return view;
}

// A label 4 points high, lower than its line, so that its text reaches past its top and bottom.
std::shared_ptr<ui::Label> squashedLabel(ui::Window& window) {
    auto label = std::make_shared<ui::Label>(Rect{10, 48, 100, 4});
    label->setFont(ui::Font::systemFont(30));
    label->setText("城市 city");
    window.addSubview(label);
    return label;
}

// A page control 10 points wide whose eight dots reach past both its sides.
std::shared_ptr<ui::PageControl> narrowPageControl(ui::Window& window) {
    auto dots = std::make_shared<ui::PageControl>(Rect{55, 30, 10, ui::PageControl::kHeight});
    dots->setPageIndicatorTintColor(red);
    dots->setCurrentPageIndicatorTintColor(blue);
    dots->setNumberOfPages(8);
    window.addSubview(dots);
    return dots;
}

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
        {"an overhanging picture replaced by a small one",
         [](ui::Window& w) -> Change {
             auto view = overhangingPicture(w);
             return [view] { view->setImage(ui::Image::withColor(blue, {10, 10})); };
         }},
        {"an overhanging picture fitted into its view",
         [](ui::Window& w) -> Change {
             auto view = overhangingPicture(w);
             return [view] { view->setContentMode(ui::ContentMode::ScaleAspectFit); };
         }},
        {"an overhanging picture highlighted as a small one",
         [](ui::Window& w) -> Change {
             auto view = overhangingPicture(w);
             view->setHighlightedImage(ui::Image::withColor(blue, {10, 10}));
             return [view] { view->setHighlighted(true); };
         }},
        // Shown again by its container's mark, not its own.
        {"an overhanging picture put in while hidden, then replaced by a small one",
         [](ui::Window& w) -> Change {
             auto container = std::make_shared<ui::View>(Rect{0, 0, 120, 100});
             w.addSubview(container);
             auto view = std::make_shared<ui::ImageView>(ui::Image::withColor(blue, {10, 10}));
             view->setFrame({50, 40, 20, 20});
             view->setContentMode(ui::ContentMode::Center);
             container->addSubview(view);
             container->setHidden(true);
             view->setImage(ui::Image::withColor(red, {60, 60}));
             container->setHidden(false);
             return [view] { view->setImage(ui::Image::withColor(blue, {10, 10})); };
         }},
        {"a label taller than its bounds given another text",
         [](ui::Window& w) -> Change {
             auto label = squashedLabel(w);
             return [label] { label->setText("一"); };
         }},
        {"a label taller than its bounds recoloured",
         [](ui::Window& w) -> Change {
             auto label = squashedLabel(w);
             return [label] { label->setTextColor(red); };
         }},
        {"a page control wider than its bounds turned to its last page",
         [](ui::Window& w) -> Change {
             auto dots = narrowPageControl(w);
             return [dots] { dots->setCurrentPage(7); };
         }},
        {"a page control wider than its bounds given fewer pages",
         [](ui::Window& w) -> Change {
             auto dots = narrowPageControl(w);
             return [dots] { dots->setNumberOfPages(2); };
         }},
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
