#pragma once

#include "platform/foundation/RunLoop.h"
#include "platform/ui/controllers/Application.h"
#include "platform/ui/views/Window.h"

#include <gtest/gtest.h>
#include <memory>

// A phone-size window on a fresh run loop with a manual clock, and fingers on it.
class ControlsTest : public testing::Test {
protected:
    using Point = foundation::Point;
    using Rect = foundation::Rect;

    void SetUp() override {
        foundation::RunLoop::main().reset();
        foundation::RunLoop::main().useManualClock();
        ui::Application::shared().resetForTesting();
        window = std::make_shared<ui::Window>(Rect{0, 0, 375, 667});
    }
    void TearDown() override { foundation::RunLoop::main().reset(); }

    void advance(double seconds) { foundation::RunLoop::main().advance(seconds); }
    double now() const { return foundation::RunLoop::main().now(); }
    void send(Point p, ui::TouchPhase phase) { window->sendTouch(p, phase, time_ += 0.02); }
    // A tap at a point given in the view's coordinates.
    void tap(const ui::View& view, Point local) {
        Point p = view.convertPointToView(local, nullptr);
        send(p, ui::TouchPhase::Began);
        send(p, ui::TouchPhase::Ended);
    }
    void tap(const ui::View& view) {
        Rect b = view.bounds();
        tap(view, {b.midX(), b.midY()});
    }

    std::shared_ptr<ui::Window> window;

private:
    double time_ = 0;
};
