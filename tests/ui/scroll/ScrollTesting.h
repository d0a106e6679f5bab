#pragma once

#include "platform/foundation/RunLoop.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/scroll/ScrollViewDelegate.h"
#include "platform/ui/views/Window.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// Writes each scroll callback into a log; the offsets it saw are kept as well.
class ScrollLog : public ui::ScrollViewDelegate {
public:
    void scrollViewDidScroll(ui::ScrollView& v) override {
        events.push_back("didScroll");
        offsets.push_back(v.contentOffset());
    }
    void scrollViewWillBeginDragging(ui::ScrollView&) override {
        events.push_back("willBeginDragging");
    }
    void scrollViewDidEndDragging(ui::ScrollView&, bool decelerate) override {
        events.push_back(decelerate ? "didEndDragging decelerate" : "didEndDragging");
    }
    void scrollViewWillBeginDecelerating(ui::ScrollView&) override {
        events.push_back("willBeginDecelerating");
    }
    void scrollViewDidEndDecelerating(ui::ScrollView&) override {
        events.push_back("didEndDecelerating");
    }
    void scrollViewDidEndScrollingAnimation(ui::ScrollView&) override {
        events.push_back("didEndScrollingAnimation");
    }

    // The events with each run of didScroll written once, as "didScroll+".
    std::vector<std::string> summary() const {
        std::vector<std::string> out;
        for (const auto& e : events) {
            if (e == "didScroll" && !out.empty() && out.back() == "didScroll+") {
                continue;
            }
            out.push_back(e == "didScroll" ? "didScroll+" : e);
        }
        return out;
    }
    int count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
    void clear() {
        events.clear();
        offsets.clear();
    }

    std::vector<std::string> events;
    std::vector<foundation::Point> offsets;
};

// A phone-sized window on a fresh run loop with a manual clock; touches are stamped with the
// loop's time, and a drag moves one step per frame.
class ScrollTest : public testing::Test {
protected:
    using Point = foundation::Point;
    using Rect = foundation::Rect;
    using Size = foundation::Size;

    enum class Release { Flick, Rest };

    void SetUp() override {
        loop().reset();
        loop().useManualClock();
    }
    void TearDown() override { loop().reset(); }

    static foundation::RunLoop& loop() { return foundation::RunLoop::main(); }
    void advance(double seconds) { loop().advance(seconds); }
    void send(Point p, ui::TouchPhase phase) { window->sendTouch(p, phase, loop().now()); }

    // A finger down at from, moved to to in equal steps a frame apart, and lifted there: at once
    // (keeping its speed) or after resting.
    void drag(Point from, Point to, int steps = 10, Release release = Release::Rest) {
        send(from, ui::TouchPhase::Began);
        for (int i = 1; i <= steps; ++i) {
            advance(1.0 / 60);
            double t = static_cast<double>(i) / steps;
            send({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t},
                 ui::TouchPhase::Moved);
        }
        if (release == Release::Rest) {
            advance(0.2);
        }
        send(to, ui::TouchPhase::Ended);
    }
    void flick(Point from, Point to, int steps = 10) { drag(from, to, steps, Release::Flick); }
    void tap(Point p) {
        send(p, ui::TouchPhase::Began);
        advance(0.05);
        send(p, ui::TouchPhase::Ended);
    }

    // A scroll view in the window with a delegate logging into log.
    std::shared_ptr<ui::ScrollView> makeScrollView(Rect frame, Size content) {
        auto view = std::make_shared<ui::ScrollView>(frame);
        view->setContentSize(content);
        view->setDelegate(log);
        window->addSubview(view);
        return view;
    }

    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(Rect{0, 0, 375, 667});
    std::shared_ptr<ScrollLog> log = std::make_shared<ScrollLog>();
};
