#pragma once

#include "platform/ui/views/View.h"

#include <string>

namespace render {

// A text listing of a view tree, one line per view, indented two spaces per depth: class name,
// frame, "hidden" and "alpha=..." when not default, the current page of page controls
// ("page 2/5"), "on" or "off" for switches, the text of labels and buttons in quotes, the text of
// text fields (dots when secure) as text="..." or else their placeholder="...", and the name of the
// image shown by image views and buttons.
std::string dumpTree(const ui::View& root);

} // namespace render
