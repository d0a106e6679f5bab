/*
 * Builds a label with the given text, font, colour and line count.
 */
#include "commerce/TextLabel.h"

std::shared_ptr<ui::Label> TextLabel::make(const std::string& text, ui::Font font, ui::Color color,
                                           int lines) {
    auto label = std::make_shared<ui::Label>();
    label->setText(text);
    label->setFont(font);
    label->setTextColor(color);
    label->setNumberOfLines(lines);
    return label;
}
