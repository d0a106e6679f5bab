/*
 * Cuts a page's HTML to a number of start tags with a single left-to-right scan that finds tags as
 * a tokenizer would. Comments and quoted attribute values are passed over, and the text of
 * raw-text elements is skipped whole through rawTextEnd, so a '<' inside them is never counted as
 * a tag. When the count first passes the budget, out is started with everything before that tag;
 * from then on only text and whole raw-text elements are appended to it. A page within the budget
 * is returned unchanged.
 */
#include "platform/web/TagBudget.h"

#include "platform/web/HtmlTags.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace web {

namespace {

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Just past the '>' that ends the tag starting at `at`, quoted attribute values passed over; the
// end of the page without one.
std::size_t tagEnd(std::string_view html, std::size_t at) {
    // A quote opens a value only right after '=', with blanks allowed between them, so a quote
    // inside a name or an unquoted value does not hide the '>'.
    bool valueNext = false;
    for (std::size_t i = at + 1; i < html.size(); ++i) {
        const char c = html[i];
        if (valueNext && (c == '"' || c == '\'')) {
            const auto close = html.find(c, i + 1);
            // A value whose quote never closes runs to the end of the page, and so does its tag.
            if (close == std::string_view::npos) {
                return html.size();
            }
            i = close;
            valueNext = false;
        } else if (c == '>') {
            return i + 1;
        } else if (c == '=') {
            valueNext = true;
        } else if (!isBlank(c)) {
            valueNext = false;
        }
    }
    return html.size();
}

// Just past the end tag named `name` at or after `from`: where raw text ends.
std::size_t rawTextEnd(std::string_view html, std::size_t from, std::string_view name) {
    for (auto at = html.find("</", from); at != std::string_view::npos;
         at = html.find("</", at + 2)) {
        const std::string_view after = html.substr(at + 2);
        // Fewer bytes than the name are left, so no later end tag can match either.
        if (after.size() < name.size()) {
            break;
        }
        bool same = true;
        for (std::size_t i = 0; i < name.size(); ++i) {
            same &= std::tolower(static_cast<unsigned char>(after[i])) ==
                    std::tolower(static_cast<unsigned char>(name[i]));
        }
        // The name must end here: "</styles" does not end a <style>, while "</STYLE >" and
        // "</style/" do.
        if (same && (after.size() == name.size() || isBlank(after[name.size()]) ||
                     after[name.size()] == '/' || after[name.size()] == '>')) {
            return tagEnd(html, at);
        }
    }
    return html.size();
}

} // namespace

std::string TagBudget::cut(std::string html, int tags) {
    const std::string_view page(html);
    // The page written out once a tag is past the count.
    std::string out;
    bool cutting = false;
    int count = 0;
    // Text is copied only once cutting has begun; everything before that point is taken whole by
    // out.assign.
    auto keep = [&](std::size_t from, std::size_t to) {
        if (cutting) {
            out.append(page.substr(from, to - from));
        }
    };
    for (std::size_t i = 0; i < page.size();) {
        if (page[i] != '<') {
            const auto next = std::min(page.find('<', i), page.size());
            keep(i, next);
            i = next;
            continue;
        }
        // Comments are dropped both before and after the cut, and "<!--" without a "-->" hides the
        // rest of the page.
        if (page.substr(i, 4) == "<!--") {
            const auto end = page.find("-->", i + 4);
            i = end == std::string_view::npos ? page.size() : end + 3;
            continue;
        }
        const bool closing = page.substr(i, 2) == "</";
        const std::size_t nameAt = i + (closing ? 2 : 1);
        // A '<' not followed by a letter opens no tag and is kept as text. Its "</", "<!" and "<?"
        // forms are skipped to the next '>'.
        if (nameAt >= page.size() || !isLetter(page[nameAt])) {
            if (closing || page.substr(i, 2) == "<!" || page.substr(i, 2) == "<?") {
                // A comment of another kind, or a doctype.
                i = tagEnd(page, i);
            } else {
                keep(i, i + 1);
                ++i;
            }
            continue;
        }
        const auto nameEnd = std::min(page.find_first_of(" \t\n\r\f/>", nameAt), page.size());
        const std::string_view name = page.substr(nameAt, nameEnd - nameAt);
        const GumboTag tag = gumbo_tagn_enum(name.data(), static_cast<unsigned int>(name.size()));
        // Only start tags are counted. The tag that first passes the budget is the first to be
        // cut, so out gets the page up to just before it.
        if (!closing && ++count > tags && !cutting) {
            cutting = true;
            out.assign(page.substr(0, i));
        }
        // A raw-text element is copied with its own tags and content up to its end tag, and its
        // start tag still counts toward the budget.
        if (!closing && holdsText(tag)) {
            const auto end = rawTextEnd(page, tagEnd(page, i), name);
            keep(i, end);
            i = end;
            continue;
        }
        // Only one space goes in for a run of cut block-level tags, and none at the start of out.
        if (cutting && !isInlineTag(tag) && !out.empty() && out.back() != ' ') {
            out += ' ';
        }
        i = tagEnd(page, i);
    }
    return cutting ? out : html;
}

} // namespace web
