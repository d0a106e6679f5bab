#pragma once

#include <string>

class QImage;

namespace testsupport {

// Writes the image as `fileName` in QRV_SNAPSHOT_DIR when that is set, making the folder and its
// parents first; a write that fails fails the test.
void writeSnapshot(const QImage& image, const std::string& fileName);

} // namespace testsupport
