#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/layout/Constraint.h"

#include <memory>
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
    // A named attribute of a view.
    ConstraintDescription& equalTo(const ViewAttribute& attribute);
    ConstraintDescription& lessThanOrEqualTo(const ViewAttribute& attribute);
    ConstraintDescription& greaterThanOrEqualTo(const ViewAttribute& attribute);
    // A constant: a width or height, or an offset from the superview's same attribute.
    ConstraintDescription& equalTo(double constant);
    ConstraintDescription& lessThanOrEqualTo(double constant);
    ConstraintDescription& greaterThanOrEqualTo(double constant);
    // Width and height at once, for make.size().
    ConstraintDescription& equalTo(foundation::Size size);

    // Added to the constant; for Right and Bottom an inset is subtracted.
    ConstraintDescription& offset(double offset);
    ConstraintDescription& inset(double inset);
    ConstraintDescription& insets(foundation::EdgeInsets insets);
    ConstraintDescription& multipliedBy(double multiplier);
    ConstraintDescription& dividedBy(double divisor);
    ConstraintDescription& priority(float priority);
    ConstraintDescription& priorityLow() { return priority(250); }
    ConstraintDescription& priorityMedium() { return priority(500); }
    ConstraintDescription& priorityHigh() { return priority(750); }

private:
    friend class ConstraintMaker;
    ConstraintDescription& relate(Relation relation, std::shared_ptr<ui::View> view,
                                  const Attribute* attribute, double constant);

    std::vector<Attribute> attributes_;
    Relation relation_ = Relation::Equal;
    std::shared_ptr<ui::View> secondView_;
    std::vector<Attribute> secondAttributes_;
    bool hasSecondItem_ = false;
    std::vector<double> constants_;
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
    // Left, top, right, bottom.
    ConstraintDescription& edges();
    // Width and height.
    ConstraintDescription& size();
    // Centre x and y.
    ConstraintDescription& center();

    ui::View& view() const { return view_; }
    const std::vector<std::unique_ptr<ConstraintDescription>>& descriptions() const {
        return descriptions_;
    }

private:
    ConstraintDescription& add(std::vector<Attribute> attributes);

    ui::View& view_;
    std::vector<std::unique_ptr<ConstraintDescription>> descriptions_;
};

} // namespace layout
