#pragma once

#include "platform/ui/text/Font.h"
#include "platform/ui/views/Label.h"

#include <memory>
#include <string>

// Line and letter spacing of a label's text, and the height a text needs.
class UILabelChangeLine {
public:
    // Sets the spacing between the label's lines and sizes the label to fit its text; the
    // label's font, colour, alignment and letter spacing stay.
    static void changeLineSpaceForLabel(const std::shared_ptr<ui::Label>& label, double space);
    // Sets the spacing after each character and sizes the label to fit; the rest stays.
    static void changeWordSpaceForLabel(const std::shared_ptr<ui::Label>& label, double space);
    // Both spacings at once, then sizes the label to fit.
    static void changeSpaceForLabel(const std::shared_ptr<ui::Label>& label, double lineSpace,
                                    double wordSpace);
    // Height of the text wrapped at the width with the line spacing, not rounded; 0 for an empty
    // text. A width of 0 or less does not wrap.
    static double heightOfString(const std::string& string, ui::Font font, double width,
                                 double lineSpace);
};
