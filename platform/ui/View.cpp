/*
 * Implements the view tree. Each view owns its subviews through shared pointers and holds its
 * superview weakly, and its window is the Window at the root, if any. Moving a view runs superview
 * and window hooks in a fixed order around the detach and insert, resigns a first responder that
 * leaves its window, and marks layout. layoutIfNeeded alternates constraint solving from the root
 * with layoutSubviews passes. Point conversion goes through the root using frame and bounds
 * origins, and hit testing tries subviews from last to first.
 */
#include "platform/ui/View.h"

#include "platform/layout/builder/ViewLayout.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace ui {

View::View() = default;

// Bounds start at (0, 0) with the frame's size, so local coordinates begin at the top left.
View::View(Rect frame) : origin_(frame.origin), bounds_{{0, 0}, frame.size} {}

View::~View() = default;

// The frame is derived: origin_ gives its position and bounds_ its size, so changing the bounds
// origin never moves the frame.
Rect View::frame() const { return {origin_, bounds_.size}; }

void View::setFrame(Rect frame) {
    origin_ = frame.origin;
    // Only a size change marks layout and calls boundsSizeDidChange; a plain move does neither.
    if (bounds_.size != frame.size) {
        bounds_.size = frame.size;
        setNeedsLayout();
        boundsSizeDidChange();
    }
}

void View::setBounds(Rect bounds) {
    bool sizeChanged = bounds.size != bounds_.size;
    bounds_ = bounds;
    if (sizeChanged) {
        setNeedsLayout();
        boundsSizeDidChange();
    }
}

Point View::center() const { return {frame().midX(), frame().midY()}; }

void View::setCenter(Point center) {
    // For a 100 × 40 view centred at (50, 50), the origin becomes (0, 30).
    origin_ = {center.x - bounds_.width() / 2, center.y - bounds_.height() / 2};
}

void View::setBackgroundColor(Color color) { backgroundColor_ = color; }

// 1.5 is stored as 1, and -0.2 as 0.
void View::setAlpha(double alpha) { alpha_ = std::clamp(alpha, 0.0, 1.0); }

void View::setHidden(bool hidden) { hidden_ = hidden; }

void View::addSubview(const std::shared_ptr<View>& view) {
    if (!view || view.get() == this) {
        return;
    }
    // A view already here is erased before reinsertion, so the last index is one less. With 3
    // subviews, moving one to the end inserts it at index 2.
    std::size_t index = subviews_.size();
    if (view->superview().get() == this) {
        --index;
    }
    insertSubview(view, index);
}

void View::insertSubview(const std::shared_ptr<View>& view, std::size_t index) {
    // Inserting this view, or one of its ancestors, would create a cycle, so it is ignored.
    if (!view || view.get() == this || isDescendantOfView(*view)) {
        return;
    }
    if (view->superview().get() == this) {
        // Moving within the same parent: no hierarchy hooks.
        auto it = std::find(subviews_.begin(), subviews_.end(), view);
        subviews_.erase(it);
        // The index is clamped after the erase, so any index past the end appends.
        subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(std::min(index, subviews_.size())),
                         view);
        return;
    }
    attachSubview(view, index);
}

void View::insertSubviewBelow(const std::shared_ptr<View>& view, const View& sibling) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(),
                           [&](const auto& v) { return v.get() == &sibling; });
    if (it == subviews_.end()) {
        addSubview(view);
        return;
    }
    std::size_t index = static_cast<std::size_t>(it - subviews_.begin());
    if (view && view->superview().get() == this) {
        auto own = std::find(subviews_.begin(), subviews_.end(), view);
        // If the view sits before the sibling, erasing it shifts the sibling down. For [V, A, S],
        // index 2 becomes 1, giving [A, V, S].
        if (own < it) {
            --index;
        }
    }
    insertSubview(view, index);
}

void View::insertSubviewAbove(const std::shared_ptr<View>& view, const View& sibling) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(),
                           [&](const auto& v) { return v.get() == &sibling; });
    if (it == subviews_.end()) {
        addSubview(view);
        return;
    }
    std::size_t index = static_cast<std::size_t>(it - subviews_.begin()) + 1;
    if (view && view->superview().get() == this) {
        auto own = std::find(subviews_.begin(), subviews_.end(), view);
        // For [V, A, S], index 3 becomes 2 after the view is erased, giving [A, S, V].
        if (own < it) {
            --index;
        }
    }
    insertSubview(view, index);
}

