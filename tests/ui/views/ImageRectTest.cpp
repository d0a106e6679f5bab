/*
 * Checks ui::imageRect, which places an image of a given size in a view's bounds for each content
 * mode, against expected rectangles in a 40 x 20 view; some spill past the bounds, and one image
 * is empty.
 */
#include "platform/ui/views/ImageRect.h"

#include <gtest/gtest.h>

namespace {

TEST(ImageRectTest, PlacesTheImageForEachContentMode) {
    struct Case {
        ui::ContentMode mode;
        foundation::Size image;
        foundation::Rect expected;
    };
    // A 40 x 20 view.
    const Case cases[] = {
        {ui::ContentMode::ScaleToFill, {10, 10}, {0, 0, 40, 20}},
        {ui::ContentMode::ScaleAspectFit, {10, 10}, {10, 0, 20, 20}},
        {ui::ContentMode::ScaleAspectFit, {80, 20}, {0, 5, 40, 10}},
        {ui::ContentMode::ScaleAspectFill, {10, 10}, {0, -10, 40, 40}},
        {ui::ContentMode::ScaleAspectFill, {80, 20}, {-20, 0, 80, 20}},
        {ui::ContentMode::Center, {10, 4}, {15, 8, 10, 4}},
        {ui::ContentMode::Center, {60, 30}, {-10, -5, 60, 30}},
        {ui::ContentMode::Top, {10, 4}, {15, 0, 10, 4}},
        {ui::ContentMode::Left, {10, 4}, {0, 8, 10, 4}},
        {ui::ContentMode::ScaleAspectFit, {0, 0}, {0, 0, 40, 20}},
    };
    // Aspect fit of 80 x 20 scales by the smaller ratio, min(40/80, 20/20) = 0.5, to 40 x 10 and
    // centres it at y = (20 - 10) / 2 = 5; aspect fill takes the larger ratio, so 10 x 10 becomes
    // 40 x 40 at y = -10.
    for (const auto& c : cases) {
        EXPECT_EQ(ui::imageRect(c.mode, c.image, {40, 20}), c.expected)
            << static_cast<int>(c.mode) << " " << c.image.width << "x" << c.image.height;
    }
}

} // namespace
