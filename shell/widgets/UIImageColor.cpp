/*
 * Builds images from a colour, or from another image, through the platform Image calls.
 */
#include "shell/widgets/UIImageColor.h"

#include <cmath>

std::shared_ptr<ui::Image> UIImageColor::imageWithColor(foundation::Color color) {
    return ui::Image::withColor(color, {1, 1});
}

std::shared_ptr<ui::Image> UIImageColor::scaleToSize(const std::shared_ptr<ui::Image>& image,
                                                     foundation::Size size) {
    // Sizes are rounded first, so a width of 0.4 gives 0 and null, while 0.5 gives 1. This check
    // comes before the null-image check.
    if (std::lround(size.width) <= 0 || std::lround(size.height) <= 0) {
        return nullptr;
    }
    if (!image) {
        return ui::Image::withColor(foundation::Color::clear(), size);
    }
    return image->scaledToSize(size);
}
