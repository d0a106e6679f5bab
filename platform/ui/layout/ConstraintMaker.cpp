/*
 * Collects constraint descriptions for one view. Each attribute method starts a new
 * ConstraintDescription seeded with its attributes and returns it for chaining. constraints()
 * expands every description, in order, against that view.
 */
#include "platform/ui/layout/ConstraintMaker.h"

#include "platform/ui/layout/LayoutConstraint.h"

namespace layout {

ConstraintMaker::ConstraintMaker(ui::View& view) : view_(view) {}

ConstraintDescription& ConstraintMaker::add(std::vector<Attribute> attributes) {
    // Held by unique_ptr, so a returned reference stays valid when later adds grow the vector.
    auto& description = *descriptions_.emplace_back(std::make_unique<ConstraintDescription>());
    for (Attribute attribute : attributes) {
        description.addAttribute(attribute);
    }
    return description;
}

ConstraintDescription& ConstraintMaker::left() {
    return add({Attribute::Left});
}
ConstraintDescription& ConstraintMaker::right() {
    return add({Attribute::Right});
}
ConstraintDescription& ConstraintMaker::top() {
    return add({Attribute::Top});
}
ConstraintDescription& ConstraintMaker::bottom() {
    return add({Attribute::Bottom});
}
ConstraintDescription& ConstraintMaker::width() {
    return add({Attribute::Width});
}
ConstraintDescription& ConstraintMaker::height() {
    return add({Attribute::Height});
}
ConstraintDescription& ConstraintMaker::centerX() {
    return add({Attribute::CenterX});
}
ConstraintDescription& ConstraintMaker::centerY() {
    return add({Attribute::CenterY});
}

ConstraintDescription& ConstraintMaker::edges() {
    // Seeded in top, left, bottom, right order, and constraints() emits them in that order.
    return add({Attribute::Top, Attribute::Left, Attribute::Bottom, Attribute::Right});
}

ConstraintDescription& ConstraintMaker::size() {
    return add({Attribute::Width, Attribute::Height});
}

ConstraintDescription& ConstraintMaker::center() {
    return add({Attribute::CenterX, Attribute::CenterY});
}

// Descriptions that never got a relation contribute nothing; the rest are expanded against view_
// at call time.
std::vector<LayoutConstraint> ConstraintMaker::constraints() const {
    std::vector<LayoutConstraint> result;
    for (const auto& description : descriptions_) {
        for (LayoutConstraint& c : description->constraints(view_)) {
            result.push_back(std::move(c));
        }
    }
    return result;
}

} // namespace layout
