#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/layout/Constraint.h"
#include "platform/layout/Variable.h"
#include "platform/ui/layout/LayoutConstraint.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ui {
class View;
}

namespace layout {

class LayoutEngine;

// The layout engine's state for one view: the constraints it made, the variables of its frame
// (origin in its superview's coordinates, and size), and its part in the solver of its tree.
class ViewLayout {
public:
    // How often layoutIfNeeded solves again when layoutSubviews moved views the solver uses.
    static constexpr int maxPasses = 4;

    // While it lives, a view's subtree is laid out as a tree of its own, though it stays in its
    // superview and window: an engine of its own solves the constraints between the subtree's
    // views, and layoutIfNeeded inside it lays out the subtree only. The constraints go back to
    // the engine of the whole tree afterwards. A view isolated for good stays so.
    class Isolation {
    public:
        explicit Isolation(ui::View& view);
        ~Isolation();
        Isolation(const Isolation&) = delete;
        Isolation& operator=(const Isolation&) = delete;

    private:
        ui::View& view_;
        bool wasIsolated_;
    };

    explicit ViewLayout(ui::View& view);
    ~ViewLayout();
    ViewLayout(const ViewLayout&) = delete;
    ViewLayout& operator=(const ViewLayout&) = delete;

    ui::View& view() const { return view_; }
    // Lays out the view's subtree as a tree of its own, as Isolation does, for as long as the
    // view lives, wherever it moves: a table cell solves its content in a solver of its own.
    void isolate();
    bool isIsolated() const { return isolated_; }
    // The frame's variables: origin in the superview's coordinates, and size.
    const Variable& x() const { return x_; }
    const Variable& y() const { return y_; }
    const Variable& width() const { return width_; }
    const Variable& height() const { return height_; }
    // A scroll view's content size, which constraints from its content to its right and bottom
    // edges define; created on first use.
    const Variable& contentWidth();
    const Variable& contentHeight();
    // How many installed constraints mention variable i of x, y, width, height, content width,
    // content height.
    int variableUses(std::size_t i) const { return variableUses_[i]; }
    // The constraints this view made and still has, in the order made.
    const std::vector<std::shared_ptr<LayoutConstraint>>& constraints() const {
        return constraints_;
    }

    // makeConstraints, updateConstraints and remakeConstraints with the described constraints.
    void make(std::vector<LayoutConstraint> constraints);
    void update(std::vector<LayoutConstraint> constraints);
    void remake(std::vector<LayoutConstraint> constraints);

    // The view whose engine lays out view: its nearest isolated ancestor (or itself), else the
    // root of its tree.
    static ui::View& layoutRoot(ui::View& view);
    // Brings the frames of the constrained views of root's tree up to date.
    static void resolve(ui::View& root);
    // Whether resolve(root) would change something (after layoutSubviews moved views).
    static bool needsResolve(ui::View& root);
    // Hierarchy hooks: before view leaves its superview, and after it joined a new one.
    static void willLeaveSuperview(ui::View& view);
    static void didJoinSuperview(ui::View& view);
    void intrinsicContentSizeDidChange();

private:
    friend class LayoutEngine;

    // The engine of the tree this view is the root of, created on first use.
    LayoutEngine& rootEngine();
    LayoutEngine& ownEngine();
    void addReferrer(const std::shared_ptr<LayoutConstraint>& constraint);
    void erase(const LayoutConstraint& constraint);
    static void visit(ui::View& view, const std::function<void(ui::View&)>& f);
    // Visits root's tree without the isolated subtrees inside it, which their own engines lay out.
    static void visitLaidOutBy(ui::View& root, const std::function<void(ui::View&)>& f);

    ui::View& view_;
    std::vector<std::shared_ptr<LayoutConstraint>> constraints_;
    // Constraints made by other views with this one as the second item.
    std::vector<std::weak_ptr<LayoutConstraint>> referrers_;
    std::size_t pruneReferrersAt_ = 8;

    Variable x_;
    Variable y_;
    Variable width_;
    Variable height_;
    std::optional<Variable> contentWidth_;
    std::optional<Variable> contentHeight_;

    // Set while this view is the root of a tree with constraints, or isolated.
    std::shared_ptr<LayoutEngine> ownEngine_;
    bool isolated_ = false;

    // This view's part in the engine whose id is engineId_: installed constraints that use its
    // variables and how many of those it made; a view that made none is held at its frame.
    std::weak_ptr<LayoutEngine> engine_;
    std::uint64_t engineId_ = 0;
    int uses_ = 0;
    int owned_ = 0;
    // Installed constraints mentioning x, y, width, height, content width and content height; a
    // component none mentions is 0.
    std::array<int, 6> variableUses_{};
    std::size_t participantIndex_ = 0;
    bool held_ = false;
    // While the engine installs a batch holding constraints this view made: not held meanwhile.
    bool ownedSoon_ = false;
    foundation::Rect heldFrame_;
    std::vector<Constraint> intrinsic_;
    bool intrinsicChanged_ = false;
};

} // namespace layout
