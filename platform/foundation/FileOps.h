#pragma once

#include "platform/foundation/ReadResult.h"
#include "platform/foundation/WriteResult.h"

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>

namespace foundation {

// The file-system calls behind reading a settings file and replacing it crash-safely; tests
// override them to inject faults or to interleave two writers. Each call behaves as the POSIX
// call of the same name: -1 and errno on failure.
class FileOps {
public:
    // The longest file read or written whole: settings are kilobytes.
    static constexpr std::size_t kMaxFileBytes = 16 << 20;

    virtual ~FileOps() = default;

    virtual int open(const char* path, int flags, mode_t mode);
    virtual ssize_t read(int fd, void* data, std::size_t size);
    virtual ssize_t write(int fd, const void* data, std::size_t size);
    virtual int fstat(int fd, struct stat* status);
    virtual int flock(int fd, int operation);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const char* from, const char* to);
    virtual int unlink(const char* path);

    // The whole file at `path` (a link is followed). Only a regular file is read: opening a
    // FIFO or a device neither blocks nor reads from it. A file longer than kMaxFileBytes fails
    // with EFBIG, unread.
    ReadResult readFile(const std::filesystem::path& path);

    // Replaces the file at `path` with `data` (mode `mode`) through a temporary file of its
    // own in the same folder, so that a crash at any moment leaves either the old file or the
    // new one. Writers of one folder take turns through a lock on the folder, and the
    // temporary files that interrupted writers left there are removed. On failure before the
    // rename the old file is untouched and the temporary file removed. A write beyond the
    // process's file-size limit, or of more than kMaxFileBytes, fails with EFBIG instead of
    // ending the process.
    WriteResult replaceFile(const std::filesystem::path& path, std::string_view data, mode_t mode);

private:
    WriteResult writeAndRename(const std::filesystem::path& path, std::string_view data,
                               mode_t mode);
    void removeLeftovers(const std::filesystem::path& path);
};

} // namespace foundation
