#pragma once

#include <gumbo.h>

namespace web {

// Elements laid out in their parent's line by default, their content part of its run.
bool isInlineTag(GumboTag tag);
// Elements whose text the parser takes as text, up to their end tag.
bool holdsText(GumboTag tag);

} // namespace web
