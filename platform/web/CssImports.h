#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ui {

// The addresses a style sheet's @import rules name, in order, as written.
std::vector<std::string> cssImports(std::string_view css);

} // namespace ui
