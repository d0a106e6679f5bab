#pragma once

#include "platform/layout/Solver.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ui {
class View;
}

namespace layout {

struct LayoutConstraint;
class ViewLayout;

// The solver of one view tree, kept by the tree's root view.
//
// Every view the installed constraints use has four variables: its frame's origin in its
// superview's coordinates, and its size. A view that made constraints gets its frame from the
// solution, with its intrinsic-size constraints added (width <= intrinsic at its hugging
// priority, width >= intrinsic at its compression resistance, the same for height). A view that
// is only referred to is held at its frame by edit variables at priority 999.5, which only
// required constraints beat; its frame is never written.
//
// What the constraints leave free is 0: a frame component no constraint mentions, and what
// the solver's vertex rule leaves at 0 (a view with only a width sits at the origin).
//
// Positions are taken without bounds origins, so a scroll view's content is laid out in content
// coordinates. Seen from its content, a scroll view's right and bottom are two more variables,
// its content's width and height, which only constraints settle; after each solve the engine
// hands them to the scroll view (an axis no constraint pins is 0).
//
// Changes are recorded as they happen and applied by solve(). A required constraint that
// cannot hold is reported once on stderr and left out; it is tried again after a removal.
class LayoutEngine : public std::enable_shared_from_this<LayoutEngine> {
public:
    LayoutEngine();

    // Changes when the engine starts over; states recorded under another id are stale.
    std::uint64_t id() const { return id_; }

    // Constraints were made, changed, or joined the tree.
    void setNeedsSync() { needsSync_ = true; }
    void setIntrinsicSizesChanged() { intrinsicChanged_ = true; }

    // Installs what is pending, follows frames and intrinsic sizes, writes the frames.
    void solve(ui::View& root);
    // Whether solve() would change something.
    bool needsSolve() const;

    // Takes the constraint out of the solver; it is pending again.
    void uninstall(LayoutConstraint& constraint);
    // The constraint's constant or priority changed.
    void change(LayoutConstraint& constraint);
    // Forgets the solver state; the next solve installs the tree again.
    void discard();
    // How many views the installed constraints use.
    std::size_t participantCount() const { return participants_.size(); }

private:
    // Outside: it relates the views of an isolated subtree to views around it; left pending.
    enum class Outcome { Installed, Failed, Invalid, Outside };

    void sync(ui::View& root);
    Outcome install(LayoutConstraint& constraint, const ui::View& root);
    void fail(LayoutConstraint& constraint);
    void acquire(ViewLayout& view, bool owner);
    void release(ViewLayout& view, bool owner);
    void hold(ViewLayout& view);
    void unhold(ViewLayout& view);
    void addIntrinsic(ViewLayout& view);
    void removeIntrinsic(ViewLayout& view);
    static void count(const Constraint& constraint, const std::vector<ViewLayout*>& views,
                      int delta);
    void removed();

    Solver solver_;
    std::uint64_t id_;
    std::vector<ViewLayout*> participants_;
    bool needsSync_ = false;
    bool intrinsicChanged_ = false;
    bool solutionChanged_ = false;
    bool hasFailures_ = false;
    std::uint64_t removals_ = 0;
};

} // namespace layout
