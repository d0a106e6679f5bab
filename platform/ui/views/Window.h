#pragma once

#include "platform/ui/views/View.h"

#include <utility>
#include <vector>

namespace ui {

class TouchDispatcher;
class ViewController;

// The root of a view tree shown on the screen: holds the root controller and the first responder.
class Window : public View {
public:
    Window();
    explicit Window(Rect frame);
    ~Window() override;
    std::string className() const override { return "Window"; }

    std::shared_ptr<ViewController> rootViewController() const { return rootViewController_; }
    void setRootViewController(std::shared_ptr<ViewController> controller);
    void makeKeyAndVisible();
    bool isKeyWindow() const;

    std::shared_ptr<View> firstResponder() const { return firstResponder_.lock(); }
    void setFirstResponder(const std::weak_ptr<View>& responder) { firstResponder_ = responder; }

    // Delivers a touch at a point of this window.
    void sendTouch(Point location, TouchPhase phase, double timestamp);

    // The areas, in window points, that shown views marked as needing display since the last
    // take: a few rectangles, merged into one box when they grow many.
    const std::vector<Rect>& needsDisplayRects() const { return needsDisplay_; }
    std::vector<Rect> takeNeedsDisplayRects() { return std::exchange(needsDisplay_, {}); }

private:
    friend class View;
    // Rectangles kept apart before they are merged into their box.
    static constexpr std::size_t kMaxNeedsDisplayRects = 8;

    void addNeedsDisplay(Rect rect);
    // Whether a mark holds all of the window.
    bool needsDisplayEverywhere() const {
        return needsDisplay_.size() == 1 &&
               needsDisplay_.front().united(bounds()) == needsDisplay_.front();
    }

    std::vector<Rect> needsDisplay_;
    std::shared_ptr<ViewController> rootViewController_;
    std::weak_ptr<View> firstResponder_;
    std::unique_ptr<TouchDispatcher> touchDispatcher_;
};

} // namespace ui
