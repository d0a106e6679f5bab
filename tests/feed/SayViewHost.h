#pragma once

#include "platform/ui/controllers/Application.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace feedtest {

// A window as wide as the main screen for one say-post view; the screen size comes back after
// each test.
class SayViewHost : public ::testing::Test {
protected:
    void SetUp() override {
        savedSize_ = ui::Screen::main().bounds().size;
        ui::Application::shared().resetForTesting();
        useWidth(375);
    }
    void TearDown() override {
        window.reset();
        ui::Screen::main().setSize(savedSize_);
        ui::Application::shared().resetForTesting();
    }

    void useWidth(double width) {
        ui::Screen::main().setSize({width, 667});
        window = std::make_shared<ui::Window>(ui::Rect{0, 0, width, 2000});
    }
    // n points of the design, scaled to the window's width.
    double k(double n) const { return ui::Screen::main().bounds().width() / 375 * n; }
    void place(const std::shared_ptr<ui::View>& view, double height) {
        view->setFrame({0, 0, ui::Screen::main().bounds().width(), height});
        window->addSubview(view);
        window->layoutIfNeeded();
    }
    // A finger down and up at a point of the view.
    void tapAt(const ui::View& view, ui::Point point) {
        ui::Point at = view.convertPointToView(point, nullptr);
        window->sendTouch(at, ui::TouchPhase::Began, clock_ += 1);
        window->sendTouch(at, ui::TouchPhase::Ended, clock_ += 0.05);
        window->layoutIfNeeded();
    }
    void tap(const ui::View& view) { tapAt(view, {view.bounds().midX(), view.bounds().midY()}); }
    static ui::Rect inWindow(const ui::View& view) {
        return view.convertRectToView(view.bounds(), nullptr);
    }

    std::shared_ptr<ui::Window> window;

private:
    ui::Size savedSize_;
    double clock_ = 0;
};

// Equal within 1e-6.
inline bool near(double a, double b) {
    return std::abs(a - b) < 1e-6;
}

} // namespace feedtest
