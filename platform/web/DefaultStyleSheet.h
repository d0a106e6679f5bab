#pragma once

namespace web {

// The styles every page starts from: what each element looks like before the page's own sheets.
extern const char* const kDefaultStyleSheet;

} // namespace web