void View::bringSubviewToFront(const View& view) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(),
                           [&](const auto& v) { return v.get() == &view; });
    if (it != subviews_.end()) {
        // rotate moves the view to the end, which hitTest tries first, and keeps the others in
        // order.
        std::rotate(it, it + 1, subviews_.end());
    }
}

void View::sendSubviewToBack(const View& view) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(),
                           [&](const auto& v) { return v.get() == &view; });
    if (it != subviews_.end()) {
        // rotate moves the view to the front of the list and keeps the others in order.
        std::rotate(subviews_.begin(), it, it + 1);
    }
}

void View::attachSubview(const std::shared_ptr<View>& view, std::size_t index) {
    // Both windows are read before anything moves, so the window hooks see a move from the old
    // window to the new one.
    Window* oldWindow = view->window();
    Window* newWindow = window();
    // Keep the view alive while it moves between parents.
    std::shared_ptr<View> keep = view;
    // The will-hooks run while the view is still under its old parent. The did-hooks run only
    // after insertion, the superview link, and layout marking.
    view->willMoveToSuperview(this);
    if (oldWindow != newWindow) {
        view->notifyWindowChange(oldWindow, newWindow);
    }
    // This runs the old parent's willRemoveSubview and takes the view out of its list before it is
    // inserted here.
    view->detachFromSuperview();
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(std::min(index, subviews_.size())),
                     view);
    // The back link is weak, so a child never keeps its parent alive.
    view->superview_ = weak_from_this();
    layout::ViewLayout::didJoinSuperview(*view);
    view->setNeedsLayout();
    setNeedsLayout();
    view->didMoveToSuperview();
    if (oldWindow != newWindow) {
        view->notifyDidMoveToWindow();
    }
    didAddSubview(*view);
}

void View::detachFromSuperview() {
    // A view whose parent is gone, or that never had one, is left untouched.
    auto parent = superview_.lock();
    if (!parent) {
        return;
    }
    layout::ViewLayout::willLeaveSuperview(*this);
    parent->willRemoveSubview(*this);
    auto& siblings = parent->subviews_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const auto& v) { return v.get() == this; });
    // Erasing the entry may destroy this view if nothing else owns it, so its own link is cleared
    // first. The parent stays alive through the local lock.
    superview_.reset();
    if (it != siblings.end()) {
        siblings.erase(it);
    }
    parent->setNeedsLayout();
}

void View::removeFromSuperview() {
    auto parent = superview_.lock();
    if (!parent) {
        return;
    }
    // Holds this view alive through the detach, which drops the parent's reference.
    auto keep = shared_from_this();
    Window* oldWindow = window();
    willMoveToSuperview(nullptr);
    // Window hooks run only when the view was in a window.
    if (oldWindow) {
        notifyWindowChange(oldWindow, nullptr);
    }
    detachFromSuperview();
    didMoveToSuperview();
    if (oldWindow) {
        notifyDidMoveToWindow();
    }
}

void View::notifyDidMoveToWindow() {
    didMoveToWindow();
    // The walk uses a copy, so a didMoveToWindow that changes subviews does not disturb it.
    auto children = subviews_;
    for (auto& child : children) {
        child->notifyDidMoveToWindow();
    }
}

void View::notifyWindowChange(Window* oldWindow, Window* newWindow) {
    if (oldWindow) {
        auto responder = oldWindow->firstResponder();
        // A first responder that is this view or inside it resigns, so the old window does not
        // keep it.
        if (responder && (responder.get() == this || responder->isDescendantOfView(*this))) {
            responder->resignFirstResponder();
        }
    }
    willMoveToWindow(newWindow);
    for (auto& child : subviews_) {
        child->notifyWindowChange(oldWindow, newWindow);
    }
}

bool View::isDescendantOfView(const View& ancestor) const {
    // The walk starts at this view itself, so a view counts as its own descendant.
    for (const View* v = this; v; v = v->superview_.lock().get()) {
        if (v == &ancestor) {
            return true;
        }
    }
    return false;
}

// The search is depth-first, this view before its subviews, so the first match in that order wins.
std::shared_ptr<View> View::viewWithTag(int tag) {
    if (tag_ == tag) {
        return shared_from_this();
    }
    for (auto& child : subviews_) {
        if (auto found = child->viewWithTag(tag)) {
            return found;
        }
    }
    return nullptr;
}

