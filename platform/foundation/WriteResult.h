#pragma once

namespace foundation {

// The outcome of writing a file: success, or the step that failed and its errno.
struct [[nodiscard]] WriteResult {
    enum class Step { None, CreateFolder, Open, Write, Sync, Close, Rename, SyncFolder };

    Step failedStep = Step::None;
    int error = 0;

    bool ok() const { return failedStep == Step::None; }
};

} // namespace foundation
