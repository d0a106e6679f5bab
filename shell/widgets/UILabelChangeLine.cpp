/*
 * Applies spacing to existing labels and measures text height with the shared text measurer. Each
 * label call ignores a null label and ends with sizeToFit, so the frame matches the respaced text.
 */
#include "shell/widgets/UILabelChangeLine.h"

#include "platform/ui/text/TextMeasurer.h"

#include <algorithm>

void UILabelChangeLine::changeLineSpaceForLabel(const std::shared_ptr<ui::Label>& label,
                                                double space) {
    if (!label) {
        return;
    }
    label->setLineSpacing(space);
    // sizeToFit comes after the spacing change because the text's size depends on that spacing.
    label->sizeToFit();
}

void UILabelChangeLine::changeWordSpaceForLabel(const std::shared_ptr<ui::Label>& label,
                                                double space) {
    if (!label) {
        return;
    }
    label->setKern(space);
    label->sizeToFit();
}

void UILabelChangeLine::changeSpaceForLabel(const std::shared_ptr<ui::Label>& label,
                                            double lineSpace, double wordSpace) {
    if (!label) {
        return;
    }
    label->setLineSpacing(lineSpace);
    label->setKern(wordSpace);
    label->sizeToFit();
}

double UILabelChangeLine::heightOfString(const std::string& string, ui::Font font, double width,
                                         double lineSpace) {
    if (string.empty()) {
        return 0;
    }
    ui::TextStyle style;
    style.font = font;
    // A negative width is raised to 0, so both cases reach the measurer the same way.
    style.maxWidth = std::max(width, 0.0);
    style.lineSpacing = lineSpace;
    return ui::TextMeasurer::shared().size(string, style).height;
}
