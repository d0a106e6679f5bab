/*
 * Adds each window to the application's window list for its lifetime and clears the application's
 * key-window pointer when that window is destroyed. Root controllers get appearance callbacks only
 * while the window is key. Repaint marks are kept as a short list of rectangles, and touches go to
 * the window's own dispatcher.
 */
#include "platform/ui/views/Window.h"

#include "platform/ui/controllers/Application.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/gestures/TouchDispatcher.h"
#include "platform/ui/views/Screen.h"

#include <algorithm>

namespace ui {

Window::Window() : Window(Screen::main().bounds()) {}

Window::Window(Rect frame)
    : View(frame), touchDispatcher_(std::make_unique<TouchDispatcher>(*this)) {
    Application::shared().windows_.push_back(this);
}

Window::~Window() {
    auto& app = Application::shared();
    std::erase(app.windows_, this);
    if (app.keyWindow_ == this) {
        app.keyWindow_ = nullptr;
    }
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
    if (controller == rootViewController_) {
        return;
    }
    auto previous = rootViewController_;
    // Read before the swap, so the old and new controllers see the same key state.
    const bool onScreen = isKeyWindow();
    if (previous && onScreen) {
        previous->beginAppearanceTransition(false, false);
    }
    rootViewController_ = std::move(controller);
    if (previous) {
        auto previousView = previous->viewIfLoaded();
        // The old root view is removed only if it is still a direct child of this window.
        if (previousView && previousView->superview().get() == this) {
            previousView->removeFromSuperview();
        }
        if (onScreen) {
            previous->endAppearanceTransition();
        }
    }
    if (rootViewController_) {
        // Below the screens presented in this window.
        auto view = rootViewController_->view();
        view->setFrame(bounds());
        insertSubview(view, 0);
        if (onScreen) {
            rootViewController_->beginAppearanceTransition(true, false);
            rootViewController_->endAppearanceTransition();
        }
    }
}

void Window::makeKeyAndVisible() {
    // Runs before the key check, so an already-key window that was hidden is shown again.
    setHidden(false);
    auto& app = Application::shared();
    if (app.keyWindow_ == this) {
        return;
    }
    app.keyWindow_ = this;
    setNeedsDisplay();
    if (rootViewController_) {
        rootViewController_->beginAppearanceTransition(true, false);
        rootViewController_->endAppearanceTransition();
    }
}

bool Window::isKeyWindow() const {
    return Application::shared().keyWindow_ == this;
}

void Window::addNeedsDisplay(Rect rect) {
    // One rectangle holds another when their union is the outer one unchanged.
    auto inside = [](const Rect& outer, const Rect& inner) { return outer.united(inner) == outer; };
    if (std::any_of(needsDisplay_.begin(), needsDisplay_.end(),
                    [&](const Rect& marked) { return inside(marked, rect); })) {
        return;
    }
    // For example, with {0,0,10,10} marked, adding {2,2,3,3} stops above, while adding {0,0,20,20}
    // erases it here and takes its place.
    std::erase_if(needsDisplay_, [&](const Rect& marked) { return inside(rect, marked); });
    needsDisplay_.push_back(rect);
    // The ninth rectangle makes the list collapse into one box around them all.
    if (needsDisplay_.size() > kMaxNeedsDisplayRects) {
        Rect box;
        for (const Rect& marked : needsDisplay_) {
            box = box.united(marked);
        }
        needsDisplay_ = {box};
    }
}

void Window::sendTouch(Point location, TouchPhase phase, double timestamp) {
    touchDispatcher_->sendTouch(location, phase, timestamp);
}

} // namespace ui
