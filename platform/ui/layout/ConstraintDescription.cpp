/*
 * Builds constraints fluently. Attributes accumulate, each with a constant of zero. A relation
 * sets the second item or adds constants, and modifiers adjust the constants, multiplier and
 * priority. constraints() expands the result into one LayoutConstraint per attribute. Modifiers
 * act only on constants already present, so order matters: an attribute added after offset starts
 * at zero. The free functions pair a view with an attribute for the second side.
 */
#include "platform/ui/layout/ConstraintMaker.h"
#include "platform/ui/layout/LayoutConstraint.h"
#include "platform/ui/views/View.h"

namespace layout {

namespace {

// A size related to a constant needs no second item.
bool isSize(Attribute attribute) {
    return attribute == Attribute::Width || attribute == Attribute::Height;
}

// Chooses the width component of a Size for x-axis attributes and the height component for the
// rest.
bool isHorizontal(Attribute attribute) {
    return attribute == Attribute::Left || attribute == Attribute::Right ||
           attribute == Attribute::Width || attribute == Attribute::CenterX;
}

} // namespace

ViewAttribute left(const std::shared_ptr<ui::View>& view) {
    return {view, Attribute::Left};
}
ViewAttribute right(const std::shared_ptr<ui::View>& view) {
    return {view, Attribute::Right};
}
ViewAttribute top(const std::shared_ptr<ui::View>& view) {
    return {view, Attribute::Top};
}
ViewAttribute bottom(const std::shared_ptr<ui::View>& view) {
    return {view, Attribute::Bottom};
}
ViewAttribute width(const std::shared_ptr<ui::View>& view) {
    return {view, Attribute::Width};
}
ViewAttribute height(const std::shared_ptr<ui::View>& view) {
    return {view, Attribute::Height};
}
ViewAttribute centerX(const std::shared_ptr<ui::View>& view) {
    return {view, Attribute::CenterX};
}
ViewAttribute centerY(const std::shared_ptr<ui::View>& view) {
    return {view, Attribute::CenterY};
}

// Keeps constants_ the same length as attributes_; relate, insets and constraints index both
// together.
ConstraintDescription& ConstraintDescription::addAttribute(Attribute attribute) {
    attributes_.push_back(attribute);
    constants_.push_back(0);
    return *this;
}

ConstraintDescription& ConstraintDescription::left() {
    return addAttribute(Attribute::Left);
}
ConstraintDescription& ConstraintDescription::right() {
    return addAttribute(Attribute::Right);
}
ConstraintDescription& ConstraintDescription::top() {
    return addAttribute(Attribute::Top);
}
ConstraintDescription& ConstraintDescription::bottom() {
    return addAttribute(Attribute::Bottom);
}
ConstraintDescription& ConstraintDescription::width() {
    return addAttribute(Attribute::Width);
}
ConstraintDescription& ConstraintDescription::height() {
    return addAttribute(Attribute::Height);
}
ConstraintDescription& ConstraintDescription::centerX() {
    return addAttribute(Attribute::CenterX);
}
ConstraintDescription& ConstraintDescription::centerY() {
    return addAttribute(Attribute::CenterY);
}

// A later relate replaces the relation and second item, but constants are kept, so an earlier
// offset still applies.
ConstraintDescription& ConstraintDescription::relate(Relation relation,
                                                     std::shared_ptr<ui::View> view,
                                                     std::optional<Attribute> attribute) {
    relation_ = relation;
    related_ = true;
    toView_ = true;
    secondView_ = std::move(view);
    // An empty attribute means each first attribute relates to the same attribute of the view.
    secondAttribute_ = attribute;
    return *this;
}

// Adds rather than sets: after offset(5), equalTo(10) leaves a Left constant of 15. With
// equalTo(Size{100, 50}), width gets 100 and height gets 50.
ConstraintDescription& ConstraintDescription::relate(Relation relation,
                                                     foundation::Size constants) {
    relation_ = relation;
    related_ = true;
    toView_ = false;
    // Clearing these drops any view chosen by an earlier relate.
    secondView_.reset();
    secondAttribute_.reset();
    for (std::size_t i = 0; i < attributes_.size(); ++i) {
        constants_[i] += isHorizontal(attributes_[i]) ? constants.width : constants.height;
    }
    return *this;
}

ConstraintDescription& ConstraintDescription::equalTo(const std::shared_ptr<ui::View>& view) {
    return relate(Relation::Equal, view, std::nullopt);
}

ConstraintDescription&
ConstraintDescription::lessThanOrEqualTo(const std::shared_ptr<ui::View>& view) {
    return relate(Relation::LessOrEqual, view, std::nullopt);
}

ConstraintDescription&
ConstraintDescription::greaterThanOrEqualTo(const std::shared_ptr<ui::View>& view) {
    return relate(Relation::GreaterOrEqual, view, std::nullopt);
}

ConstraintDescription& ConstraintDescription::equalTo(const ViewAttribute& attribute) {
    return relate(Relation::Equal, attribute.view, attribute.attribute);
}

ConstraintDescription& ConstraintDescription::lessThanOrEqualTo(const ViewAttribute& attribute) {
    return relate(Relation::LessOrEqual, attribute.view, attribute.attribute);
}

ConstraintDescription& ConstraintDescription::greaterThanOrEqualTo(const ViewAttribute& attribute) {
    return relate(Relation::GreaterOrEqual, attribute.view, attribute.attribute);
}

ConstraintDescription& ConstraintDescription::equalTo(double constant) {
    // Both components are equal, so every attribute, on either axis, gets the constant.
    return relate(Relation::Equal, {constant, constant});
}

ConstraintDescription& ConstraintDescription::lessThanOrEqualTo(double constant) {
    return relate(Relation::LessOrEqual, {constant, constant});
}

ConstraintDescription& ConstraintDescription::greaterThanOrEqualTo(double constant) {
    return relate(Relation::GreaterOrEqual, {constant, constant});
}

ConstraintDescription& ConstraintDescription::equalTo(foundation::Size size) {
    return relate(Relation::Equal, size);
}

ConstraintDescription& ConstraintDescription::offset(double offset) {
    // Applies to every attribute, sizes included.
    for (double& constant : constants_) {
        constant += offset;
    }
    return *this;
}

ConstraintDescription& ConstraintDescription::inset(double inset) {
    return insets({inset, inset, inset, inset});
}

// Right and bottom subtract, so inset(8) on edges gives constants top 8, left 8, bottom -8 and
// right -8.
ConstraintDescription& ConstraintDescription::insets(foundation::EdgeInsets insets) {
    for (std::size_t i = 0; i < attributes_.size(); ++i) {
        switch (attributes_[i]) {
        case Attribute::Left:
            constants_[i] += insets.left;
            break;
        case Attribute::Top:
            constants_[i] += insets.top;
            break;
        case Attribute::Right:
            constants_[i] -= insets.right;
            break;
        case Attribute::Bottom:
            constants_[i] -= insets.bottom;
            break;
        default:
            break;
        }
    }
    return *this;
}

ConstraintDescription& ConstraintDescription::multipliedBy(double multiplier) {
    multiplier_ = multiplier;
    return *this;
}

// Stores the reciprocal, so dividedBy(4) is a multiplier of 0.25.
ConstraintDescription& ConstraintDescription::dividedBy(double divisor) {
    multiplier_ = 1 / divisor;
    return *this;
}

ConstraintDescription& ConstraintDescription::priority(float priority) {
    priority_ = priority;
    return *this;
}

std::vector<LayoutConstraint> ConstraintDescription::constraints(ui::View& view) const {
    std::vector<LayoutConstraint> result;
    // With no relation set, nothing is produced, so make.left() alone adds no constraint.
    if (!related_) {
        return result;
    }
    for (std::size_t i = 0; i < attributes_.size(); ++i) {
        LayoutConstraint c;
        c.first = &view;
        c.firstAttribute = attributes_[i];
        c.relation = relation_;
        c.constant = constants_[i];
        c.priority = priority_;
        // Every constraint shares the view relation's multiplier; the second attribute defaults to
        // the first one.
        if (toView_) {
            c.hasSecond = true;
            c.second = secondView_;
            c.secondAttribute = secondAttribute_.value_or(attributes_[i]);
            c.multiplier = multiplier_;
        } else if (!isSize(attributes_[i])) {
            // A position constant is an offset from the superview's same attribute.
            c.hasSecond = true;
            // Uses the view's superview as it is at the moment constraints() runs.
            c.second = view.superview();
            c.secondAttribute = attributes_[i];
            c.multiplier = multiplier_;
        }
        // A size related to a constant sets no second item here, so width().equalTo(44) describes
        // a width of 44.
        result.push_back(std::move(c));
    }
    return result;
}

} // namespace layout
