#pragma once

#include "platform/ui/views/Window.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// A window of phone size that takes touches, and a log the tests write what happened into.
class TouchTest : public testing::Test {
protected:
    using Point = foundation::Point;

    void send(Point p, ui::TouchPhase phase) { window->sendTouch(p, phase, time_ += 0.02); }
    void tap(Point p) {
        send(p, ui::TouchPhase::Began);
        send(p, ui::TouchPhase::Ended);
    }
    // Puts a finger down at the first point, moves it through the others and lifts it at the last.
    void drag(std::initializer_list<Point> path) {
        auto it = path.begin();
        send(*it, ui::TouchPhase::Began);
        for (++it; it != path.end(); ++it) {
            send(*it, ui::TouchPhase::Moved);
        }
        send(*(path.end() - 1), ui::TouchPhase::Ended);
    }

    std::shared_ptr<ui::Window> window =
        std::make_shared<ui::Window>(foundation::Rect{0, 0, 375, 667});
    std::vector<std::string> log;

private:
    double time_ = 0;
};
