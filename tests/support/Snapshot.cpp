/*
 * Saves a rendered image as a PNG for a person to look at, only on runs that set QRV_SNAPSHOT_DIR
 * to a non-empty value.
 */
#include "tests/support/Snapshot.h"

#include "platform/render/PngWriter.h"

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <system_error>

namespace testsupport {

void writeSnapshot(const QImage& image, const std::string& fileName) {
    const char* dir = std::getenv("QRV_SNAPSHOT_DIR");
    if (!dir || !*dir) {
        return;
    }
    std::error_code error;
    // The error_code form reports a failure instead of throwing.
    std::filesystem::create_directories(dir, error);
    EXPECT_FALSE(error) << "cannot make " << dir << ": " << error.message();
    EXPECT_TRUE(render::writePng(image, (std::filesystem::path(dir) / fileName).string()))
        << "cannot write " << fileName << " in " << dir;
}

} // namespace testsupport
