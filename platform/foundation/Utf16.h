#pragma once

#include <cstddef>
#include <string_view>

namespace foundation {

// The length of UTF-8 text in UTF-16 code units; each ill-formed sequence counts as one unit.
std::size_t utf16Length(std::string_view utf8);

} // namespace foundation
