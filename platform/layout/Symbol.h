#pragma once

#include <cstdint>

namespace layout {

// A column of the solver's tableau. Ids are per solver; the smallest id wins every tie.
struct Symbol {
    enum class Kind : std::uint8_t {
        Invalid,
        External, // a Variable: unrestricted
        Slack,    // of an inequality (or the artificial variable): >= 0
        Error,    // of a non-required constraint: >= 0, weighed in the objective
        Dummy,    // marks a required equality: always 0, never enters the basis
    };

    std::uint32_t id = 0;
    Kind kind = Kind::Invalid;

    bool valid() const { return kind != Kind::Invalid; }
    bool isExternal() const { return kind == Kind::External; }
    bool isDummy() const { return kind == Kind::Dummy; }

    friend bool operator==(Symbol, Symbol) = default;
};

} // namespace layout
