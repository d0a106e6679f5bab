/*
 * Gives LayoutConstraint its comparison and its text form. matches decides whether an update
 * should change an existing constraint's constant instead of adding a new one. describe builds the
 * one-line text that report prints on stderr when a constraint is skipped. Private helpers turn
 * attributes and relations into the words and symbols of that text and compare second views by
 * owner.
 */
#include "platform/ui/layout/LayoutConstraint.h"

#include "platform/ui/views/View.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace layout {

namespace {

const char* name(Attribute attribute) {
    switch (attribute) {
    case Attribute::Left:
        return "left";
    case Attribute::Right:
        return "right";
    case Attribute::Top:
        return "top";
    case Attribute::Bottom:
        return "bottom";
    case Attribute::Width:
        return "width";
    case Attribute::Height:
        return "height";
    case Attribute::CenterX:
        return "centerX";
    case Attribute::CenterY:
        return "centerY";
    }
    return "?";
}

const char* symbol(Relation relation) {
    switch (relation) {
    case Relation::Equal:
        return "==";
    case Relation::LessOrEqual:
        return "<=";
    case Relation::GreaterOrEqual:
        return ">=";
    }
    return "?";
}

// Compares by control block instead of by pointer value, so two handles to the same view still
// match after it has expired, and two empty handles count as the same.
bool sameView(const std::weak_ptr<ui::View>& a, const std::weak_ptr<ui::View>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

} // namespace

bool LayoutConstraint::matches(const LayoutConstraint& other) const {
    if (firstAttribute != other.firstAttribute || relation != other.relation ||
        hasSecond != other.hasSecond) {
        return false;
    }
    // Constant and priority are never compared, because those are what an update changes. Without
    // a second item, the second view, attribute and multiplier play no part.
    return !hasSecond ||
           (sameView(second, other.second) && secondAttribute == other.secondAttribute &&
            multiplier == other.multiplier);
}

std::string LayoutConstraint::describe() const {
    std::ostringstream out;
    out << first->className() << '.' << name(firstAttribute) << ' ' << symbol(relation) << ' ';
    if (hasSecond) {
        auto view = second.lock();
        // A second view that has gone is printed as "(none)" instead of being dereferenced.
        out << (view ? view->className() : "(none)") << '.' << name(secondAttribute);
        if (multiplier != 1) {
            out << " * " << multiplier;
        }
        if (constant != 0) {
            // The sign becomes the operator, so a constant of -8 gives "View.right - 8" and never
            // "+ -8".
            out << (constant < 0 ? " - " : " + ") << std::abs(constant);
        }
    } else {
        out << constant;
    }
    // Required constraints (1000) show no priority. A priority of 750 appends " @750".
    if (priority < 1000) {
        out << " @" << priority;
    }
    return out.str();
}

void LayoutConstraint::report(const char* problem) const {
    std::fprintf(stderr, "layout: %s, skipped: %s\n", problem, describe().c_str());
}

} // namespace layout
