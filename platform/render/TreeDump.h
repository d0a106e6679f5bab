#pragma once

#include "platform/ui/views/View.h"

#include <string>

namespace render {

// A text listing of a view tree, one line per view, indented two spaces per depth: class name,
// frame, "hidden" and "alpha=..." when not default, then what the view describes of itself
// (View::describe: the text of labels, "on" for switches, the image's name, ...).
std::string dumpTree(const ui::View& root);

} // namespace render
