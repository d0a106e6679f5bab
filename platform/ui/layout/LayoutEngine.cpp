/*
 * Turns views' constraints into solver constraints over per-view frame variables and writes the
 * solved frames back. solve runs the steps in order: sync installs pending constraints by creation
 * sequence through install, intrinsic-size constraints are renewed, held views follow frames set
 * from outside, and then frames and scroll content sizes are written. install builds both sides
 * with expressionFor in the two views' common-ancestor coordinates, and acquire and release keep
 * per-view counts of uses and ownership. Those counts decide whether a view is solved, held at its
 * frame by edit variables, or dropped from participants_. Constraints and view records are tagged
 * with the engine id, so discard only takes a new id and stale records get reset or reinstalled.
 */
#include "platform/ui/layout/LayoutEngine.h"

#include "platform/ui/layout/LayoutConstraint.h"
#include "platform/ui/layout/ViewLayout.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/views/View.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

namespace layout {

namespace {

// Shared by every engine. Ids start at 1 and are renewed on each discard, so a constraint whose
// engine is 0 is never taken as installed anywhere.
std::uint64_t nextEngineId = 1;

// Held frames give way only to required constraints; constraints are given 1..999.
constexpr Strength holdStrength(999.5);

// The nearest view that is a or one of its ancestors, and b or one of its ancestors.
ui::View* commonAncestor(ui::View& a, ui::View& b) {
    // Collects a and all its ancestors, then walks up from b. The first of b's chain found there
    // is the nearest shared view, and views in separate trees give nullptr.
    std::vector<ui::View*> chain;
    for (ui::View* v = &a; v; v = v->superview().get()) {
        chain.push_back(v);
    }
    for (ui::View* v = &b; v; v = v->superview().get()) {
        if (std::find(chain.begin(), chain.end(), v) != chain.end()) {
            return v;
        }
    }
    return nullptr;
}

void involve(std::vector<ViewLayout*>& involved, ViewLayout& layout) {
    // Keeps each layout once, in the order first met, so install's first view stays at index 0
    // where it is treated as the owner.
    if (std::find(involved.begin(), involved.end(), &layout) == involved.end()) {
        involved.push_back(&layout);
    }
}

// An attribute of view in the coordinates of space (view or one of its ancestors). Origins add
// up the frames' origins on the way to space; space's own origin there is 0. Bounds origins
// are left out, so a scrolled view's content is laid out as if unscrolled, and a scroll view's
// right and bottom seen from its content are the content's size. The result never has a
// constant of its own.
Expression expressionFor(ui::View& view, Attribute attribute, const ui::View& space,
                         std::vector<ViewLayout*>& involved) {
    // Sums x (or y) of each view from view up to, but not including, space, so space's own origin
    // counts as 0. For example, view at x 10 inside a parent at x 5, with space the grandparent,
    // gives left = x_view + x_parent, solved as 15.
    auto origin = [&](bool horizontal) {
        Expression e;
        for (ui::View* v = &view; v != &space; v = v->superview().get()) {
            ViewLayout& layout = v->layoutState();
            involve(involved, layout);
            e += horizontal ? layout.x() : layout.y();
        }
        return e;
    };
    auto size = [&](bool horizontal) {
        ViewLayout& layout = view.layoutState();
        involve(involved, layout);
        return Expression(horizontal ? layout.width() : layout.height());
    };
    auto end = [&](bool horizontal) {
        // Only when the scroll view is itself the space, i.e. seen from its content, is its end
        // the content size instead of origin plus frame size.
        if (&view == &space && dynamic_cast<ui::ScrollView*>(&view)) {
            ViewLayout& layout = view.layoutState();
            involve(involved, layout);
            return Expression(horizontal ? layout.contentWidth() : layout.contentHeight());
        }
        return origin(horizontal) + size(horizontal);
    };
    switch (attribute) {
    case Attribute::Left:
        return origin(true);
    case Attribute::Right:
        return end(true);
    case Attribute::CenterX:
        // For example, left 10 and width 40 give a center of 10 + 20 = 30.
        return origin(true) + size(true) * 0.5;
    case Attribute::Top:
        return origin(false);
    case Attribute::Bottom:
        return end(false);
    case Attribute::CenterY:
        return origin(false) + size(false) * 0.5;
    case Attribute::Width:
        return size(true);
    case Attribute::Height:
        return size(false);
    }
    return {};
}

std::array<double, 4> components(const foundation::Rect& frame) {
    return {frame.x(), frame.y(), frame.width(), frame.height()};
}

// The order x, y, width, height matches components, so index i pairs a frame value with its
// variable and with variableUses slot i.
std::array<const Variable*, 4> frameVariables(const ViewLayout& layout) {
    return {&layout.x(), &layout.y(), &layout.width(), &layout.height()};
}

foundation::Rect solvedFrame(const ViewLayout& layout) {
    const auto variables = frameVariables(layout);
    std::array<double, 4> v{};
    for (std::size_t i = 0; i < variables.size(); ++i) {
        // A component whose variable no installed constraint uses comes out as 0, not whatever
        // value the solver holds for it.
        v[i] = layout.variableUses(i) > 0 ? variables[i]->value() : 0;
    }
    return {v[0], v[1], v[2], v[3]};
}

} // namespace

LayoutEngine::LayoutEngine() : id_(nextEngineId++) {}

// Drops every constraint and edit variable at once. Views and constraints keep the old id, so
// acquire resets their counts and sync treats their constraints as pending on the next solve.
void LayoutEngine::discard() {
    solver_.reset();
    participants_.clear();
    id_ = nextEngineId++;
    needsSync_ = true;
    intrinsicChanged_ = false;
    solutionChanged_ = false;
    hasFailures_ = false;
}

void LayoutEngine::solve(ui::View& root) {
    if (needsSync_) {
        // Syncing comes first, because installing constraints decides which views participate and
        // which are owners or held.
        sync(root);
    }
    if (intrinsicChanged_) {
        intrinsicChanged_ = false;
        for (ViewLayout* layout : participants_) {
            // Only owners have intrinsic constraints to renew. addIntrinsic clears the view's flag
            // and reads the current size.
            if (layout->owned_ > 0 && layout->intrinsicChanged_) {
                removeIntrinsic(*layout);
                addIntrinsic(*layout);
            }
        }
    }
    for (ViewLayout* layout : participants_) {
        if (!layout->held_) {
            continue;
        }
        const foundation::Rect frame = layout->view_.untransformedFrame();
        const foundation::Rect held = layout->heldFrame_;
        if (frame == held) {
            continue;
        }
        const auto now = components(frame);
        const auto before = components(held);
        const auto variables = frameVariables(*layout);
        for (std::size_t i = 0; i < variables.size(); ++i) {
            // Only components moved from outside get a new suggested value. A frame moved from x 0
            // to x 20 suggests only x.
            if (now[i] != before[i]) {
                (void)solver_.suggestValue(*variables[i], now[i]);
            }
        }
        layout->heldFrame_ = frame;
        solutionChanged_ = true;
    }
    if (solutionChanged_) {
        solutionChanged_ = false;
        // Skipped when nothing changed since the last solve, so a repeated solve does little work.
        solver_.updateVariables();
    }
    // By index: a setFrame override may make the engine take in more views.
    for (std::size_t i = 0; i < participants_.size(); ++i) {
        ViewLayout& layout = *participants_[i];
        // Only owners get frames written. Held views keep the frames they were given.
        if (layout.owned_ == 0) {
            continue;
        }
        const foundation::Rect solved = solvedFrame(layout);
        // Compared first, so setFrame and any override of it run only for a real change.
        if (solved != layout.view_.untransformedFrame()) {
            layout.view_.setFrame(solved);
        }
    }
    // The content sizes that constraints define; an axis none pins is 0.
    for (std::size_t i = 0; i < participants_.size(); ++i) {
        ViewLayout& layout = *participants_[i];
        // Slots 4 and 5 count uses of the content width and height variables, the entries that
        // count adds after the four frame slots.
        const int widthUses = layout.variableUses_[4];
        const int heightUses = layout.variableUses_[5];
        if (widthUses == 0 && heightUses == 0) {
            continue;
        }
        // Only scroll views receive content sizes. For example, a pinned width of 600 with height
        // unused gives 600 × 0.
        if (auto* scrollView = dynamic_cast<ui::ScrollView*>(&layout.view_)) {
            scrollView->setContentSizeFromLayout(
                {widthUses > 0 ? layout.contentWidth_->value() : 0,
                 heightUses > 0 ? layout.contentHeight_->value() : 0});
        }
    }
}

bool LayoutEngine::needsSolve() const {
    // Repeats solve's tests without changing any state. A held view whose frame moved, or an owner
    // whose frame differs from the solution, would be written.
    if (needsSync_ || intrinsicChanged_ || solutionChanged_) {
        return true;
    }
    return std::any_of(participants_.begin(), participants_.end(), [](const ViewLayout* layout) {
        const foundation::Rect frame = layout->view_.untransformedFrame();
        if (layout->held_) {
            return frame != layout->heldFrame_;
        }
        return layout->owned_ > 0 && frame != solvedFrame(*layout);
    });
}

void LayoutEngine::sync(ui::View& root) {
    needsSync_ = false;
    // Collects constraints not recorded under this engine, plus failures from before the latest
    // removal. A failure since then stays out, since nothing has freed room for it.
    std::vector<std::shared_ptr<LayoutConstraint>> pending;
    bool failures = false;
    ViewLayout::visitLaidOutBy(root, [&](ui::View& view) {
        if (!view.hasLayoutState()) {
            return;
        }
        for (const auto& c : view.layoutState().constraints_) {
            if (c->engine != id_) {
                pending.push_back(c);
            } else if (c->state == LayoutConstraint::State::Failed) {
                // For example, a constraint that failed at removal count 3 while removals_ is now
                // 4 is tried again.
                if (c->failedAtRemovals != removals_) {
                    pending.push_back(c);
                } else {
                    // A failure kept out still sets hasFailures_, so the next removal asks for
                    // another sync.
                    failures = true;
                }
            }
        }
    });
    // In the order made: when constraints conflict, the later one is left out.
    std::sort(pending.begin(), pending.end(),
              [](const auto& a, const auto& b) { return a->sequence < b->sequence; });
    // A view referred to before its own constraints are in is not held at its frame in between:
    // holding it would only be undone a few constraints later.
    for (const auto& c : pending) {
        // Marks every view about to own a constraint, so acquire does not hold it when an earlier
        // constraint refers to it first.
        c->first->layoutState().ownedSoon_ = true;
    }
    for (const auto& c : pending) {
        switch (install(*c, root)) {
        case Outcome::Installed:
        case Outcome::Outside:
            break;
        case Outcome::Failed:
            failures = true;
            break;
        case Outcome::Invalid:
            // Its second view expired or the two views share no ancestor, so it is taken off its
            // view's list and never tried again.
            c->first->layoutState().erase(*c);
            break;
        }
    }
    // Those whose constraints did not go in are held after all.
    for (const auto& c : pending) {
        ViewLayout& layout = c->first->layoutState();
        // exchange clears the mark on every pending view, including owned or held ones, so it
        // cannot suppress holding in a later acquire.
        if (std::exchange(layout.ownedSoon_, false) && layout.engineId_ == id_ &&
            layout.uses_ > 0 && layout.owned_ == 0 && !layout.held_) {
            hold(layout);
        }
    }
    hasFailures_ = failures;
}

LayoutEngine::Outcome LayoutEngine::install(LayoutConstraint& c, const ui::View& root) {
    ui::View& first = *c.first;
    // Returns Invalid when the second view has expired or there is no common ancestor. Returns
    // Outside when this engine's root has a superview (an isolated subtree) and the common
    // ancestor lies outside it.
    std::shared_ptr<ui::View> second = c.second.lock();
    if (c.hasSecond && !second) {
        return Outcome::Invalid;
    }
    ui::View* space = second ? commonAncestor(first, *second) : &first;
    if (!space) {
        return Outcome::Invalid;
    }
    if (root.superview() && !space->isDescendantOfView(root)) {
        return Outcome::Outside;
    }
    // Seeding the first view keeps it at index 0, so it is acquired as owner even if its attribute
    // involves no other view.
    std::vector<ViewLayout*> involved{&first.layoutState()};
    const Expression lhs = expressionFor(first, c.firstAttribute, *space, involved);
    // The constant starts on the right: left == right * 1 + 8 gives lhs = origin, rhs = 8 + end.
    Expression rhs(c.constant);
    if (second) {
        rhs += expressionFor(*second, c.secondAttribute, *space, involved) * c.multiplier;
    }
    Constraint constraint(lhs, c.relation, rhs, Strength(c.priority));
    // Ownership and holds are settled before the solver takes the constraint. If adding fails,
    // release undoes each count with the same owner role.
    for (std::size_t i = 0; i < involved.size(); ++i) {
        acquire(*involved[i], i == 0);
    }
    solutionChanged_ = true;
    if (solver_.addConstraint(constraint) != SolverResult::Ok) {
        for (std::size_t i = 0; i < involved.size(); ++i) {
            release(*involved[i], i == 0);
        }
        fail(c);
        return Outcome::Failed;
    }
    // Records which frame and content variables the terms use, which solvedFrame and the
    // content-size step read back.
    count(constraint, involved, 1);
    c.engine = id_;
    c.state = LayoutConstraint::State::Installed;
    c.installed = constraint;
    c.involved = std::move(involved);
    return Outcome::Installed;
}

void LayoutEngine::fail(LayoutConstraint& c) {
    c.engine = id_;
    c.state = LayoutConstraint::State::Failed;
    c.installed.reset();
    c.involved.clear();
    c.failedAtRemovals = removals_;
    // Reported once per constraint, however many retries fail. update clears the flag when the
    // constant or priority changes.
    if (!c.reported) {
        c.reported = true;
        c.report("unsatisfiable");
    }
}

void LayoutEngine::uninstall(LayoutConstraint& c) {
    // Only a constraint installed in this engine is taken out of the solver. Any other, such as
    // one under a discarded id, is just reset to pending.
    if (c.engine == id_ && c.state == LayoutConstraint::State::Installed) {
        (void)solver_.removeConstraint(*c.installed);
        count(*c.installed, c.involved, -1);
        for (std::size_t i = 0; i < c.involved.size(); ++i) {
            release(*c.involved[i], i == 0);
        }
        solutionChanged_ = true;
        // A removal may make room for a failed constraint, so removed() asks for another sync when
        // failures exist.
        removed();
    }
    c.engine = 0;
    c.state = LayoutConstraint::State::Pending;
    c.installed.reset();
    c.involved.clear();
}

void LayoutEngine::change(LayoutConstraint& c) {
    // A constraint not installed here has nothing to replace. It becomes pending and the next sync
    // installs it with the new values.
    if (c.engine != id_ || c.state != LayoutConstraint::State::Installed) {
        c.engine = 0;
        c.state = LayoutConstraint::State::Pending;
        needsSync_ = true;
        return;
    }
    // The installed expression is lhs - rhs and its only constant is -constant.
    const Constraint replacement(Expression(c.installed->expression().terms(), -c.constant),
                                 c.relation, Expression(), Strength(c.priority));
    solutionChanged_ = true;
    // Counted as a removal even when the replacement holds, because a new constant or lower
    // priority can let failed constraints in.
    removed();
    if (solver_.replaceConstraint(*c.installed, replacement) == SolverResult::Ok) {
        c.installed = replacement;
        return;
    }
    (void)solver_.removeConstraint(*c.installed);
    count(*c.installed, c.involved, -1);
    for (std::size_t i = 0; i < c.involved.size(); ++i) {
        release(*c.involved[i], i == 0);
    }
    fail(c);
    hasFailures_ = true;
}

void LayoutEngine::removed() {
    ++removals_;
    if (hasFailures_) {
        needsSync_ = true;
    }
}

void LayoutEngine::acquire(ViewLayout& layout, bool owner) {
    // Counts, holds and intrinsic constraints from another engine id belong to a solver that no
    // longer has them, so they are reset, not removed.
    if (layout.engineId_ != id_) {
        layout.engine_ = weak_from_this();
        layout.engineId_ = id_;
        layout.uses_ = 0;
        layout.owned_ = 0;
        layout.held_ = false;
        layout.intrinsic_.clear();
        layout.variableUses_ = {};
    }
    if (layout.uses_++ == 0) {
        // The stored index lets release remove the layout without a search.
        layout.participantIndex_ = participants_.size();
        participants_.push_back(&layout);
    }
    if (owner) {
        if (layout.owned_++ == 0) {
            unhold(layout);
            addIntrinsic(layout);
        }
    } else if (layout.owned_ == 0 && !layout.held_ && !layout.ownedSoon_) {
        hold(layout);
    }
}

void LayoutEngine::release(ViewLayout& layout, bool owner) {
    // When the last owning constraint goes, its intrinsic constraints go too. If other constraints
    // still use the view, it is held at its current frame.
    if (owner && --layout.owned_ == 0) {
        removeIntrinsic(layout);
        if (layout.uses_ > 1) {
            hold(layout);
        }
    }
    if (--layout.uses_ == 0) {
        // The last participant takes the freed slot, so removal costs constant time and
        // participants_ has no stable order.
        unhold(layout);
        ViewLayout* last = participants_.back();
        participants_[layout.participantIndex_] = last;
        last->participantIndex_ = layout.participantIndex_;
        participants_.pop_back();
    }
}

void LayoutEngine::hold(ViewLayout& layout) {
    // Pins all four components at 999.5. heldFrame_ lets solve notice when the frame is later
    // moved from outside.
    const foundation::Rect frame = layout.view_.untransformedFrame();
    const auto values = components(frame);
    const auto variables = frameVariables(layout);
    for (std::size_t i = 0; i < variables.size(); ++i) {
        (void)solver_.addEditVariable(*variables[i], holdStrength);
        (void)solver_.suggestValue(*variables[i], values[i]);
    }
    layout.held_ = true;
    layout.heldFrame_ = frame;
    solutionChanged_ = true;
}

void LayoutEngine::unhold(ViewLayout& layout) {
    // Removing edit variables that were never added is avoided by this check.
    if (!layout.held_) {
        return;
    }
    for (const Variable* variable : frameVariables(layout)) {
        (void)solver_.removeEditVariable(*variable);
    }
    layout.held_ = false;
    solutionChanged_ = true;
}

void LayoutEngine::addIntrinsic(ViewLayout& layout) {
    layout.intrinsicChanged_ = false;
    ui::View& view = layout.view_;
    const foundation::Size size = view.intrinsicContentSize();
    auto add = [&](const Variable& variable, double value, ui::Axis axis, const char* name) {
        // A negative size on an axis adds nothing there.
        if (value < 0) {
            return;
        }
        // Two inequalities per axis. For an intrinsic width of 80, width <= 80 is added at the
        // hugging priority and width >= 80 at the compression resistance.
        const std::pair<Relation, float> sides[] = {
            {Relation::LessOrEqual, view.contentHuggingPriority(axis)},
            {Relation::GreaterOrEqual, view.contentCompressionResistancePriority(axis)},
        };
        for (const auto& [relation, priority] : sides) {
            Constraint c(variable, relation, value, Strength(priority));
            if (solver_.addConstraint(c) == SolverResult::Ok) {
                count(c, {&layout}, 1);
                layout.intrinsic_.push_back(std::move(c));
            } else {
                // A rejected side is only logged: it is not counted or kept, and the other side is
                // still tried.
                std::fprintf(stderr, "layout: unsatisfiable, skipped: %s.%s %s %g (content size)\n",
                             view.className().c_str(), name,
                             relation == Relation::LessOrEqual ? "<=" : ">=", value);
            }
        }
    };
    add(layout.width_, size.width, ui::Axis::Horizontal, "width");
    add(layout.height_, size.height, ui::Axis::Vertical, "height");
    solutionChanged_ = true;
}

void LayoutEngine::removeIntrinsic(ViewLayout& layout) {
    for (const Constraint& c : layout.intrinsic_) {
        (void)solver_.removeConstraint(c);
        count(c, {&layout}, -1);
    }
    layout.intrinsic_.clear();
    solutionChanged_ = true;
}

void LayoutEngine::count(const Constraint& constraint, const std::vector<ViewLayout*>& views,
                         int delta) {
    // Each term adds delta to the slot of the first listed view owning its variable, in slots 0–3
    // for the frame and 4–5 for content sizes. A term owned by no listed view is not counted.
    for (const Term& term : constraint.expression().terms()) {
        for (ViewLayout* layout : views) {
            const auto frame = frameVariables(*layout);
            const std::array<const Variable*, 6> variables{
                frame[0],
                frame[1],
                frame[2],
                frame[3],
                layout->contentWidth_ ? &*layout->contentWidth_ : nullptr,
                layout->contentHeight_ ? &*layout->contentHeight_ : nullptr};
            const auto it =
                std::find_if(variables.begin(), variables.end(),
                             [&](const Variable* v) { return v && *v == term.variable; });
            if (it != variables.end()) {
                layout->variableUses_[static_cast<std::size_t>(it - variables.begin())] += delta;
                // A variable belongs to one view, so the search stops at the first match.
                break;
            }
        }
    }
}

} // namespace layout
