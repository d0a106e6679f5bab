#pragma once

#include <cstddef>
#include <string_view>

namespace foundation {

// Where user-perceived characters and words begin and end in UTF-8 text (ICU break rules, with
// the dictionary for Chinese words; a character longer than TextBreaks::maxClusterCodePoints
// counts as several). Offsets are in bytes.
namespace TextBoundaries {

// The character boundary after / before `offset`; the text's end / 0 when there is none.
std::size_t nextCharacter(std::string_view text, std::size_t offset);
std::size_t previousCharacter(std::string_view text, std::size_t offset);
// The last character boundary at or before `offset`.
std::size_t characterFloor(std::string_view text, std::size_t offset);
// The end of the word after `offset` / the start of the word before it, skipping spaces and
// punctuation; the text's end / 0 when there is none.
std::size_t nextWordEnd(std::string_view text, std::size_t offset);
std::size_t previousWordStart(std::string_view text, std::size_t offset);
// The word (or run of spaces or punctuation) at `offset`, as [first, second).
struct Span {
    std::size_t first;
    std::size_t second;
};
Span wordAt(std::string_view text, std::size_t offset);
// The offset `count` characters after (or, when negative, before) `offset`, stopping at the ends.
std::size_t moveCharacters(std::string_view text, std::size_t offset, long count);
// How many characters `text` has, or `limit` when it has at least that many.
std::size_t countCharacters(std::string_view text, std::size_t limit);

} // namespace TextBoundaries

} // namespace foundation
