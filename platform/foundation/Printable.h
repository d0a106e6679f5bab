#pragma once

#include <string>
#include <string_view>

namespace foundation {

// `text` in double quotes with control characters escaped as in JSON, for messages that name
// a key or a file: nothing read from outside reaches the terminal as a control sequence.
std::string printable(std::string_view text);

} // namespace foundation
