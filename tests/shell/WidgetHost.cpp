/*
 * Gives each test a white window sized to a chosen screen width and 667 points high. SetUp saves
 * the main screen size and TearDown puts it back, and both reset the application. Tests first size
 * the window with useWidth, then add views with place and drive them with tap, which touches the
 * view's centre in window coordinates at times from the fixture's own clock.
 */
#include "tests/shell/WidgetHost.h"

#include "platform/ui/controllers/Application.h"
#include "platform/ui/views/Screen.h"

#include <cmath>

namespace testsupport {

void WidgetHost::SetUp() {
    // Read before useWidth resizes the screen, so TearDown can restore the size the test found.
    savedSize_ = ui::Screen::main().bounds().size;
    ui::Application::shared().resetForTesting();
    useWidth(375);
}

void WidgetHost::TearDown() {
    // The window is dropped before the screen is restored and the application reset, so no view
    // from this test outlives them.
    window.reset();
    ui::Screen::main().setSize(savedSize_);
    ui::Application::shared().resetForTesting();
}

void WidgetHost::useWidth(double width) {
    ui::Screen::main().setSize({width, 667});
    // Each call makes a new window, so views placed before it are not in the one tests see; call
    // useWidth before place.
    window = std::make_shared<ui::Window>(ui::Rect{0, 0, width, 667});
    window->setBackgroundColor(ui::Color::white());
}

void WidgetHost::place(const std::shared_ptr<ui::View>& view, ui::Rect frame) {
    view->setFrame(frame);
    window->addSubview(view);
    window->layoutIfNeeded();
}

void WidgetHost::tap(const std::shared_ptr<ui::View>& view) {
    ASSERT_TRUE(view);
    ui::Rect frame = frameInWindow(*view);
    ui::Point centre{frame.midX(), frame.midY()};
    // The clock moves 1 second per tap and the finger lifts 0.05 later: the first tap runs at 1.0
    // to 1.05, the second at 2.0 to 2.05, so touch times keep rising.
    window->sendTouch(centre, ui::TouchPhase::Began, clock_ += 1);
    window->sendTouch(centre, ui::TouchPhase::Ended, clock_ += 0.05);
    window->layoutIfNeeded();
}

ui::Rect frameInWindow(const ui::View& view) {
    return view.convertRectToView(view.bounds(), nullptr);
}

::testing::AssertionResult sameRect(ui::Rect actual, ui::Rect expected) {
    const double a[] = {actual.x(), actual.y(), actual.width(), actual.height()};
    const double e[] = {expected.x(), expected.y(), expected.width(), expected.height()};
    for (int i = 0; i < 4; ++i) {
        // The tolerance is absolute and applies to each of x, y, width and height on its own.
        if (std::abs(a[i] - e[i]) > 1e-6) {
            return ::testing::AssertionFailure() << "got {" << a[0] << ", " << a[1] << ", " << a[2]
                                                 << ", " << a[3] << "}, expected {" << e[0] << ", "
                                                 << e[1] << ", " << e[2] << ", " << e[3] << "}";
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace testsupport
