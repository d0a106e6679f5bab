#include "platform/foundation/FileOps.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace foundation {

int FileOps::open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}

ssize_t FileOps::write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}

int FileOps::fsync(int fd) {
    return ::fsync(fd);
}

int FileOps::close(int fd) {
    return ::close(fd);
}

int FileOps::rename(const char* from, const char* to) {
    return std::rename(from, to);
}

int FileOps::unlink(const char* path) {
    return ::unlink(path);
}

WriteResult FileOps::replaceFile(const std::filesystem::path& path, std::string_view data,
                                 mode_t mode) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    const std::string tmp = temporary.string();

    // A leftover from an interrupted write is replaced, never appended to.
    unlink(tmp.c_str());
    const int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0) {
        return {WriteResult::Step::Open, errno};
    }
    auto fail = [&](WriteResult::Step step, int error, bool closeFile) -> WriteResult {
        if (closeFile) {
            close(fd);
        }
        unlink(tmp.c_str());
        return {step, error};
    };

    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = write(fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return fail(WriteResult::Step::Write, n < 0 ? errno : EIO, true);
        }
        written += static_cast<std::size_t>(n);
    }
    if (fsync(fd) != 0) {
        return fail(WriteResult::Step::Sync, errno, true);
    }
    if (close(fd) != 0) {
        return fail(WriteResult::Step::Close, errno, false);
    }
    if (rename(tmp.c_str(), path.c_str()) != 0) {
        return fail(WriteResult::Step::Rename, errno, false);
    }

    // The new file is in place; make the rename itself durable.
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (dir < 0) {
        return {WriteResult::Step::SyncFolder, errno};
    }
    const int synced = fsync(dir);
    const int error = errno;
    close(dir);
    if (synced != 0) {
        return {WriteResult::Step::SyncFolder, error};
    }
    return {};
}

} // namespace foundation
