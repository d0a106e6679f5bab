#pragma once

namespace layout {

// What a Solver operation did; anything but Ok left the solver unchanged.
enum class [[nodiscard]] SolverResult{
    Ok,
    // A required constraint conflicts with the required constraints already added.
    Unsatisfiable,
    DuplicateConstraint,
    UnknownConstraint,
    DuplicateEditVariable,
    UnknownEditVariable,
    // Edit variables are suggestions, so their strength must be non-required.
    RequiredEditStrength,
    // A coefficient, constant or suggested value is NaN or infinite.
    NonFiniteValue,
};

} // namespace layout
