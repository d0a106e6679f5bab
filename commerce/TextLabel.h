#pragma once

#include "platform/ui/views/Label.h"

#include <memory>
#include <string>

// The fixed texts of the money screens as labels.
class TextLabel {
public:
    // A label of the text in the font and colour, on one line or, with `lines` 0, on as many as
    // the text needs.
    static std::shared_ptr<ui::Label> make(const std::string& text, ui::Font font, ui::Color color,
                                           int lines = 1);
};
