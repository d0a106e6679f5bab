/*
 * Implements the base view: its geometry (an origin and bounds, with an optional transform about
 * the centre), the subview tree with its move and window hooks, coordinate conversion through the
 * root, redraw marking, hit testing, touch forwarding, first-responder handover and layout passes.
 * Subviews are held strongly and the superview weakly, so no view owns anything above it. Display
 * marks climb to a Window root and are dropped when a view on the way is hidden or transparent, or
 * when opaque window-level siblings above cover the area. The geometry, colour and alpha setters
 * consult ViewAnimation::viewWillChange first; a false answer leaves the value unchanged.
 */
#include "platform/ui/views/View.h"

#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/gestures/GestureRecognizer.h"
#include "platform/ui/layout/ViewLayout.h"
#include "platform/ui/text/Keyboard.h"
#include "platform/ui/views/Window.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

namespace ui {

namespace {

// Counts the open ForcedResign scopes that have force set; isResigningByForce reads it. A counter,
// unlike a flag, stays right when such scopes nest.
int forcedResigns = 0;

// Marks the resigning inside its scope as forced.
class ForcedResign {
public:
    // Each scope adds and later removes the same amount, so the count returns to its earlier value
    // when the scope ends, including during exception unwinding.
    explicit ForcedResign(bool force) : force_(force) { forcedResigns += force ? 1 : 0; }
    ~ForcedResign() { forcedResigns -= force_ ? 1 : 0; }
    ForcedResign(const ForcedResign&) = delete;
    ForcedResign& operator=(const ForcedResign&) = delete;

private:
    bool force_;
};

} // namespace

View::View() = default;

View::View(Rect frame) : origin_(frame.origin), bounds_{{0, 0}, frame.size} {}

View::~View() = default;

void View::draw(Canvas&) const {}

void View::drawOverSubviews(Canvas&) const {}

void View::describe(std::string&) const {}

// Escapes newline, double quote and backslash so the text stays one quoted line; every other
// character, including other control characters, passes through unchanged.
void View::appendQuoted(std::string& out, const std::string& text) {
    out += '"';
    for (char c : text) {
        switch (c) {
        case '\n':
            out += "\\n";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            out += c;
        }
    }
    out += '"';
}

Rect View::frame() const {
    Rect own{origin_, bounds_.size};
    if (transform_.isIdentity()) {
        return own;
    }
    // About the centre, measured from the top left so that quarter turns stay exact.
    double hw = own.width() / 2, hh = own.height() / 2;
    // The bounds rectangle is centred on zero before transforming, so the transform turns about
    // the view's centre; the box it yields is then shifted back by the origin plus half the size.
    // For example, a 100x50 view at (0,0) given a quarter turn yields a box of (-25,-50,50,100),
    // so the frame is (25,-25,50,100).
    Rect box = transform_.apply(Rect{-hw, -hh, own.width(), own.height()});
    return {origin_.x + (hw + box.x()), origin_.y + (hh + box.y()), box.width(), box.height()};
}

// The rectangle is taken as the untransformed origin and size, so with a transform set, frame()
// afterwards returns the transformed box, not this rectangle.
void View::setFrame(Rect frame) {
    placeUntransformed(frame);
}

void View::placeUntransformed(Rect frame) {
    Rect current{origin_, bounds_.size};
    // An unchanged frame does nothing. A false answer from viewWillChange also leaves the frame as
    // it was.
    if (frame == current || !ViewAnimation::viewWillChange(*this, current, frame)) {
        return;
    }
    // Marked both before and after the move, so the area left behind and the area newly covered
    // are both redrawn.
    setNeedsDisplay();
    origin_ = frame.origin;
    // Only a change of size dirties layout and calls boundsSizeDidChange; a pure move does
    // neither.
    if (bounds_.size != frame.size) {
        bounds_.size = frame.size;
        setNeedsLayout();
        boundsSizeDidChange();
    }
    setNeedsDisplay();
}

void View::setBounds(Rect bounds) {
    if (bounds.origin != bounds_.origin) {
        // The content moves under the frame.
        setNeedsDisplay();
        bounds_.origin = bounds.origin;
        setNeedsDisplay();
    }
    // The size goes through placeUntransformed with the current origin, so setting bounds never
    // moves the frame's origin.
    placeUntransformed({origin_, bounds.size});
}

Point View::center() const {
    return {origin_.x + bounds_.width() / 2, origin_.y + bounds_.height() / 2};
}

void View::setCenter(Point center) {
    // Keeps the size and moves the origin so the bounds' centre lands on the point.
    placeUntransformed(
        {{center.x - bounds_.width() / 2, center.y - bounds_.height() / 2}, bounds_.size});
}

void View::setTransform(Transform transform) {
    if (transform != transform_ && ViewAnimation::viewWillChange(*this, transform_, transform)) {
        setNeedsDisplay();
        transform_ = transform;
        setNeedsDisplay();
    }
}

void View::setBackgroundColor(Color color) {
    if (color != backgroundColor_ &&
        ViewAnimation::viewWillChange(*this, backgroundColor_, color)) {
        backgroundColor_ = color;
        setNeedsDisplay();
    }
}

void View::setAlpha(double alpha) {
    // Out-of-range values are clamped first, so for example 1.5 is stored as 1 and compared as 1.
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (alpha != alpha_ && ViewAnimation::viewWillChange(*this, alpha_, alpha)) {
        // Marked while it is still seen, or once it is seen again.
        setNeedsDisplay();
        alpha_ = alpha;
        setNeedsDisplay();
    }
}

void View::setClipsToBounds(bool clips) {
    if (clips != clipsToBounds_) {
        setNeedsDisplay();
        clipsToBounds_ = clips;
        setNeedsDisplay();
    }
}

void View::setCornerRadius(double radius) {
    if (radius != cornerRadius_) {
        cornerRadius_ = radius;
        setNeedsDisplay();
    }
}

void View::setBorderWidth(double width) {
    if (width != borderWidth_) {
        borderWidth_ = width;
        setNeedsDisplay();
    }
}

void View::setBorderColor(Color color) {
    if (color != borderColor_) {
        borderColor_ = color;
        setNeedsDisplay();
    }
}

void View::setHidden(bool hidden) {
    if (hidden == hidden_) {
        return;
    }
    setNeedsDisplay();
    hidden_ = hidden;
    setNeedsDisplay();
    // An observer may let the view's last owner go.
    auto keep = weak_from_this().lock();
    hiddenObservers_.notify(hidden);
}

void View::addSubview(const std::shared_ptr<View>& view) {
    // Null and the view itself are ignored here; insertSubview also rejects any ancestor, which
    // would make a cycle.
    if (!view || view.get() == this) {
        return;
    }
    // Past the end: the top, counted after the hooks, which may add siblings of their own.
    insertSubview(view, std::numeric_limits<std::size_t>::max());
}

void View::insertSubview(const std::shared_ptr<View>& view, std::size_t index) {
    // isDescendantOfView(*view) is true when view is this view or an ancestor of it; inserting it
    // would close a loop in the tree.
    if (!view || view.get() == this || isDescendantOfView(*view)) {
        return;
    }
    if (view->superview().get() == this) {
        // Moving within the same parent: no hierarchy hooks.
        auto it = std::find(subviews_.begin(), subviews_.end(), view);
        subviews_.erase(it);
        subviews_.insert(subviews_.begin() +
                             static_cast<std::ptrdiff_t>(std::min(index, subviews_.size())),
                         view);
        view->setNeedsDisplay();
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
    // A sibling that is not a subview falls back to adding on top. When the view already sits
    // before the sibling in this parent, removing it shifts the sibling down one place, so the
    // index is reduced to match. For example, [V,A,B] below B: B is at 2, V is before it, so the
    // index becomes 1; after erasing V, [A,B] becomes [A,V,B].
    std::size_t index = static_cast<std::size_t>(it - subviews_.begin());
    if (view && view->superview().get() == this) {
        auto own = std::find(subviews_.begin(), subviews_.end(), view);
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
    // Just after the sibling, with the same correction. For example, [V,A,B] above A: the index is
    // 2, reduced to 1 because V comes first; erasing V gives [A,B], and inserting at 1 gives
    // [A,V,B].
    std::size_t index = static_cast<std::size_t>(it - subviews_.begin()) + 1;
    if (view && view->superview().get() == this) {
        auto own = std::find(subviews_.begin(), subviews_.end(), view);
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
        // The rotation moves only the found view, to the end (the top), and keeps the others in
        // order.
        std::rotate(it, it + 1, subviews_.end());
        view.setNeedsDisplay();
    }
}

void View::sendSubviewToBack(const View& view) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(),
                           [&](const auto& v) { return v.get() == &view; });
    if (it != subviews_.end()) {
        // The rotation moves the found view to the front (the back of the drawing order) and keeps
        // the others in order.
        std::rotate(subviews_.begin(), it, it + 1);
        view.setNeedsDisplay();
    }
}

// Hooks run in this order: willMoveToSuperview; window-change notices down the subtree, which also
// resign a first responder that is leaving its window; the link is switched; then
// didMoveToSuperview, didMoveToWindow and the parent's didAddSubview. The will-hooks run while the
// view still hangs from its old parent.
void View::attachSubview(const std::shared_ptr<View>& view, std::size_t index) {
    Window* oldWindow = view->window();
    Window* newWindow = window();
    // Keep the view alive while it moves between parents.
    std::shared_ptr<View> keep = view;
    view->willMoveToSuperview(this);
    if (oldWindow != newWindow) {
        view->notifyWindowChange(oldWindow, newWindow);
    }
    view->detachFromSuperview();
    subviews_.insert(
        subviews_.begin() + static_cast<std::ptrdiff_t>(std::min(index, subviews_.size())), view);
    // Weak, so a child never keeps its parent alive.
    view->superview_ = weak_from_this();
    layout::ViewLayout::didJoinSuperview(*view);
    view->setNeedsLayout();
    setNeedsLayout();
    view->didMoveToSuperview();
    if (oldWindow != newWindow) {
        view->notifyDidMoveToWindow();
    }
    didAddSubview(*view);
    view->setNeedsDisplay();
}

// Unlinks the view without any window hooks; callers send those themselves. It marks display
// first, while still in the tree, so the area it covered is redrawn.
void View::detachFromSuperview() {
    auto parent = superview_.lock();
    if (!parent) {
        return;
    }
    setNeedsDisplay();
    layout::ViewLayout::willLeaveSuperview(*this);
    parent->willRemoveSubview(*this);
    auto& siblings = parent->subviews_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const auto& v) { return v.get() == this; });
    // The link is cleared before the parent's pointer is erased, because that erase can drop the
    // last reference to this view.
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
    // Held so that the hooks and the detach can run even if the parent held the last reference.
    auto keep = shared_from_this();
    Window* oldWindow = window();
    willMoveToSuperview(nullptr);
    // Window hooks are sent only when the view was in a window; a view leaving a windowless tree
    // gets only the superview hooks.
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
    // Copied so that a didMoveToWindow which changes the subviews does not disturb the loop.
    auto children = subviews_;
    for (auto& child : children) {
        child->notifyDidMoveToWindow();
    }
}

