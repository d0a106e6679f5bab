#pragma once

#include "platform/foundation/WriteResult.h"

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <sys/types.h>

namespace foundation {

// The file-system calls behind a crash-safe file write; tests override them to inject faults.
// Each call behaves as the POSIX call of the same name: -1 and errno on failure.
class FileOps {
public:
    virtual ~FileOps() = default;

    virtual int open(const char* path, int flags, mode_t mode);
    virtual ssize_t write(int fd, const void* data, std::size_t size);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const char* from, const char* to);
    virtual int unlink(const char* path);

    // Replaces the file at `path` with `data` (mode `mode`) through a temporary file in the
    // same folder, so that a crash at any moment leaves either the old file or the new one.
    // On failure before the rename the old file is untouched and the temporary file removed.
    WriteResult replaceFile(const std::filesystem::path& path, std::string_view data, mode_t mode);
};

} // namespace foundation
