#pragma once

#include <string>

namespace web {

// Cuts a page to a number of start tags before it is parsed, so that the parse tree of a long page
// stays small. Tags are found as an HTML tokenizer finds them: not in comments, in attribute values
// or in the text of the elements that hold raw text (<style>, <script>, <title>, ...).
class TagBudget {
public:
    // The page with its start tags past the first `tags` written as text: those tags, end tags and
    // comments are left out, a space in place of a tag that is not inline, and the elements that
    // hold raw text are kept whole.
    static std::string cut(std::string html, int tags);
};

} // namespace web
