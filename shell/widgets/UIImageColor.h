#pragma once

#include "platform/ui/views/Image.h"

#include <memory>

// Images made from a colour or from another image, for button and image-view backgrounds.
class UIImageColor {
public:
    // A 1 x 1 point image at scale 1 filled with the colour; stretched by whoever shows it.
    static std::shared_ptr<ui::Image> imageWithColor(foundation::Color color);
    // The whole image drawn into a new image of the size in points at scale 1, the aspect ratio
    // not kept; a null image gives a transparent one. Null for a size without area.
    static std::shared_ptr<ui::Image> scaleToSize(const std::shared_ptr<ui::Image>& image,
                                                  foundation::Size size);
};
