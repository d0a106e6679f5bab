#pragma once

#include "platform/layout/Strength.h"
#include "platform/layout/Symbol.h"

namespace layout {

// The symbols one constraint brought into the tableau. The marker's column tracks the
// constraint's constant; other is the second error of a non-required equality or the error of
// a non-required inequality.
struct Tag {
    Symbol marker;
    Symbol other;
    Strength strength = Strength::required();
};

} // namespace layout
