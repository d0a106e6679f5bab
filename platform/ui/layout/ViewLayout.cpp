/*
 * Keeps each view's constraints and layout bookkeeping and ties views to the engine that solves
 * them. layoutRoot walks up to the nearest isolated view or the top of the tree, and that view's
 * own engine serves everything below it. make, update and remake edit a view's constraint list and
 * mark that engine for a sync. Constraints referring to a view are kept weakly as its referrers,
 * so isolating or detaching a subtree can uninstall constraints from both sides. Isolation gives a
 * subtree its own engine while the guard lives, and resolve and needsResolve drive a root's
 * engine.
 */
#include "platform/ui/layout/ViewLayout.h"

#include "platform/ui/layout/LayoutEngine.h"
#include "platform/ui/views/View.h"

#include <algorithm>

namespace layout {

namespace {

// Shared across views. sync installs by this number, so the later of two conflicting constraints
// is the one left out.
std::uint64_t nextSequence = 1;

} // namespace

ViewLayout::ViewLayout(ui::View& view) : view_(view) {}

// Remembers whether the view was already isolated, so the destructor only undoes an isolation it
// made.
ViewLayout::Isolation::Isolation(ui::View& view)
    : view_(view), wasIsolated_(view.layoutState().isolated_) {
    view.layoutState().isolate();
}

void ViewLayout::isolate() {
    if (isolated_) {
        return;
    }
    // Looked up before isolated_ is set, so this still finds the enclosing tree's engine.
    ViewLayout& outer = layoutRoot(view_).layoutState();
    // Out of the tree's engine: the subtree's constraints and those reaching into it.
    if (std::shared_ptr<LayoutEngine> engine = outer.ownEngine_) {
        visit(view_, [&](ui::View& member) {
            if (!member.hasLayoutState()) {
                return;
            }
            ViewLayout& memberLayout = member.layoutState();
            for (const auto& c : memberLayout.constraints_) {
                // Uninstalling clears their engine id, so the new engine's sync picks them up as
                // pending.
                engine->uninstall(*c);
            }
            for (const auto& referrer : memberLayout.referrers_) {
                if (std::shared_ptr<LayoutConstraint> c = referrer.lock()) {
                    engine->uninstall(*c);
                }
            }
        });
    }
    // The fresh engine must sync, since the subtree's constraints were just taken out of the outer
    // one.
    ownEngine_ = std::make_shared<LayoutEngine>();
    ownEngine_->setNeedsSync();
    isolated_ = true;
}

ViewLayout::Isolation::~Isolation() {
    if (wasIsolated_) {
        return;
    }
    ViewLayout& layout = view_.layoutState();
    // Dropping the engine leaves its ids stale in the subtree's records, which the tree's engine
    // then treats as pending.
    layout.isolated_ = false;
    layout.ownEngine_.reset();
    // Constraints recorded under the dropped engine are pending again for the tree's engine.
    layoutRoot(view_).layoutState().ownEngine().setNeedsSync();
}

void ViewLayout::visitLaidOutBy(ui::View& root, const std::function<void(ui::View&)>& f) {
    // Pre-order walk that does not enter isolated children, since those belong to their own
    // engine. The starting view is visited even if it is isolated.
    f(root);
    for (const auto& child : root.subviews()) {
        if (!child->hasLayoutState() || !child->layoutState().isolated_) {
            visitLaidOutBy(*child, f);
        }
    }
}

ui::View& ViewLayout::layoutRoot(ui::View& view) {
    ui::View* v = &view;
    // Checks the view itself first. For example, a view inside an isolated cell resolves to the
    // cell, and a view with no isolated ancestor resolves to the top of its tree.
    while (!(v->hasLayoutState() && v->layoutState().isolated_)) {
        std::shared_ptr<ui::View> parent = v->superview();
        if (!parent) {
            break;
        }
        v = parent.get();
    }
    return *v;
}

ViewLayout::~ViewLayout() {
    // A view still in use by a live engine should have left its tree first; if not, that
    // engine starts over rather than keep references to this one.
    auto engine = engine_.lock();
    if (engine && engine != ownEngine_ && engine->id() == engineId_ && uses_ > 0) {
        engine->discard();
    }
}

void ViewLayout::visit(ui::View& view, const std::function<void(ui::View&)>& f) {
    f(view);
    for (const auto& child : view.subviews()) {
        visit(*child, f);
    }
}

const Variable& ViewLayout::contentWidth() {
    // Created only when a scroll view's end is seen from its content. count treats an empty slot
    // as unused.
    if (!contentWidth_) {
        contentWidth_.emplace();
    }
    return *contentWidth_;
}

const Variable& ViewLayout::contentHeight() {
    if (!contentHeight_) {
        contentHeight_.emplace();
    }
    return *contentHeight_;
}

LayoutEngine& ViewLayout::ownEngine() {
    if (!ownEngine_) {
        ownEngine_ = std::make_shared<LayoutEngine>();
    }
    return *ownEngine_;
}

LayoutEngine& ViewLayout::rootEngine() {
    return layoutRoot(view_).layoutState().ownEngine();
}

void ViewLayout::addReferrer(const std::shared_ptr<LayoutConstraint>& constraint) {
    // Expired entries are pruned only at a threshold, which becomes twice the live count but never
    // below 8. For example, 8 entries with 3 live leave 3 and a threshold of 8, and 10 live set it
    // to 20.
    if (referrers_.size() >= pruneReferrersAt_) {
        std::erase_if(referrers_, [](const auto& r) { return r.expired(); });
        pruneReferrersAt_ = std::max<std::size_t>(8, 2 * referrers_.size());
    }
    referrers_.push_back(constraint);
}

void ViewLayout::erase(const LayoutConstraint& constraint) {
    std::erase_if(constraints_, [&](const auto& c) { return c.get() == &constraint; });
}

void ViewLayout::make(std::vector<LayoutConstraint> constraints) {
    ui::View& root = view_.rootView();
    for (LayoutConstraint& c : constraints) {
        std::shared_ptr<ui::View> second = c.second.lock();
        // Bad constraints are reported and dropped before taking a sequence number or registering
        // as referrers.
        if (c.hasSecond && !second) {
            c.report("no view to relate to");
            continue;
        }
        if (second && &second->rootView() != &root) {
            c.report("no common ancestor");
            continue;
        }
        c.sequence = nextSequence++;
        auto made = std::make_shared<LayoutConstraint>(std::move(c));
        if (second) {
            // The second view records the constraint, so detaching or isolating that view can find
            // constraints made by views outside it.
            second->layoutState().addReferrer(made);
        }
        constraints_.push_back(std::move(made));
    }
    rootEngine().setNeedsSync();
}

void ViewLayout::update(std::vector<LayoutConstraint> constraints) {
    LayoutEngine& engine = rootEngine();
    std::vector<LayoutConstraint> added;
    for (LayoutConstraint& c : constraints) {
        // Each new constraint changes the first existing one it matches. Unmatched ones are made
        // afresh in one make call.
        auto match = std::find_if(constraints_.begin(), constraints_.end(),
                                  [&](const auto& installed) { return installed->matches(c); });
        if (match == constraints_.end()) {
            added.push_back(std::move(c));
            continue;
        }
        LayoutConstraint& existing = **match;
        // An identical constraint causes no solver work.
        if (existing.constant == c.constant && existing.priority == c.priority) {
            continue;
        }
        existing.constant = c.constant;
        existing.priority = c.priority;
        // Cleared so that a failure with the new values is reported again.
        existing.reported = false;
        engine.change(existing);
    }
    make(std::move(added));
}

void ViewLayout::remake(std::vector<LayoutConstraint> constraints) {
    LayoutEngine& engine = rootEngine();
    // Uninstalled before the list is cleared, or the solver would keep constraints no view still
    // lists.
    for (const auto& c : constraints_) {
        engine.uninstall(*c);
    }
    constraints_.clear();
    make(std::move(constraints));
}

void ViewLayout::resolve(ui::View& root) {
    if (!root.hasLayoutState()) {
        return;
    }
    // Kept alive: a frame change may move the root into another tree.
    if (std::shared_ptr<LayoutEngine> engine = root.layoutState().ownEngine_) {
        // Only a root that already has an engine is solved.
        engine->solve(root);
    }
}

bool ViewLayout::needsResolve(ui::View& root) {
    if (!root.hasLayoutState()) {
        return false;
    }
    const auto& engine = root.layoutState().ownEngine_;
    return engine && engine->needsSolve();
}

void ViewLayout::willLeaveSuperview(ui::View& view) {
    // The engine of the tree being left, or of the view itself when it is isolated.
    ui::View& root = layoutRoot(view);
    if (!root.hasLayoutState() || !root.layoutState().ownEngine_) {
        return;
    }
    std::shared_ptr<LayoutEngine> engine = root.layoutState().ownEngine_;
    // An isolated view takes its engine along: only what relates it to the rest goes.
    const bool takesEngine = &root == &view;
    // When most of what the engine solves leaves, installing the rest again costs less than
    // taking the subtree's constraints out one by one, each re-optimising all of them.
    std::size_t leaving = 0;
    // An isolated view leaving counts nothing, so its departure never discards the outer engine.
    if (!takesEngine) {
        visit(view, [&](ui::View& member) {
            if (member.hasLayoutState() && member.layoutState().engineId_ == engine->id() &&
                member.layoutState().uses_ > 0) {
                ++leaving;
            }
        });
    }
    // For example, 6 of 10 participants leaving gives 12 > 10, so the engine starts over.
    if (2 * leaving > engine->participantCount()) {
        engine->discard();
    }
    bool keepsConstraints = false;
    visit(view, [&](ui::View& member) {
        if (!member.hasLayoutState()) {
            return;
        }
        ViewLayout& layout = member.layoutState();
        // Constraints between the subtree and the rest of the tree can no longer hold.
        for (const auto& referrer : layout.referrers_) {
            std::shared_ptr<LayoutConstraint> c = referrer.lock();
            // A constraint made outside the subtree that refers into it is removed for good from
            // its maker.
            if (c && !c->first->isDescendantOfView(view)) {
                engine->uninstall(*c);
                c->first->layoutState().erase(*c);
            }
        }
        std::erase_if(layout.constraints_, [&](const auto& c) {
            std::shared_ptr<ui::View> second = c->second.lock();
            const bool across = c->hasSecond && (!second || !second->isDescendantOfView(view));
            // Constraints inside the subtree also leave the outer engine unless the subtree takes
            // its engine. They stay listed and go into the new root's engine.
            if (across || !takesEngine) {
                engine->uninstall(*c);
            }
            return across;
        });
        keepsConstraints = keepsConstraints || !layout.constraints_.empty();
    });
    // The rest moves with the subtree, whose root view is about to become.
    if (keepsConstraints) {
        view.layoutState().ownEngine().setNeedsSync();
    }
}

void ViewLayout::didJoinSuperview(ui::View& view) {
    if (!view.hasLayoutState()) {
        return;
    }
    ViewLayout& layout = view.layoutState();
    // An isolated view keeps its engine, and a view with no engine and no constraints of its own
    // has nothing to hand over.
    if (layout.isolated_ || (!layout.ownEngine_ && layout.constraints_.empty())) {
        return;
    }
    // The tree's constraints join the new root's engine.
    layout.ownEngine_.reset();
    layout.rootEngine().setNeedsSync();
}

void ViewLayout::intrinsicContentSizeDidChange() {
    // The engine is told only if the view owns constraints in it. Otherwise addIntrinsic reads the
    // current size when the view next becomes an owner.
    intrinsicChanged_ = true;
    auto engine = engine_.lock();
    if (engine && engine->id() == engineId_ && owned_ > 0) {
        engine->setIntrinsicSizesChanged();
    }
}

} // namespace layout
