/*
 * Keeps a control's enabled, selected and highlighted flags, redrawing and calling stateDidChange
 * on each real change, and turns a touch sequence into control events sent to the registered
 * actions. A touch starts tracking in touchesBegan only while the control is enabled. Moves, end
 * and cancel act only while tracking, so disabling the control mid-touch drops the rest of that
 * sequence. Inside means within 70 points of the bounds. Actions are kept in the order added, each
 * with an id from a counter that starts at 1.
 */
#include "platform/ui/views/Control.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

namespace ui {

void detail::reportUnownedTarget() {
    std::fputs("addTarget: the target is not owned by a shared_ptr yet, so its action will never "
               "run; add targets once the object is made (in its factory)\n",
               stderr);
    // The message is printed in every build; this assertion fires only when NDEBUG is not defined.
    assert(!"addTarget on a target that no shared_ptr owns yet");
}

namespace {

// A finger this far outside the bounds still counts as inside, as on a phone.
constexpr double touchSlop = 70;

bool isInside(const Control& control, const Touch& touch) {
    // Negative insets grow the bounds: for a 100x40 control at the origin, touches count from -70
    // to 170 across and from -70 to 110 down.
    Rect area = control.bounds().inset({-touchSlop, -touchSlop, -touchSlop, -touchSlop});
    return area.contains(touch.locationInView(&control));
}

} // namespace

void Control::setEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    // Disabling stops tracking, so the pending touch gets no later up or cancel event.
    if (!enabled) {
        tracking_ = false;
        highlighted_ = false;
    }
    setNeedsDisplay();
    stateDidChange();
}

void Control::setSelected(bool selected) {
    if (selected != selected_) {
        selected_ = selected;
        setNeedsDisplay();
        stateDidChange();
    }
}

void Control::setHighlighted(bool highlighted) {
    if (highlighted != highlighted_) {
        highlighted_ = highlighted;
        setNeedsDisplay();
        stateDidChange();
    }
}

unsigned Control::state() const {
    // Example: highlighted and disabled gives 1 | 2 = 3.
    unsigned s = ControlStateNormal;
    if (highlighted_) {
        s |= ControlStateHighlighted;
    }
    if (!enabled_) {
        s |= ControlStateDisabled;
    }
    if (selected_) {
        s |= ControlStateSelected;
    }
    return s;
}

Control::TargetId Control::addTarget(Action action, unsigned events) {
    // Ids are never reused, so removing one target leaves the other ids valid.
    TargetId id = nextTargetId_++;
    targets_.push_back({id, std::move(action), events});
    return id;
}

void Control::removeTarget(TargetId id) {
    std::erase_if(targets_, [id](const Target& t) { return t.id == id; });
}

void Control::sendActionsForControlEvents(unsigned events) {
    // Actions may add or remove targets, or release the control: run copies, skip removed ones.
    auto keep = weak_from_this().lock();
    std::vector<Target> matching;
    for (const Target& t : targets_) {
        if (t.events & events) {
            matching.push_back(t);
        }
    }
    for (Target& t : matching) {
        bool present = std::any_of(targets_.begin(), targets_.end(),
                                   [&](const Target& other) { return other.id == t.id; });
        if (present && t.action) {
            t.action(*this);
        }
    }
}

std::shared_ptr<View> Control::hitTest(Point point) {
    return enabled_ ? View::hitTest(point) : nullptr;
}

void Control::touchesBegan(Touch&) {
    if (!enabled_) {
        return;
    }
    tracking_ = true;
    // The highlight is set before touch-down is sent, so actions already see the highlighted
    // state.
    setHighlighted(true);
    sendActionsForControlEvents(ControlEventTouchDown);
}

void Control::touchesMoved(Touch& touch) {
    if (!tracking_) {
        return;
    }
    bool inside = isInside(*this, touch);
    // Drag events are sent on every move, not only when the touch crosses the edge.
    setHighlighted(inside);
    sendActionsForControlEvents(inside ? ControlEventTouchDragInside
                                       : ControlEventTouchDragOutside);
}

void Control::touchesEnded(Touch& touch) {
    if (!tracking_) {
        return;
    }
    tracking_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(isInside(*this, touch) ? ControlEventTouchUpInside
                                                       : ControlEventTouchUpOutside);
}

void Control::touchesCancelled(Touch&) {
    if (!tracking_) {
        return;
    }
    tracking_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(ControlEventTouchCancel);
}

} // namespace ui
