#pragma once

#include "platform/foundation/RunLoop.h"
#include "platform/ui/controllers/Application.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Window.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Writes its name and every load and appearance call into a shared log.
class Recorder : public ui::ViewController {
public:
    Recorder(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}

    void loadView() override {
        log_.push_back(name_ + " loadView");
        ViewController::loadView();
    }
    void viewDidLoad() override { log_.push_back(name_ + " didLoad"); }
    void viewWillAppear(bool) override { log_.push_back(name_ + " willAppear"); }
    void viewDidAppear(bool) override { log_.push_back(name_ + " didAppear"); }
    void viewWillDisappear(bool) override { log_.push_back(name_ + " willDisappear"); }
    void viewDidDisappear(bool) override { log_.push_back(name_ + " didDisappear"); }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

// A key window of phone size on a fresh run loop with a manual clock.
class ControllerTest : public testing::Test {
protected:
    using Point = foundation::Point;
    using Rect = foundation::Rect;

    void SetUp() override {
        foundation::RunLoop::main().reset();
        foundation::RunLoop::main().useManualClock();
        ui::Application::shared().resetForTesting();
        window = std::make_shared<ui::Window>();
    }
    void TearDown() override { foundation::RunLoop::main().reset(); }

    std::shared_ptr<Recorder> recorder(const std::string& name) {
        return std::make_shared<Recorder>(name, log);
    }
    // Makes the controller the window's root and shows the window; the log starts empty.
    void show(const std::shared_ptr<ui::ViewController>& root) {
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        log.clear();
    }
    void advance(double seconds = 1) { foundation::RunLoop::main().advance(seconds); }
    // The log since the last call.
    std::vector<std::string> takeLog() { return std::exchange(log, {}); }

    void send(Point p, ui::TouchPhase phase) { window->sendTouch(p, phase, time_ += 0.02); }
    // The finger rests this long before the next touch.
    void rest(double seconds) { time_ += seconds; }
    // A finger down at the first point, moved through the others, lifted at the last.
    void drag(std::initializer_list<Point> path) {
        auto it = path.begin();
        send(*it, ui::TouchPhase::Began);
        for (++it; it != path.end(); ++it) {
            send(*it, ui::TouchPhase::Moved);
        }
        send(*(path.end() - 1), ui::TouchPhase::Ended);
    }
    void tap(const ui::View& view) {
        Rect f = view.convertRectToView(view.bounds(), nullptr);
        Point p{f.midX(), f.midY()};
        send(p, ui::TouchPhase::Began);
        send(p, ui::TouchPhase::Ended);
    }

    std::vector<std::string> log;
    std::shared_ptr<ui::Window> window;

private:
    double time_ = 0;
};

// Depth-first, pre-order: the first image view at most 1 pt tall, as screens look for a bar's
// hairline.
inline std::shared_ptr<ui::ImageView> findHairline(const std::shared_ptr<ui::View>& view) {
    if (auto image = std::dynamic_pointer_cast<ui::ImageView>(view);
        image && image->bounds().height() <= 1.0) {
        return image;
    }
    for (const auto& child : view->subviews()) {
        if (auto found = findHairline(child)) {
            return found;
        }
    }
    return nullptr;
}
