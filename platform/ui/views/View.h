#pragma once

#include "platform/foundation/Color.h"
#include "platform/foundation/Disposables.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/ObserverList.h"
#include "platform/foundation/SharedObject.h"
#include "platform/ui/animation/Transform.h"
#include "platform/ui/gestures/Touch.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace layout {
class ConstraintMaker;
class ViewLayout;
} // namespace layout

namespace ui {

using foundation::Color;
using foundation::EdgeInsets;
using foundation::Point;
using foundation::Rect;
using foundation::Size;

class Canvas;
class GestureRecognizer;
class ViewController;
class Window;

enum class Axis { Horizontal, Vertical };

// Priorities of the layout engine: 1000 is required.
namespace priority {
inline constexpr float required = 1000;
inline constexpr float defaultHigh = 750;
inline constexpr float defaultLow = 250;
} // namespace priority

// A rectangle on screen: the base of every visible thing, with its subviews in z-order.
class View : public foundation::SharedObject<View> {
public:
    View();
    explicit View(Rect frame);
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // The class name shown by the view-tree dump.
    virtual std::string className() const { return "View"; }

    // Geometry. The frame is in the superview's coordinates; the bounds origin shifts the content.
    // The transform turns, scales and moves the bounds about their centre, which is the centre.
    // frame() of a transformed view is the box around it as shown; setFrame places the view as it
    // is without its transform (centre and size), which is what layout does.
    Rect frame() const;
    virtual void setFrame(Rect frame);
    // The frame as layout places it: without the transform.
    Rect untransformedFrame() const { return {origin_, bounds_.size}; }
    Rect bounds() const { return bounds_; }
    virtual void setBounds(Rect bounds);
    Point center() const;
    void setCenter(Point center);
    Transform transform() const { return transform_; }
    void setTransform(Transform transform);

    // Appearance.
    Color backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(Color color);
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    // Told the new value after each change of the hidden flag, until removed.
    using HiddenObserver = std::function<void(bool hidden)>;
    using ObserverId = foundation::ObserverList<bool>::Id;
    ObserverId addHiddenObserver(HiddenObserver observer) {
        return hiddenObservers_.add(std::move(observer));
    }
    void removeHiddenObserver(ObserverId id) { hiddenObservers_.remove(id); }
    bool clipsToBounds() const { return clipsToBounds_; }
    void setClipsToBounds(bool clips);
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width);
    Color borderColor() const { return borderColor_; }
    void setBorderColor(Color color);
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    // While a returned hold lives, the window drops touches that begin on this view or inside it:
    // transitions hold the screens they move.
    std::shared_ptr<void> holdTouches();
    bool holdsTouches() const { return touchHolds_ > 0; }

    // Drawing, on a canvas in the view's own coordinates (its bounds' top left at (0, 0)); the
    // background, the border and the clip are drawn for every view by whoever walks the tree.
    // Whether the view draws something of its own.
    virtual bool hasOwnContent() const { return false; }
    // Where its own content may draw, which can reach past the bounds.
    virtual Rect ownContentRect() const { return {{0, 0}, bounds_.size}; }
    // Its own content, over the background and under the subviews.
    virtual void draw(Canvas& canvas) const;
    // What it draws over its subviews, inside its clip.
    virtual void drawOverSubviews(Canvas& canvas) const;
    // Marks what the view paints (its content, border and unclipped subviews), or a rectangle in
    // its bounds' coordinates, to be painted again: its window gathers the marks of the views it
    // shows, so a view that is hidden, clipped away or off the window marks nothing. The whole
    // view's mark also covers where its own content was at the mark before, so a change that marks
    // after itself repaints what it took away.
    void setNeedsDisplay() const;
    void setNeedsDisplayInRect(Rect rect) const;
    // The part of the bounds that the window shows: inside the window and every clipping
    // ancestor; empty when the view is hidden or in no window.
    Rect visibleRect() const;
    // Appends what the view shows to its line of the tree dump: " \"text\"", " on", an image name.
    virtual void describe(std::string& out) const;

    // Hierarchy. Subviews are in back-to-front order; adding a subview again moves it to the top.
    std::shared_ptr<View> superview() const { return superview_.lock(); }
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    void addSubview(const std::shared_ptr<View>& view);
    void insertSubview(const std::shared_ptr<View>& view, std::size_t index);
    void insertSubviewBelow(const std::shared_ptr<View>& view, const View& sibling);
    void insertSubviewAbove(const std::shared_ptr<View>& view, const View& sibling);
    void bringSubviewToFront(const View& view);
    void sendSubviewToBack(const View& view);
    void removeFromSuperview();
    bool isDescendantOfView(const View& ancestor) const;
    // Depth-first search of this view and its descendants.
    std::shared_ptr<View> viewWithTag(int tag);
    // The window at the root of this view's tree, or null.
    Window* window() const;

    // Hooks around hierarchy changes.
    virtual void willMoveToSuperview(View* newSuperview);
    virtual void didMoveToSuperview();
    virtual void willMoveToWindow(Window* newWindow);
    virtual void didMoveToWindow();
    virtual void didAddSubview(View& subview);
    virtual void willRemoveSubview(View& subview);

    // The controller whose view this is, if any.
    std::shared_ptr<ViewController> viewController() const { return controller_.lock(); }
    void setViewController(const std::weak_ptr<ViewController>& controller) {
        controller_ = controller;
    }

    // Coordinate conversion; a null view means the root of this view's tree.
    Point convertPointToView(Point point, const View* view) const;
    Point convertPointFromView(Point point, const View* view) const;
    Rect convertRectToView(Rect rect, const View* view) const;
    Rect convertRectFromView(Rect rect, const View* view) const;

