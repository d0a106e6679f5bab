#include "platform/web/TagBudget.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Past two start tags, tags are left out, a space in place of those that are not inline; what an
// HTML tokenizer does not take for a tag (in a comment, an attribute value, raw text, a '<' before
// no name) counts for none and stays.
TEST(TagBudgetTest, StartTagsPastTheCountAreWrittenAsText) {
    struct Case {
        std::string html;
        std::string cut;
    };
    const std::vector<Case> cases = {
        {"<p>一</p><p>二</p>", "<p>一</p><p>二</p>"},
        {"<p>一<p>二<p>三</p>四<b>五</b>", "<p>一<p>二 三 四五"},
        {"<P>一<BR>二<Br/>三", "<P>一<BR>二 三"},
        {"<!-- <p><p><p> --><p>一<p>二<p>三", "<!-- <p><p><p> --><p>一<p>二 三"},
        {"<a title='<p><p>' href=\"x>y\">一</a><p>二<i>三</i><div>四",
         "<a title='<p><p>' href=\"x>y\">一</a><p>二三 四"},
        {"<p>一<p>二<style>p { x: 1 }</style><script>if (a<b) x = '<p>';</script>三",
         "<p>一<p>二<style>p { x: 1 }</style><script>if (a<b) x = '<p>';</script>三"},
        {"<p>一<script>a<b</script><p>二<p>a < b <!-- c --><?x?></p>",
         "<p>一<script>a<b</script> 二 a < b "},
        {"<p>一<p>二<title>题<p></TITLE>", "<p>一<p>二<title>题<p></TITLE>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(web::TagBudget::cut(c.html, 2), c.cut) << c.html;
    }
}

} // namespace
