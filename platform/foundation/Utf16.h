#pragma once

#include <cstddef>
#include <string_view>

namespace foundation {

// The length of UTF-8 text in UTF-16 code units; each ill-formed sequence counts as one unit.
std::size_t utf16Length(std::string_view utf8);

// The byte offset in UTF-8 text of a UTF-16 index, moved back to the start of the code point it
// falls inside; the text's size for an index at or past its end.
std::size_t utf8Offset(std::string_view utf8, std::size_t utf16Index);

// The text cut at a UTF-16 index on the last whole user-perceived character at or below it, as
// a length limit cuts what was typed or pasted.
std::string_view utf16Prefix(std::string_view utf8, std::size_t utf16Index);

} // namespace foundation
