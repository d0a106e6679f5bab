/*
 * Builds a small demo application when it finishes launching: a white window the size of the main
 * screen, with a red 100 x 100 box at (20, 100), a counting button at y 300 and a fade button at y
 * 400. The tap count lives in an int shared with whoever builds the delegate, so a test can read
 * it while the app runs. The delayed colour change and the fade hold the box only weakly, so they
 * do nothing once the box is gone. window() returns null until launch has run.
 */
#pragma once

#include "platform/foundation/RunLoop.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/controllers/ApplicationDelegate.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"

#include <memory>

// A small application: a white window with a red box that turns green after a second, a button
// that counts its taps and one that fades the box out.
class DemoDelegate : public ui::ApplicationDelegate {
public:
    static constexpr foundation::Color red = foundation::Color::rgb(200, 30, 60);
    static constexpr foundation::Color green = foundation::Color::rgb(30, 160, 60);

    // The caller keeps its own reference to the counter and reads the taps through it.
    explicit DemoDelegate(std::shared_ptr<int> taps) : taps_(std::move(taps)) {}

    bool didFinishLaunchingWithOptions(const nlohmann::ordered_json&) override {
        window_ = std::make_shared<ui::Window>(ui::Screen::main().bounds());
        window_->setBackgroundColor(foundation::Color::white());
        auto box = std::make_shared<ui::View>(foundation::Rect{20, 100, 100, 100});
        box->setBackgroundColor(red);
        window_->addSubview(box);
        auto button = std::make_shared<ui::Button>();
        button->setFrame({20, 300, 200, 44});
        button->setTitle("Tap me", ui::ControlStateNormal);
        button->setBackgroundImage(ui::Image::withColor(foundation::Color::rgb(0, 0, 255)),
                                   ui::ControlStateNormal);
        // The action copies the shared pointer, so the counter lives as long as the button's
        // target.
        button->addTarget([taps = taps_](ui::Control&) { ++*taps; }, ui::ControlEventTouchUpInside);
        window_->addSubview(button);
        auto fade = std::make_shared<ui::Button>();
        fade->setFrame({20, 400, 200, 44});
        // The fade button gets no title and no background image, unlike the counting button.
        fade->addTarget(
            [weak = std::weak_ptr<ui::View>(box)](ui::Control&) {
                // Fades the box's alpha to 0 over 0.3 seconds.
                ui::animate(0.3, [weak] {
                    if (auto view = weak.lock()) {
                        view->setAlpha(0);
                    }
                });
            },
            ui::ControlEventTouchUpInside);
        window_->addSubview(fade);
        // Called after every subview is added, so the window is shown complete.
        window_->makeKeyAndVisible();
        foundation::dispatchAfter(1, [weak = std::weak_ptr<ui::View>(box)] {
            if (auto view = weak.lock()) {
                view->setBackgroundColor(green);
            }
        });
        // Returning true reports that the launch succeeded.
        return true;
    }

    std::shared_ptr<ui::Window> window() const { return window_; }

private:
    std::shared_ptr<int> taps_;
    // Keeps the window alive for the delegate's lifetime.
    std::shared_ptr<ui::Window> window_;
};
