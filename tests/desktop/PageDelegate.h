/*
 * A test application that fills a white, screen-sized window with a web view and starts loading
 * `url` during launch, after the window is made visible. Only the window is kept in a field; the
 * web view is held through the window's subviews.
 */
#pragma once

#include "platform/ui/controllers/ApplicationDelegate.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"
#include "platform/web/WebView.h"

#include <memory>
#include <string>

// An application whose window is a web view showing the page at `url`, asked at launch.
class PageDelegate : public ui::ApplicationDelegate {
public:
    explicit PageDelegate(std::string url) : url_(std::move(url)) {}

    bool didFinishLaunchingWithOptions(const nlohmann::ordered_json&) override {
        window_ = std::make_shared<ui::Window>(ui::Screen::main().bounds());
        window_->setBackgroundColor(foundation::Color::white());
        auto page = web::WebView::create();
        page->setFrame(window_->bounds());
        window_->addSubview(page);
        window_->makeKeyAndVisible();
        page->loadRequest(url_);
        return true;
    }

private:
    std::string url_;
    std::shared_ptr<ui::Window> window_;
};
