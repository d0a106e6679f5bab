#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace foundation {

// The byte offsets in UTF-8 text where a line may break by the Unicode line-breaking rules
// (between Chinese characters, after spaces, not before closing punctuation), ascending, ending
// with the text's length.
std::vector<std::size_t> lineBreakOffsets(std::string_view utf8);

} // namespace foundation
