#pragma once

#include "platform/ui/controllers/ApplicationDelegate.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"

#include <memory>

// An application on a navigation stack: a root screen showing a long list (a scroll view under
// the bar) and, when asked, a second screen pushed on it at launch.
class StackDelegate : public ui::ApplicationDelegate {
public:
    explicit StackDelegate(bool pushSecond) : pushSecond_(pushSecond) {}

    bool didFinishLaunchingWithOptions(const nlohmann::ordered_json&) override {
        window_ = std::make_shared<ui::Window>(ui::Screen::main().bounds());
        auto root = std::make_shared<ui::ViewController>();
        list_ = std::make_shared<ui::ScrollView>(foundation::Rect{0, 64, 375, 603});
        list_->setContentSize({375, 3000});
        root->view()->addSubview(list_);
        nav_ = std::make_shared<ui::NavigationController>(root);
        if (pushSecond_) {
            nav_->pushViewController(std::make_shared<ui::ViewController>(), false);
        }
        window_->setRootViewController(nav_);
        window_->makeKeyAndVisible();
        return true;
    }

    std::shared_ptr<ui::Window> window() const { return window_; }
    std::shared_ptr<ui::NavigationController> nav() const { return nav_; }
    std::shared_ptr<ui::ScrollView> list() const { return list_; }

private:
    bool pushSecond_;
    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<ui::NavigationController> nav_;
    std::shared_ptr<ui::ScrollView> list_;
};