    // Hit-testing in this view's coordinates: skips hidden, transparent and non-interactive
    // subtrees, and children outside their parent's bounds.
    virtual std::shared_ptr<View> hitTest(Point point);
    virtual bool pointInside(Point point) const;

    // Touches reaching this view; the default passes them to the superview.
    virtual void touchesBegan(Touch& touch);
    virtual void touchesMoved(Touch& touch);
    virtual void touchesEnded(Touch& touch);
    virtual void touchesCancelled(Touch& touch);

    void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    void removeGestureRecognizer(const GestureRecognizer& recognizer);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const {
        return gestureRecognizers_;
    }

    // First responder: one view per window takes key input.
    virtual bool canBecomeFirstResponder() const { return false; }
    // Text inputs bring up the keyboard while they are first responder.
    virtual bool isTextInput() const { return false; }
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;
    // Resigns the first responder found in this view's subtree; with `force`, a responder may
    // not refuse.
    bool endEditing(bool force);
    // True while a responder is being resigned by force: by endEditing(true) or because it
    // leaves its window.
    static bool isResigningByForce();

    // The subscriptions this view made; they end when it is destroyed.
    foundation::Disposables& disposables() { return disposables_; }

    // Layout.
    void setNeedsLayout();
    bool needsLayout() const { return needsLayout_; }
    // Resolves constraints and runs layoutSubviews for every view of the tree marked as needing
    // layout; inside an isolated subtree (layout::ViewLayout::Isolation, isolate), of that subtree
    // only. An isolated subtree met on the way is laid out as if asked itself.
    void layoutIfNeeded();
    virtual void layoutSubviews() {}
    static constexpr double noIntrinsicMetric = -1;
    // Natural size of the content; noIntrinsicMetric in a dimension without one.
    virtual Size intrinsicContentSize() const { return {noIntrinsicMetric, noIntrinsicMetric}; }
    void invalidateIntrinsicContentSize();
    virtual Size sizeThatFits(Size size) const;
    void sizeToFit();
    float contentHuggingPriority(Axis axis) const;
    void setContentHuggingPriority(float priority, Axis axis);
    float contentCompressionResistancePriority(Axis axis) const;
    void setContentCompressionResistancePriority(float priority, Axis axis);

    // Constraints, built with the constraint builder.
    void makeConstraints(const std::function<void(layout::ConstraintMaker&)>& block);
    void updateConstraints(const std::function<void(layout::ConstraintMaker&)>& block);
    void remakeConstraints(const std::function<void(layout::ConstraintMaker&)>& block);
    // The layout engine's state for this view; created on first use.
    layout::ViewLayout& layoutState();
    bool hasLayoutState() const { return layoutState_ != nullptr; }

    // The root of this view's tree.
    View& rootView();
    const View& rootView() const;

protected:
    // Appends text in double quotes, with line breaks, quotes and backslashes escaped.
    static void appendQuoted(std::string& out, const std::string& text);
    // Called after the frame's size changed.
    virtual void boundsSizeDidChange() {}

private:
    void attachSubview(const std::shared_ptr<View>& view, std::size_t index);
    void detachFromSuperview();
    void notifyWindowChange(Window* oldWindow, Window* newWindow);
    void notifyDidMoveToWindow();
    void layoutSubtreeIfNeeded();
    // Sets the frame the view has without its transform.
    void placeUntransformed(Rect frame);
    // Where the view and its unclipped subviews paint, in its bounds' coordinates.
    Rect paintedRect() const;
    struct Shown {
        Window* window = nullptr;
        Rect rect;
        // The window's subview that holds the view, or null for the window itself.
        const View* branch = nullptr;
    };
    // The part of a rectangle in the bounds' coordinates that the window shows, in its points.
    Shown shownInWindow(Rect rect) const;
    // Whether the window's subviews above this one, a subview of it, fill all of the window with
    // opaque backgrounds, as a screen presented over it may, so that nothing of this one shows.
    bool coveredInWindow(const Window& window) const;
    // Takes from `open`, rectangles in window points, what the view and its subviews fill with
    // opaque backgrounds; `origin` is where its frame's top left is in the window and `clip` what
    // its clipping ancestors leave. Views turned, translucent or hidden take nothing.
    void takeOpaqueAreas(std::vector<Rect>& open, Point origin, Rect clip) const;
    // ownContentRect() at the last setNeedsDisplay().
    mutable Rect markedContent_;

    // Top left of the bounds' rectangle in the superview, before the transform.
    Point origin_;
    Rect bounds_;
    Transform transform_;
    Color backgroundColor_;
    double alpha_ = 1;
    bool hidden_ = false;
    bool clipsToBounds_ = false;
    double cornerRadius_ = 0;
    double borderWidth_ = 0;
    Color borderColor_ = Color::black();
    int tag_ = 0;
    bool userInteractionEnabled_ = true;
    int touchHolds_ = 0;
    bool needsLayout_ = true;
    float hugging_[2] = {priority::defaultLow, priority::defaultLow};
    float compression_[2] = {priority::defaultHigh, priority::defaultHigh};

    std::weak_ptr<View> superview_;
    std::vector<std::shared_ptr<View>> subviews_;
    std::vector<std::shared_ptr<GestureRecognizer>> gestureRecognizers_;
    std::weak_ptr<ViewController> controller_;
    std::shared_ptr<layout::ViewLayout> layoutState_;
    foundation::ObserverList<bool> hiddenObservers_;
    foundation::Disposables disposables_;
};

} // namespace ui
