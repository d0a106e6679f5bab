#pragma once

#include <QImage>
#include <string>

namespace render {

// Writes the image as a PNG file, favouring speed over size; false if it could not be written,
// and then no new file, nor part of one, is left and a file in its place stays as it was.
bool writePng(const QImage& image, const std::string& path);

} // namespace render
