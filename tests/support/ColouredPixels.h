#pragma once

#include <QColor>
#include <QImage>
#include <algorithm>

namespace testsupport {

// How many pixels of an image have a strong colour: black or grey text on white has none.
inline int colouredPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            QColor c = image.pixelColor(x, y);
            count += std::max({c.red(), c.green(), c.blue()}) -
                         std::min({c.red(), c.green(), c.blue()}) >
                     80;
        }
    }
    return count;
}

} // namespace testsupport
