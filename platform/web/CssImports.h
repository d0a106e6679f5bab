#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace web {

// The addresses a style sheet's @import rules name, in order, as written.
std::vector<std::string> cssImports(std::string_view css);
// The address an @import names, written as url(...) or as a string in quotes; other text as it is.
std::string cssImportAddress(std::string_view text);

} // namespace web