View& View::rootView() {
    View* v = this;
    while (auto parent = v->superview_.lock()) {
        v = parent.get();
    }
    return *v;
}

const View& View::rootView() const { return const_cast<View*>(this)->rootView(); }

// This is non-null only when the tree's root is a Window.
Window* View::window() const { return dynamic_cast<Window*>(const_cast<View*>(&rootView())); }

void View::willMoveToSuperview(View*) {}
void View::didMoveToSuperview() {}
void View::willMoveToWindow(Window*) {}
void View::didMoveToWindow() {}
void View::didAddSubview(View&) {}
void View::willRemoveSubview(View&) {}

namespace {

// Converts a point in v's coordinates to its superview's.
Point toSuperview(const View& v, Point p) {
    Rect f = v.frame();
    // Subtract the bounds origin and add the frame origin. With frame origin (10, 20) and bounds
    // origin (0, 5), (3, 3) becomes (13, 18).
    return {p.x - v.bounds().x() + f.x(), p.y - v.bounds().y() + f.y()};
}

Point fromSuperview(const View& v, Point p) {
    Rect f = v.frame();
    return {p.x - f.x() + v.bounds().x(), p.y - f.y() + v.bounds().y()};
}

// Root coordinates of a point given in v's coordinates.
Point toRoot(const View& v, Point p) {
    const View* cur = &v;
    while (auto parent = cur->superview()) {
        p = toSuperview(*cur, p);
        cur = parent.get();
    }
    return p;
}

Point fromRoot(const View& v, Point p) {
    std::vector<const View*> chain;
    // Collects the views from v up to, but not including, the root, then converts from the top
    // down.
    for (const View* cur = &v; cur->superview(); cur = cur->superview().get()) {
        chain.push_back(cur);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        p = fromSuperview(**it, p);
    }
    return p;
}

} // namespace

Point View::convertPointToView(Point point, const View* view) const {
    Point root = toRoot(*this, point);
    // A null view stands for the root's coordinates.
    return view ? fromRoot(*view, root) : root;
}

Point View::convertPointFromView(Point point, const View* view) const {
    Point root = view ? toRoot(*view, point) : point;
    return fromRoot(*this, root);
}

Rect View::convertRectToView(Rect rect, const View* view) const {
    // Only the origin is converted; the size is kept as it is.
    return {convertPointToView(rect.origin, view), rect.size};
}

Rect View::convertRectFromView(Rect rect, const View* view) const {
    return {convertPointFromView(rect.origin, view), rect.size};
}

bool View::pointInside(Point point) const { return bounds_.contains(point); }

std::shared_ptr<View> View::hitTest(Point point) {
    // A hidden, non-interactive or nearly transparent view, or a point outside the bounds, removes
    // the whole subtree from hit testing.
    if (hidden_ || !userInteractionEnabled_ || alpha_ < 0.01 || !pointInside(point)) {
        return nullptr;
    }
    // Subviews are tried from last to first, each with the point converted into its coordinates,
    // so the last one hit wins.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        auto& child = *it;
        if (auto hit = child->hitTest(fromSuperview(*child, point))) {
            return hit;
        }
    }
    return shared_from_this();
}

void View::touchesBegan(Touch& touch) {
    // Touches pass up the superview chain and stop at the root.
    if (auto parent = superview()) {
        parent->touchesBegan(touch);
    }
}

void View::touchesMoved(Touch& touch) {
    if (auto parent = superview()) {
        parent->touchesMoved(touch);
    }
}

void View::touchesEnded(Touch& touch) {
    if (auto parent = superview()) {
        parent->touchesEnded(touch);
    }
}

void View::touchesCancelled(Touch& touch) {
    if (auto parent = superview()) {
        parent->touchesCancelled(touch);
    }
}

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
    if (!recognizer) {
        return;
    }
    // A recognizer belongs to one view at a time, so it is removed from its previous view first.
    if (auto old = recognizer->view()) {
        old->removeGestureRecognizer(*recognizer);
    }
    gestureRecognizers_.push_back(recognizer);
    recognizer->setView(weak_from_this());
}

void View::removeGestureRecognizer(const GestureRecognizer& recognizer) {
    auto it = std::find_if(gestureRecognizers_.begin(), gestureRecognizers_.end(),
                           [&](const auto& r) { return r.get() == &recognizer; });
    if (it != gestureRecognizers_.end()) {
        (*it)->setView({});
        gestureRecognizers_.erase(it);
    }
}

