/*
 * Checks RegularExpression in three ways. A match must cover the whole text. Patterns count
 * characters, not bytes. A pattern that does not compile matches nothing, and neither does text
 * that is not valid UTF-8 or that holds a NUL byte.
 */
#include "platform/foundation/RegularExpression.h"

#include <gtest/gtest.h>

namespace {

using foundation::RegularExpression;

TEST(RegularExpressionTest, MatchesOnlyTheWholeText) {
    RegularExpression digits("[0-9]{3}");
    struct Case {
        const char* text;
        bool matches;
    };
    // A trailing newline counts as extra text, so "12\n" fails just as "1234" does. The match is
    // anchored at both ends; finding a substring is not enough.
    for (const Case& c : {Case{"123", true}, Case{"1234", false}, Case{"a123", false},
                          Case{"12", false}, Case{"", false}, Case{"12\n", false}}) {
        EXPECT_EQ(digits.matches(c.text), c.matches) << c.text;
    }
}

TEST(RegularExpressionTest, WorksOnCharactersNotBytes) {
    RegularExpression three("^.{3}$");
    // 登录页 is three characters but nine bytes in UTF-8, so this passes only if . steps over whole
    // code points.
    EXPECT_TRUE(three.matches("登录页"));
    EXPECT_FALSE(three.matches("登录"));
    // Full-width digits are digits to \d but not to [0-9].
    EXPECT_TRUE(RegularExpression("\\d").matches("１"));
    EXPECT_FALSE(RegularExpression("[0-9]").matches("１"));
}

TEST(RegularExpressionTest, BadPatternOrBadTextMatchesNothing) {
    RegularExpression broken("([0-9");
    EXPECT_FALSE(broken.isValid());
    EXPECT_FALSE(broken.matches("1"));
    EXPECT_FALSE(RegularExpression("[0-9a-z]+").matches("ab\xff"));
    EXPECT_FALSE(RegularExpression("a").matches(std::string_view("a\0", 2)));
}

} // namespace