void View::notifyWindowChange(Window* oldWindow, Window* newWindow) {
    if (oldWindow) {
        auto responder = oldWindow->firstResponder();
        // A first responder inside the moving subtree resigns inside a forced scope, so
        // isResigningByForce is true while it resigns; its answer is ignored.
        if (responder && (responder.get() == this || responder->isDescendantOfView(*this))) {
            ForcedResign forced(true);
            responder->resignFirstResponder();
        }
    }
    if (newWindow) {
        ViewAnimation::viewWillJoinWindow(*this);
    }
    willMoveToWindow(newWindow);
    for (auto& child : subviews_) {
        child->notifyWindowChange(oldWindow, newWindow);
    }
}

bool View::isDescendantOfView(const View& ancestor) const {
    // Walks up through the superview links; a view counts as a descendant of itself.
    for (const View* v = this; v; v = v->superview_.lock().get()) {
        if (v == &ancestor) {
            return true;
        }
    }
    return false;
}

// Depth-first: the view itself first, then each subview's subtree in order, so the first match
// wins when tags repeat.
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

const View& View::rootView() const {
    return const_cast<View*>(this)->rootView();
}

// Null unless the root of the tree is a Window.
Window* View::window() const {
    return dynamic_cast<Window*>(const_cast<View*>(&rootView()));
}

