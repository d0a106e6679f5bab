#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// Converts text in a named character set ("utf-8", "gbk", "gb2312", "gb18030", ...) to UTF-8,
// ill-formed bytes becoming U+FFFD; nothing for a character set ICU does not know.
std::optional<std::string> convertToUtf8(std::string_view bytes, const std::string& charset);

} // namespace foundation
