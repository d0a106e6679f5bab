/*
 * Tracks whether the on-screen keyboard is up, and posts show and hide notifications carrying the
 * keyboard's end frame and animation time. Text inputs report becoming first responder and
 * resigning. A live Handover raises handovers_, so a resign during a switch between inputs posts
 * no hide. isVisible() rechecks that the remembered input is still focused, or, during a handover,
 * still in a window.
 */
#include "platform/ui/text/Keyboard.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/View.h"

namespace ui {

namespace {

constexpr double keyboardHeight = 216;
constexpr double tallKeyboardHeight = 258;
// Screens taller than this get the taller keyboard.
constexpr double tallScreenHeight = 800;

} // namespace

Keyboard& Keyboard::shared() {
    static Keyboard keyboard;
    return keyboard;
}

bool Keyboard::isVisible() {
    // A text input whose window went away without resigning leaves no keyboard behind; one
    // handing over to another has resigned already, but is still in its window.
    if (shown_) {
        auto input = input_.lock();
        shown_ = input && (handovers_ > 0 ? input->window() != nullptr : input->isFirstResponder());
    }
    return shown_;
}

foundation::Rect Keyboard::frame(bool shown) {
    foundation::Rect screen = Screen::main().bounds();
    // For example, an 844-point-tall screen gets 258 and a 667-point one gets 216.
    double height = screen.height() > tallScreenHeight ? tallKeyboardHeight : keyboardHeight;
    return {screen.minX(), shown ? screen.maxY() - height : screen.maxY(), screen.width(), height};
}

void Keyboard::textInputDidBecomeFirstResponder(const View& input) {
    // Read before input_ changes, so a keyboard already up for another input posts no second show.
    bool wasVisible = isVisible();
    input_ = input.weak_from_this();
    if (!wasVisible) {
        shown_ = true;
        post(true);
    }
}

void Keyboard::textInputDidResign() {
    // No hide is posted during a handover, nor when no show was posted.
    if (handovers_ > 0 || !shown_) {
        return;
    }
    shown_ = false;
    post(false);
}

void Keyboard::post(bool shown) {
    foundation::Rect f = frame(shown);
    nlohmann::ordered_json info;
    info["frameEnd"] = {{"x", f.x()}, {"y", f.y()}, {"width", f.width()}, {"height", f.height()}};
    info["duration"] = animationDuration;
    foundation::NotificationCenter::defaultCenter().post(shown ? keyboardWillShowNotification
                                                               : keyboardWillHideNotification,
                                                         nullptr, std::move(info));
}

Keyboard::Handover::Handover(bool active) : active_(active) {
    if (active_) {
        ++Keyboard::shared().handovers_;
    }
}

Keyboard::Handover::~Handover() {
    if (active_) {
        --Keyboard::shared().handovers_;
    }
}

} // namespace ui
