/*
 * Table tests for ReturningURL::parse. It splits an absolute URL into a lower-cased scheme, a host
 * kept in its own case, and an ordered list of percent-decoded query pairs. Text lacking a scheme,
 * `://` and a host gives no result. queryValue then looks up a single name in that list.
 */
#include "platform/kits/ReturningURL.h"

#include <gtest/gtest.h>

namespace {

using kits::ReturningURL;
using Query = std::vector<std::pair<std::string, std::string>>;

TEST(ReturningURLTest, TakesAbsoluteURLsApart) {
    struct Case {
        std::string url;
        std::string scheme;
        std::string host;
        Query query;
    };
    // The rows show the decoding rules. `+` stays literal and empty segments between `&` are
    // dropped. A pair without `=` has an empty value, and only the first `=` splits. Names are
    // decoded too, so the escaped second name joins `a`. Malformed escapes stay as written, and
    // `%00` becomes a real zero byte. Userinfo, port, path and fragment are dropped.
    const std::vector<Case> cases = {
        {"wx42://oauth?code=abc&state=s1", "wx42", "oauth", {{"code", "abc"}, {"state", "s1"}}},
        {"WX42://OAuth/?code=1", "wx42", "OAuth", {{"code", "1"}}},
        {"x://pay", "x", "pay", {}},
        {"x://pay?", "x", "pay", {}},
        {"x://h?a=%E5%BE%AE%E4%BF%A1&b=1%2B1+2&c=%3D%26",
         "x",
         "h",
         {{"a", "微信"}, {"b", "1+1+2"}, {"c", "=&"}}},
        {"x://h?&&flag&=v&k=", "x", "h", {{"flag", ""}, {"", "v"}, {"k", ""}}},
        {"x://h?a=1=2&%61=x", "x", "h", {{"a", "1=2"}, {"a", "x"}}},
        {"x://h?bad=%zz%4", "x", "h", {{"bad", "%zz%4"}}},
        {"x://h?nul=a%00b", "x", "h", {{"nul", std::string("a\0b", 3)}}},
        {"x://user@safepay:99/path?q=1#frag", "x", "safepay", {{"q", "1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto parts = ReturningURL::parse(c.url);
        ASSERT_TRUE(parts);
        EXPECT_EQ(parts->scheme, c.scheme);
        EXPECT_EQ(parts->host, c.host);
        EXPECT_EQ(parts->query, c.query);
    }
}

TEST(ReturningURLTest, NotAURLHasNoParts) {
    // Refused: no `://` at all, a single colon, an empty host, a host with a space, a zero byte
    // inside the host part, and an empty scheme.
    const std::vector<std::string> urls = {"",
                                           "safepay",
                                           "oauth?code=1",
                                           "wx42:oauth?code=1",
                                           "x://:80/",
                                           "x://a b/",
                                           std::string("x://oauth\0?code=1", 16),
                                           "://h"};
    for (const auto& url : urls) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(ReturningURL::parse(url));
    }
}

TEST(ReturningURLTest, QueryValueIsTheFirstUnderTheName) {
    // `a` appears twice, so queryValue gives the first value; an empty value still counts as
    // found, and an absent name gives an empty optional.
    auto parts = ReturningURL::parse("x://h?a=1&b=&a=2");
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->queryValue("a"), "1");
    EXPECT_EQ(parts->queryValue("b"), "");
    EXPECT_FALSE(parts->queryValue("c"));
}

} // namespace
