#pragma once

#include "platform/ui/views/View.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

namespace ui {

// States of a control; a combination is a bit mask.
enum ControlState : unsigned {
    ControlStateNormal = 0,
    ControlStateHighlighted = 1u << 0,
    ControlStateDisabled = 1u << 1,
    ControlStateSelected = 1u << 2,
};

enum ControlEvents : unsigned {
    ControlEventTouchDown = 1u << 0,
    ControlEventTouchDragInside = 1u << 2,
    ControlEventTouchDragOutside = 1u << 3,
    ControlEventTouchUpInside = 1u << 6,
    ControlEventTouchUpOutside = 1u << 7,
    ControlEventTouchCancel = 1u << 8,
    ControlEventValueChanged = 1u << 12,
    ControlEventEditingDidBegin = 1u << 16,
    ControlEventEditingChanged = 1u << 17,
    ControlEventEditingDidEnd = 1u << 18,
    ControlEventEditingDidEndOnExit = 1u << 19,
};

namespace detail {

// The sender type of an action member: void (T::*)(Sender&) or void (T::*)().
template <class Method> struct ActionSender;
template <class T, class Sender> struct ActionSender<void (T::*)(Sender&)> { using type = Sender; };
template <class T> struct ActionSender<void (T::*)()> { using type = void; };

template <class Method>
concept ActionMember = requires {
    typename ActionSender<Method>::type;
};

// Says on stderr that a target was given before a shared_ptr owned it, then asserts.
void reportUnownedTarget();

} // namespace detail

enum class ContentHorizontalAlignment { Center, Left, Right, Fill };
enum class ContentVerticalAlignment { Center, Top, Bottom, Fill };

// A view that tracks touches and sends actions to its targets on control events.
class Control : public View {
public:
    using Action = std::function<void(Control& sender)>;
    using TargetId = std::uint64_t;

    using View::View;
    std::string className() const override { return "Control"; }

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    unsigned state() const;
    // Actions run in the order they were added; a control may have several for one event.
    TargetId addTarget(Action action, unsigned events);
    // Calls target's member (taking the sender, as the control's own class or a base of it, or
    // nothing) on the events. The target is held weakly, found through its weak_from_this(), so it
    // must already be owned by a shared_ptr (one that is not fails an assertion, and in a release
    // build is reported on stderr and never called); once it has gone nothing is called.
    template <class Target, detail::ActionMember Method>
    TargetId addTarget(Target* target, Method action, unsigned events) {
        std::weak_ptr<Target> weak;
        if (auto owner = target->weak_from_this().lock()) {
            weak = std::shared_ptr<Target>(owner, target);
        } else {
            detail::reportUnownedTarget();
        }
        return addTarget(std::move(weak), action, events);
    }
    template <class Target, detail::ActionMember Method>
    TargetId addTarget(std::weak_ptr<Target> target, Method action, unsigned events) {
        using Sender = typename detail::ActionSender<Method>::type;
        return addTarget(
            [target = std::move(target), action](Control& sender) {
                auto self = target.lock();
                if (!self) {
                    return;
                }
                if constexpr (std::is_void_v<Sender>) {
                    ((*self).*action)();
                } else {
                    static_assert(std::derived_from<Sender, Control>);
                    ((*self).*action)(static_cast<Sender&>(sender));
                }
            },
            events);
    }
    void removeTarget(TargetId id);
    void sendActionsForControlEvents(unsigned events);

    ContentHorizontalAlignment contentHorizontalAlignment() const { return horizontalAlignment_; }
    void setContentHorizontalAlignment(ContentHorizontalAlignment a) {
        horizontalAlignment_ = a;
        setNeedsDisplay();
    }
    ContentVerticalAlignment contentVerticalAlignment() const { return verticalAlignment_; }
    void setContentVerticalAlignment(ContentVerticalAlignment a) {
        verticalAlignment_ = a;
        setNeedsDisplay();
    }

    // A disabled control takes no touches: they go to the view behind it.
    std::shared_ptr<View> hitTest(Point point) override;
    // A touch is inside while it is within 70 points of the bounds; it ends with touch-up-inside
    // there and touch-up-outside beyond.
    void touchesBegan(Touch& touch) override;
    void touchesMoved(Touch& touch) override;
    void touchesEnded(Touch& touch) override;
    void touchesCancelled(Touch& touch) override;

protected:
    // Called when enabled, selected or highlighted changed.
    virtual void stateDidChange() {}

private:
    struct Target {
        TargetId id;
        Action action;
        unsigned events;
    };
    std::vector<Target> targets_;
    TargetId nextTargetId_ = 1;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
    ContentHorizontalAlignment horizontalAlignment_ = ContentHorizontalAlignment::Center;
    ContentVerticalAlignment verticalAlignment_ = ContentVerticalAlignment::Center;
};

} // namespace ui
