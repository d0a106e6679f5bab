#pragma once

#include "platform/ui/views/View.h"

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

private:
    std::shared_ptr<ViewController> rootViewController_;
    std::weak_ptr<View> firstResponder_;
    std::unique_ptr<TouchDispatcher> touchDispatcher_;
};

} // namespace ui
