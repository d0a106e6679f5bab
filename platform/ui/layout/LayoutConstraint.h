#pragma once

#include "platform/layout/Constraint.h"
#include "platform/ui/layout/ConstraintMaker.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class View;
}

namespace layout {

class ViewLayout;

// One constraint a view made: first.firstAttribute relation second.secondAttribute * multiplier
// + constant, at a priority. Positions are taken in the coordinates of the nearest common
// ancestor of the two views; a view's own attributes in its own coordinates start at 0.
struct LayoutConstraint {
    enum class State { Pending, Installed, Failed };

    ui::View* first = nullptr;
    Attribute firstAttribute = Attribute::Left;
    Relation relation = Relation::Equal;
    // Without a second item the constraint is "attribute relation constant" (a size).
    bool hasSecond = false;
    std::weak_ptr<ui::View> second;
    Attribute secondAttribute = Attribute::Left;
    double multiplier = 1;
    double constant = 0;
    float priority = 1000;

    // Same first attribute, relation, second item and multiplier: updateConstraints changes
    // the constant of the match rather than adding another.
    bool matches(const LayoutConstraint& other) const;
    // "Label.left == View.right + 8", for reports.
    std::string describe() const;
    // One line on stderr: "layout: <problem>, skipped: <description>".
    void report(const char* problem) const;

    // The engine's bookkeeping; state refers to the engine whose id is engine.
    std::uint64_t sequence = 0;
    State state = State::Pending;
    std::uint64_t engine = 0;
    std::optional<Constraint> installed;
    // The views whose variables the installed constraint uses, first view first.
    std::vector<ViewLayout*> involved;
    // The engine's removal count when it failed: it is tried again after a removal.
    std::uint64_t failedAtRemovals = 0;
    bool reported = false;
};

} // namespace layout