void View::willMoveToSuperview(View*) {}
void View::didMoveToSuperview() {}
void View::willMoveToWindow(Window*) {}
void View::didMoveToWindow() {}
void View::didAddSubview(View&) {}
void View::willRemoveSubview(View&) {}

namespace {

// Converts a point in v's coordinates to its superview's.
Point toSuperview(const View& v, Point p) {
    // With no transform, the bounds origin is taken off and the frame origin added: bounds origin
    // (0,10), frame origin (5,5) and point (0,10) give (5,5). With a transform, the point is
    // measured from the bounds centre, transformed, then placed at the view's centre.
    Rect b = v.bounds();
    Transform t = v.transform();
    if (t.isIdentity()) {
        Point origin = v.frame().origin;
        return {p.x - b.x() + origin.x, p.y - b.y() + origin.y};
    }
    double hw = b.width() / 2, hh = b.height() / 2;
    Point q = t.apply(Point{p.x - b.x() - hw, p.y - b.y() - hh});
    Point centre = v.center();
    return {centre.x + q.x, centre.y + q.y};
}

// A view whose transform cannot be undone (a zero scale) has no point under any point.
Point fromSuperview(const View& v, Point p) {
    Rect b = v.bounds();
    Transform t = v.transform();
    if (t.isIdentity()) {
        Point origin = v.frame().origin;
        return {p.x - origin.x + b.x(), p.y - origin.y + b.y()};
    }
    if (!t.isInvertible()) {
        return {std::nan(""), std::nan("")};
    }
    Point centre = v.center();
    Point q = t.inverted().apply(Point{p.x - centre.x, p.y - centre.y});
    return {q.x + b.width() / 2 + b.x(), q.y + b.height() / 2 + b.y()};
}

// Whether a view between v and the root of its tree is transformed.
bool transformedPath(const View& v) {
    // The loop stops before the root, so the root's own transform is left out, as toRoot and
    // fromRoot stop there too.
    for (const View* cur = &v; cur->superview(); cur = cur->superview().get()) {
        if (!cur->transform().isIdentity()) {
            return true;
        }
    }
    return false;
}

// The box around a rectangle's converted corners; the rectangle moved when nothing is transformed.
template <class Convert> Rect convertRect(Rect rect, bool transformed, const Convert& convert) {
    if (!transformed) {
        return {convert(rect.origin), rect.size};
    }
    // Once any rotation or scale is on the path, the origin alone no longer fixes the box, so all
    // four corners are converted.
    const Point corners[] = {{rect.minX(), rect.minY()},
                             {rect.maxX(), rect.minY()},
                             {rect.minX(), rect.maxY()},
                             {rect.maxX(), rect.maxY()}};
    // min and max are seeded from a real converted corner rather than from zero.
    Point first = convert(corners[0]);
    double x0 = first.x, x1 = first.x, y0 = first.y, y1 = first.y;
    for (const Point& corner : corners) {
        Point p = convert(corner);
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Appends the parts of `rect` outside `hole`: up to four rectangles.
void subtract(const Rect& rect, const Rect& hole, std::vector<Rect>& out) {
    const Rect cut = rect.intersection(hole);
    if (cut.isEmpty()) {
        out.push_back(rect);
        return;
    }
    // The top and bottom bands span the full width and the side strips only the cut's height, so
    // the pieces never overlap. For example, 100x100 minus (25,25,50,50) gives (0,0,100,25),
    // (0,75,100,25), (0,25,25,50) and (75,25,25,50).
    const Rect parts[] = {{rect.minX(), rect.minY(), rect.width(), cut.minY() - rect.minY()},
                          {rect.minX(), cut.maxY(), rect.width(), rect.maxY() - cut.maxY()},
                          {rect.minX(), cut.minY(), cut.minX() - rect.minX(), cut.height()},
                          {cut.maxX(), cut.minY(), rect.maxX() - cut.maxX(), cut.height()}};
    for (const Rect& part : parts) {
        if (!part.isEmpty()) {
            out.push_back(part);
        }
    }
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

// Collects every view below the root, then applies fromSuperview from the outermost one inward,
// the reverse of toRoot's order.
Point fromRoot(const View& v, Point p) {
    std::vector<const View*> chain;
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
    // Goes through root coordinates. A null view stands for the root of this view's own tree.
    Point root = toRoot(*this, point);
    return view ? fromRoot(*view, root) : root;
}

Point View::convertPointFromView(Point point, const View* view) const {
    Point root = view ? toRoot(*view, point) : point;
    return fromRoot(*this, root);
}

Rect View::convertRectToView(Rect rect, const View* view) const {
    // transformed decides whether all four corners or just the origin are converted.
    bool transformed = transformedPath(*this) || (view && transformedPath(*view));
    return convertRect(rect, transformed, [&](Point p) { return convertPointToView(p, view); });
}

Rect View::convertRectFromView(Rect rect, const View* view) const {
    bool transformed = transformedPath(*this) || (view && transformedPath(*view));
    return convertRect(rect, transformed, [&](Point p) { return convertPointFromView(p, view); });
}

Rect View::paintedRect() const {
    // ownContentRect is measured from the bounds origin, hence the offset; the union also covers
    // content drawn outside the bounds.
    Rect rect = bounds_.united(ownContentRect().offsetBy(bounds_.x(), bounds_.y()));
    if (clipsToBounds_) {
        return rect;
    }
    // Unless this view clips, every shown subview adds its own painted area, converted here,
    // recursively. Hidden or fully transparent children paint nothing and are left out.
    for (const auto& child : subviews_) {
        if (!child->hidden_ && child->alpha_ > 0) {
            rect = rect.united(child->convertRectToView(child->paintedRect(), this));
        }
    }
    return rect;
}

void View::setNeedsDisplay() const {
    // Taken at every call: content that changed while hidden or under a mark of all of the window
    // may be shown by the time it changes again.
    const Rect before = std::exchange(markedContent_, ownContentRect());
    // Asked first, as it is cheap: many views change while off the window or under a mark of all
    // of it.
    const View* view = this;
    for (std::shared_ptr<View> parent; (parent = view->superview_.lock()); view = parent.get()) {
        if (view->hidden_ || view->alpha_ <= 0) {
            return;
        }
    }
    // The root must be a shown Window. A window already marked everywhere needs no smaller mark.
    const auto* window = dynamic_cast<const Window*>(view);
    if (!window || window->hidden_ || window->alpha_ <= 0 || window->needsDisplayEverywhere()) {
        return;
    }
    // The union of what is painted now and the content rectangle recorded at the previous call, so
    // content that shrank or moved clears its old pixels.
    setNeedsDisplayInRect(paintedRect().united(before.offsetBy(bounds_.x(), bounds_.y())));
}

// Climbs to the root, converting rect into each parent's coordinates and clipping it to any parent
// that clips. It returns the window, the rect in window coordinates, and branch: the ancestor
// directly under the window, or null when this view is the window. It returns nothing when a view
// on the way is hidden or transparent, the rect becomes empty, or the root is not a Window.
View::Shown View::shownInWindow(Rect rect) const {
    const View* view = this;
    const View* branch = nullptr;
    while (!rect.isEmpty()) {
        if (view->hidden_ || view->alpha_ <= 0) {
            return {};
        }
        auto parent = view->superview_.lock();
        if (!parent) {
            auto* window = dynamic_cast<Window*>(const_cast<View*>(view));
            // The final clip is to the window's own bounds.
            return window ? Shown{window, rect.intersection(window->bounds_), branch} : Shown{};
        }
        branch = view;
        const bool transformed = !view->transform_.isIdentity();
        rect = convertRect(rect, transformed, [view](Point p) { return toSuperview(*view, p); });
        if (parent->clipsToBounds_) {
            rect = rect.intersection(parent->bounds_);
        }
        view = parent.get();
    }
    return {};
}

void View::setNeedsDisplayInRect(Rect rect) const {
    // Dropped when opaque window-level siblings in front of the branch cover the whole window.
    if (Shown shown = shownInWindow(rect);
        shown.window && !shown.rect.isEmpty() &&
        !(shown.branch && shown.branch->coveredInWindow(*shown.window))) {
        shown.window->addNeedsDisplay(shown.rect);
    }
}

Rect View::visibleRect() const {
    Shown shown = shownInWindow(bounds_);
    if (!shown.window || shown.rect.isEmpty()) {
        return {};
    }
    // Root coordinates are window coordinates here, so converting from null brings the shown part
    // back into this view's space.
    return convertRectFromView(shown.rect, nullptr).intersection(bounds_);
}

bool View::coveredInWindow(const Window& window) const {
    const auto& shown = window.subviews_;
    auto it = std::find_if(shown.begin(), shown.end(),
                           [&](const auto& subview) { return subview.get() == this; });
    // Only direct subviews of the window are checked, against the siblings above them; the topmost
    // one, or a view not directly in the window, counts as uncovered.
    if (it == shown.end() || std::next(it) == shown.end()) {
        return false;
    }
    // open starts as the whole window and shrinks as each opaque area above is taken out; the view
    // is covered when nothing is left.
    std::vector<Rect> open = {window.bounds_};
    for (++it; it != shown.end() && !open.empty(); ++it) {
        (*it)->takeOpaqueAreas(open, (*it)->origin_, window.bounds_);
    }
    return open.empty();
}

void View::takeOpaqueAreas(std::vector<Rect>& open, Point origin, Rect clip) const {
    // Removes from open the parts this view paints fully opaque. A hidden, translucent or
    // transformed view takes nothing, and neither do its subviews. origin is the view's top left
    // in window coordinates, and clip is the area its drawing can reach.
    if (hidden_ || alpha_ < 1 || !transform_.isIdentity()) {
        return;
    }
    const Rect shown = Rect{origin, bounds_.size}.intersection(clip);
    // Subviews reaching out of their view are left to other views.
    if (std::none_of(open.begin(), open.end(),
                     [&](const Rect& rect) { return rect.intersects(shown); })) {
        return;
    }
    // Rounded corners leave see-through corners, so only a square, fully opaque background is
    // taken out.
    if (backgroundColor_.alpha >= 1 && cornerRadius_ <= 0) {
        std::vector<Rect> left;
        for (const Rect& rect : open) {
            subtract(rect, shown, left);
        }
        open = std::move(left);
    }
    // Inside a rounded clip nothing can be treated as a plain rectangle, so the subviews are
    // skipped.
    if (clipsToBounds_ && cornerRadius_ > 0) {
        return;
    }
    // Children are clipped to this view only when it clips; otherwise they can reach as far as
    // this view's own clip.
    const Rect inside = clipsToBounds_ ? shown : clip;
    for (const auto& child : subviews_) {
        if (open.empty()) {
            return;
        }
        child->takeOpaqueAreas(
            open,
            {origin.x + child->origin_.x - bounds_.x(), origin.y + child->origin_.y - bounds_.y()},
            inside);
    }
}

bool View::pointInside(Point point) const {
    return bounds_.contains(point);
}

std::shared_ptr<void> View::holdTouches() {
    ++touchHolds_;
    // Each handle undoes its own hold when its last copy goes. The null pointer is only a token;
    // the deleter still runs and reaches the view weakly, so a handle that outlives the view does
    // nothing.
    return std::shared_ptr<void>(nullptr, [weak = weak_from_this()](void*) {
        if (auto self = weak.lock()) {
            --self->touchHolds_;
        }
    });
}

std::shared_ptr<View> View::hitTest(Point point) {
    // Below alpha 0.01, hidden, non-interactive, or outside pointInside, neither this view nor any
    // subview is hit, so parts of subviews reaching out of the bounds cannot be hit.
    if (hidden_ || !userInteractionEnabled_ || alpha_ < 0.01 || !pointInside(point)) {
        return nullptr;
    }
    // The front-most subviews come first, each given the point in its own coordinates; the deepest
    // hit wins, otherwise this view.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        auto& child = *it;
        if (auto hit = child->hitTest(fromSuperview(*child, point))) {
            return hit;
        }
    }
    return shared_from_this();
}

void View::touchesBegan(Touch& touch) {
    // By default touches go on up the superview chain, so an ancestor that overrides them handles
    // the touches of the views under it.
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
    // A recognizer belongs to one view at a time, so it is taken off its old view first.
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
    // This fails outside a window or when the view cannot become first responder; a view that is
    // already first responder succeeds at once.
    if (!canBecomeFirstResponder() || !w) {
        return false;
    }
    auto current = w->firstResponder();
    if (current.get() == this) {
        return true;
    }
    // The handover object stays alive across the resign and the switch, told whether this view
    // takes text input.
    Keyboard::Handover handover(isTextInput());
    // The current responder may refuse, and then it stays in place and this call fails.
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
    // This base version always answers true. Only the window's own first responder is cleared, and
    // the keyboard is told only when that view took text.
    Window* w = window();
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

bool View::isResigningByForce() {
    return forcedResigns > 0;
}

bool View::endEditing(bool force) {
    // Resigns the window's first responder only when it lies in this subtree, this view included;
    // force marks that resign for isResigningByForce. The result is false outside a window or when
    // there is nothing to resign, and otherwise the responder's answer.
    Window* w = window();
    if (!w) {
        return false;
    }
    auto responder = w->firstResponder();
    if (responder && responder->isDescendantOfView(*this)) {
        ForcedResign forced(force);
        return responder->resignFirstResponder();
    }
    return false;
}

void View::setNeedsLayout() {
    // Only sets a flag; layoutIfNeeded acts on it later.
    needsLayout_ = true;
}

void View::layoutIfNeeded() {
    // Starts from the layout root that ViewLayout picks, held alive for the passes; the passes
    // stop at maxPasses, so a layoutSubviews that keeps invalidating constraints cannot loop
    // forever.
    View& root = layout::ViewLayout::layoutRoot(*this);
    auto keepAlive = root.weak_from_this().lock();
    // Solve, then layoutSubviews; again while layoutSubviews moved views the constraints use.
    for (int pass = 1;; ++pass) {
        layout::ViewLayout::resolve(root);
        root.layoutSubtreeIfNeeded();
        if (pass == layout::ViewLayout::maxPasses || !layout::ViewLayout::needsResolve(root)) {
            break;
        }
    }
}

void View::layoutSubtreeIfNeeded() {
    // The flag is cleared before layoutSubviews, so a layoutSubviews that sets it again waits for
    // the next pass instead of recursing.
    if (needsLayout_) {
        needsLayout_ = false;
        layoutSubviews();
    }
    // Copy: layoutSubviews of a child may change the hierarchy.
    auto children = subviews_;
    for (auto& child : children) {
        // An isolated subtree solves its own constraints first.
        if (child->hasLayoutState() && child->layoutState().isIsolated()) {
            child->layoutIfNeeded();
        } else {
            child->layoutSubtreeIfNeeded();
        }
    }
}

void View::invalidateIntrinsicContentSize() {
    // The intrinsic size feeds the parent's layout, so the parent is marked as well as the view
    // itself, and the view is redrawn.
    if (layoutState_) {
        layoutState_->intrinsicContentSizeDidChange();
    }
    if (auto parent = superview()) {
        parent->setNeedsLayout();
    }
    setNeedsLayout();
    setNeedsDisplay();
}

Size View::sizeThatFits(Size) const {
    // On an axis with noIntrinsicMetric, the current bounds size is kept; the proposed size is not
    // used.
    Size intrinsic = intrinsicContentSize();
    return {intrinsic.width == noIntrinsicMetric ? bounds_.width() : intrinsic.width,
            intrinsic.height == noIntrinsicMetric ? bounds_.height() : intrinsic.height};
}

void View::sizeToFit() {
    Rect f = frame();
    // Keeps the frame's origin and changes only its size.
    setFrame({f.origin, sizeThatFits(f.size)});
}

float View::contentHuggingPriority(Axis axis) const {
    return hugging_[static_cast<int>(axis)];
}

void View::setContentHuggingPriority(float priority, Axis axis) {
    // Priorities feed layout, so a change invalidates the intrinsic size just as a size change
    // does.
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
