#pragma once

#include "platform/ui/text/TextView.h"

#include <string>

// A placeholder that is a text view's own text: cleared as editing begins, back when editing
// ends on an empty text. The text is dark while edited and grey at all other times.
struct TextPlaceholder {
    static void beginEditing(ui::TextView& textView, const std::string& placeholder);
    static void endEditing(ui::TextView& textView, const std::string& placeholder);
};
