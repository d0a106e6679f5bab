#pragma once

#include <QImage>
#include <string>

namespace render {

// Writes the image as a PNG file, favouring speed over size; false if it could not be written.
bool writePng(const QImage& image, const std::string& path);

} // namespace render
