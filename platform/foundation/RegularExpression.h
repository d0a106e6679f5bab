#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace foundation {

// An ICU regular expression, compiled once, that tests whether a whole text matches it.
class RegularExpression {
public:
    // A pattern ICU cannot compile gives an expression that matches nothing.
    explicit RegularExpression(std::string_view pattern);
    ~RegularExpression();
    RegularExpression(RegularExpression&&) noexcept;
    RegularExpression& operator=(RegularExpression&&) noexcept;

    bool isValid() const { return pattern_ != nullptr; }
    // True when the whole of `text` (UTF-8) matches, as "SELF MATCHES" does.
    bool matches(std::string_view text) const;

private:
    struct Compiled;
    std::unique_ptr<Compiled> pattern_;
};

} // namespace foundation
