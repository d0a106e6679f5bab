#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/layout/Constraint.h"

#include <memory>
#include <optional>
#include <vector>

namespace ui {
class View;
}

namespace layout {

enum class Attribute { Left, Right, Top, Bottom, Width, Height, CenterX, CenterY };

// One attribute of one view, the other side of a constraint.
struct ViewAttribute {
    std::shared_ptr<ui::View> view;
    Attribute attribute;
};

ViewAttribute left(const std::shared_ptr<ui::View>& view);
ViewAttribute right(const std::shared_ptr<ui::View>& view);
ViewAttribute top(const std::shared_ptr<ui::View>& view);
ViewAttribute bottom(const std::shared_ptr<ui::View>& view);
ViewAttribute width(const std::shared_ptr<ui::View>& view);
ViewAttribute height(const std::shared_ptr<ui::View>& view);
ViewAttribute centerX(const std::shared_ptr<ui::View>& view);
ViewAttribute centerY(const std::shared_ptr<ui::View>& view);

class ConstraintMaker;
struct LayoutConstraint;

// A constraint being described: first attributes, relation, second item, constant, priority.
class ConstraintDescription {
public:
    // Adds another first attribute: make.left().right()...
    ConstraintDescription& left();
    ConstraintDescription& right();
    ConstraintDescription& top();
    ConstraintDescription& bottom();
    ConstraintDescription& width();
    ConstraintDescription& height();
    ConstraintDescription& centerX();
    ConstraintDescription& centerY();

    // The same attribute(s) of a view.
    ConstraintDescription& equalTo(const std::shared_ptr<ui::View>& view);
    ConstraintDescription& lessThanOrEqualTo(const std::shared_ptr<ui::View>& view);
    ConstraintDescription& greaterThanOrEqualTo(const std::shared_ptr<ui::View>& view);
    // A named attribute of a view, for every first attribute.
    ConstraintDescription& equalTo(const ViewAttribute& attribute);
    ConstraintDescription& lessThanOrEqualTo(const ViewAttribute& attribute);
    ConstraintDescription& greaterThanOrEqualTo(const ViewAttribute& attribute);
    // A constant: a width or height, or an offset from the superview's same attribute.
    ConstraintDescription& equalTo(double constant);
    ConstraintDescription& lessThanOrEqualTo(double constant);
    ConstraintDescription& greaterThanOrEqualTo(double constant);
    // Width and height at once, for make.size(); a position takes the component of its axis.
    ConstraintDescription& equalTo(foundation::Size size);

    // Added to the constant.
    ConstraintDescription& offset(double offset);
    // Moves left and top edges in by inset, right and bottom edges in by -inset; sizes and
    // centres are unchanged.
    ConstraintDescription& inset(double inset);
    // Per edge, as inset does.
    ConstraintDescription& insets(foundation::EdgeInsets insets);
    // Scales the second item.
    ConstraintDescription& multipliedBy(double multiplier);
    ConstraintDescription& dividedBy(double divisor);
    // 1..1000; 1000 (the default) is required.
    ConstraintDescription& priority(float priority);
    ConstraintDescription& priorityLow() { return priority(250); }
    ConstraintDescription& priorityMedium() { return priority(500); }
    ConstraintDescription& priorityHigh() { return priority(750); }

    // The constraints described, one per first attribute, made by view.
    std::vector<LayoutConstraint> constraints(ui::View& view) const;

private:
    friend class ConstraintMaker;
    ConstraintDescription& addAttribute(Attribute attribute);
    ConstraintDescription& relate(Relation relation, std::shared_ptr<ui::View> view,
                                  std::optional<Attribute> attribute);
    ConstraintDescription& relate(Relation relation, foundation::Size constants);

    std::vector<Attribute> attributes_;
    // One per first attribute.
    std::vector<double> constants_;
    Relation relation_ = Relation::Equal;
    bool related_ = false;
    // Related to a view (or to a named attribute of one) rather than to a constant.
    bool toView_ = false;
    std::shared_ptr<ui::View> secondView_;
    std::optional<Attribute> secondAttribute_;
    double multiplier_ = 1;
    float priority_ = 1000;
};

// Collects the constraints a view describes inside makeConstraints and friends.
class ConstraintMaker {
public:
    explicit ConstraintMaker(ui::View& view);
    ConstraintMaker(const ConstraintMaker&) = delete;
    ConstraintMaker& operator=(const ConstraintMaker&) = delete;

    ConstraintDescription& left();
    ConstraintDescription& right();
    ConstraintDescription& top();
    ConstraintDescription& bottom();
    ConstraintDescription& width();
    ConstraintDescription& height();
    ConstraintDescription& centerX();
    ConstraintDescription& centerY();
    ConstraintDescription& leading() { return left(); }
    ConstraintDescription& trailing() { return right(); }
    // Top, left, bottom, right.
    ConstraintDescription& edges();
    // Width and height.
    ConstraintDescription& size();
    // Centre x and y.
    ConstraintDescription& center();

    ui::View& view() const { return view_; }
    const std::vector<std::unique_ptr<ConstraintDescription>>& descriptions() const {
        return descriptions_;
    }
    // Every constraint described, in the order described.
    std::vector<LayoutConstraint> constraints() const;

private:
    ConstraintDescription& add(std::vector<Attribute> attributes);

    ui::View& view_;
    std::vector<std::unique_ptr<ConstraintDescription>> descriptions_;
};

} // namespace layout