bool View::becomeFirstResponder() {
    Window* w = window();
    if (!canBecomeFirstResponder() || !w) {
        return false;
    }
    auto current = w->firstResponder();
    if (current.get() == this) {
        return true;
    }
    // The handover object lives until return, spanning both the old responder's resign and the
    // switch to this view.
    Keyboard::Handover handover(isTextInput());
    // If the current responder refuses to resign, this view does not become first responder.
    if (current && !current->resignFirstResponder()) {
        return false;
    }
    w->setFirstResponder(weak_from_this());
    if (isTextInput()) {
        Keyboard::shared().textInputDidBecomeFirstResponder(*this);
    }
    return true;
}

bool View::resignFirstResponder() {
    Window* w = window();
    // If this view is not the first responder, nothing changes, and the call still returns true.
    if (w && w->firstResponder().get() == this) {
        w->setFirstResponder({});
        if (isTextInput()) {
            Keyboard::shared().textInputDidResign();
        }
    }
    return true;
}

bool View::isFirstResponder() const {
    Window* w = window();
    return w && w->firstResponder().get() == this;
}

bool View::endEditing(bool) {
    Window* w = window();
    if (!w) {
        return false;
    }
    auto responder = w->firstResponder();
    // Only a first responder that is this view or lies inside it is resigned; otherwise the result
    // is false.
    if (responder && responder->isDescendantOfView(*this)) {
        return responder->resignFirstResponder();
    }
    return false;
}

void View::setNeedsLayout() { needsLayout_ = true; }

void View::layoutIfNeeded() {
    View& root = rootView();
    // Holds the root for the whole loop while layout hooks may change the hierarchy.
    auto keepAlive = root.weak_from_this().lock();
    // Solve, then layoutSubviews; again while layoutSubviews moved views the constraints use.
    for (int pass = 1;; ++pass) {
        layout::ViewLayout::resolve(root);
        root.layoutSubtreeIfNeeded();
        // The loop stops after maxPasses even if constraints still need solving, so views that
        // keep moving cannot loop forever.
        if (pass == layout::ViewLayout::maxPasses || !layout::ViewLayout::needsResolve(root)) {
            break;
        }
    }
}

void View::layoutSubtreeIfNeeded() {
    // The flag is cleared before layoutSubviews, so a setNeedsLayout made inside it is not lost.
    if (needsLayout_) {
        needsLayout_ = false;
        layoutSubviews();
    }
    // Copy: layoutSubviews of a child may change the hierarchy.
    auto children = subviews_;
    for (auto& child : children) {
        child->layoutSubtreeIfNeeded();
    }
}

void View::invalidateIntrinsicContentSize() {
    if (layoutState_) {
        layoutState_->intrinsicContentSizeDidChange();
    }
    // The superview is marked too, so its layoutSubviews runs again.
    if (auto parent = superview()) {
        parent->setNeedsLayout();
    }
    setNeedsLayout();
}

Size View::sizeThatFits(Size) const {
    Size intrinsic = intrinsicContentSize();
    // An axis without an intrinsic metric keeps the current bounds size. Intrinsic
    // (noIntrinsicMetric, 30) in 100 × 44 bounds gives 100 × 30.
    return {intrinsic.width == noIntrinsicMetric ? bounds_.width() : intrinsic.width,
            intrinsic.height == noIntrinsicMetric ? bounds_.height() : intrinsic.height};
}

void View::sizeToFit() {
    Rect f = frame();
    // The origin is kept, and setFrame marks layout only if the size changed.
    setFrame({f.origin, sizeThatFits(f.size)});
}

// The axis value indexes the per-axis priority array directly.
float View::contentHuggingPriority(Axis axis) const { return hugging_[static_cast<int>(axis)]; }

void View::setContentHuggingPriority(float priority, Axis axis) {
    hugging_[static_cast<int>(axis)] = priority;
    invalidateIntrinsicContentSize();
}

float View::contentCompressionResistancePriority(Axis axis) const {
    return compression_[static_cast<int>(axis)];
}

void View::setContentCompressionResistancePriority(float priority, Axis axis) {
    compression_[static_cast<int>(axis)] = priority;
    invalidateIntrinsicContentSize();
}

} // namespace ui
