#pragma once

#include "platform/layout/Variable.h"

namespace layout {

// One coefficient * variable part of an Expression.
struct Term {
    Variable variable;
    double coefficient = 1;
};

} // namespace layout
