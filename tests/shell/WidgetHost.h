#pragma once

#include "platform/ui/views/View.h"
#include "platform/ui/views/Window.h"

#include <gtest/gtest.h>
#include <memory>

namespace testsupport {

// A window the width of the main screen for trying one widget; the screen size comes back after
// each test.
class WidgetHost : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the main screen width x 667 points and gives a fresh window of that size.
    void useWidth(double width);
    // Adds the view to the window at the frame and lays the window out.
    void place(const std::shared_ptr<ui::View>& view, ui::Rect frame);
    // A finger down and up at the centre of the view.
    void tap(const std::shared_ptr<ui::View>& view);

    std::shared_ptr<ui::Window> window;

private:
    ui::Size savedSize_;
    double clock_ = 0;
};

// The view's frame in the coordinates of its window.
ui::Rect frameInWindow(const ui::View& view);

// Equal within 1e-6 on every side.
::testing::AssertionResult sameRect(ui::Rect actual, ui::Rect expected);

} // namespace testsupport
