#pragma once

#include "platform/foundation/Geometry.h"

#include <memory>

namespace ui {

class View;

// Posted through the default notification centre when the keyboard starts to show or hide;
// userInfo: "frameEnd" {"x","y","width","height"} in screen points, "duration" in seconds.
inline constexpr const char* keyboardWillShowNotification = "KeyboardWillShow";
inline constexpr const char* keyboardWillHideNotification = "KeyboardWillHide";

// The on-screen keyboard: up while a text input is the first responder.
class Keyboard {
public:
    static constexpr double animationDuration = 0.25;

    static Keyboard& shared();

    bool isVisible();
    // Full screen width at the screen's bottom when shown; just below the screen when hidden.
    static foundation::Rect frame(bool shown);

    // Called by the responder chain.
    void textInputDidBecomeFirstResponder(const View& input);
    void textInputDidResign();
    // While one lives, a text input resigning for another text input leaves the keyboard up.
    class Handover {
    public:
        explicit Handover(bool active);
        ~Handover();
        Handover(const Handover&) = delete;
        Handover& operator=(const Handover&) = delete;

    private:
        bool active_;
    };

private:
    Keyboard() = default;
    void post(bool shown);

    bool shown_ = false;
    std::weak_ptr<const View> input_;
    int handovers_ = 0;
};

} // namespace ui
