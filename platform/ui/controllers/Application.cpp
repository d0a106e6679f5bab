/*
 * Implements the process-wide application singleton. The status-bar setters skip unchanged values
 * and otherwise ask the key window to redraw only its top strip. openURL records every address and
 * answers by its scheme. resetForTesting brings back the launch defaults but keeps the window list
 * and the version text.
 */
#include "platform/ui/controllers/Application.h"

#include "platform/ui/controllers/StatusBar.h"
#include "platform/ui/views/Window.h"

#include <algorithm>
#include <cctype>

namespace ui {

namespace {

// The size check runs first so std::equal never reads past the end of text; casting to unsigned
// char keeps tolower defined for bytes above 127.
bool startsWithIgnoringCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

Application& Application::shared() {
    // Built on the first call and returned by every later one.
    static Application application;
    return application;
}

void Application::setStatusBarHidden(bool hidden) {
    if (hidden != statusBarHidden_) {
        statusBarHidden_ = hidden;
        statusBarNeedsDisplay();
    }
}

void Application::setStatusBarStyle(StatusBarStyle style) {
    if (style != statusBarStyle_) {
        statusBarStyle_ = style;
        statusBarNeedsDisplay();
    }
}

void Application::statusBarNeedsDisplay() {
    if (keyWindow_) {
        // Only a strip as wide as the window and StatusBar::height tall is marked for redraw.
        keyWindow_->setNeedsDisplayInRect({0, 0, keyWindow_->bounds().width(), StatusBar::height});
    }
}

bool Application::openURL(const std::string& url) {
    openedURLs_.push_back(url);
    return startsWithIgnoringCase(url, "http://") || startsWithIgnoringCase(url, "https://");
}

std::shared_ptr<Window> Application::keyWindow() const {
    if (!keyWindow_) {
        return nullptr;
    }
    return keyWindow_->sharedSelf<Window>();
}

void Application::resetForTesting() {
    // The window list and version are moved out before the assignment wipes them, then put back;
    // keyWindow_ stays null.
    std::vector<Window*> windows = std::move(windows_);
    std::string version = std::move(version_);
    *this = Application();
    windows_ = std::move(windows);
    version_ = std::move(version);
}

} // namespace ui
