/*
 * Compiles the pattern with ICU once in the constructor; each match call converts the UTF-8 text
 * to UTF-16 and runs a fresh matcher that must cover the whole text.
 */
#include "platform/foundation/RegularExpression.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

namespace foundation {

// Only declared in the header, so ICU types appear in this file alone.
struct RegularExpression::Compiled {
    std::unique_ptr<icu::RegexPattern> pattern;
};

RegularExpression::RegularExpression(std::string_view pattern) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(
        icu::UnicodeString::fromUTF8(icu::StringPiece(pattern.data(), pattern.size())), 0,
        parseError, status));
    // On failure pattern_ stays null: isValid is false and matches returns false.
    if (U_SUCCESS(status) && compiled) {
        pattern_ = std::make_unique<Compiled>(Compiled{std::move(compiled)});
    }
}

RegularExpression::~RegularExpression() = default;
RegularExpression::RegularExpression(RegularExpression&&) noexcept = default;
RegularExpression& RegularExpression::operator=(RegularExpression&&) noexcept = default;

bool RegularExpression::matches(std::string_view text) const {
    if (!pattern_) {
        return false;
    }
    // Malformed UTF-8 becomes U+FFFD, which a pattern of ordinary characters does not match.
    icu::UnicodeString subject =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), text.size()));
    UErrorCode status = U_ZERO_ERROR;
    // A new matcher per call keeps matches const, with no match state shared between calls.
    std::unique_ptr<icu::RegexMatcher> matcher(pattern_->pattern->matcher(subject, status));
    if (U_FAILURE(status)) {
        return false;
    }
    bool whole = matcher->matches(status);
    return U_SUCCESS(status) && whole;
}

} // namespace foundation
