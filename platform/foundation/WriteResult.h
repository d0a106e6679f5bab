#pragma once

namespace foundation {

// The outcome of writing a file: success, or the step that failed and its errno.
struct [[nodiscard]] WriteResult {
    // Lock: opening or locking the folder. Refused: the file in place could not be read and
    // is not replaced.
    enum class Step {
        None,
        CreateFolder,
        Open,
        Write,
        Sync,
        Close,
        Rename,
        SyncFolder,
        Lock,
        Refused
    };

    Step failedStep = Step::None;
    int error = 0;

    bool ok() const { return failedStep == Step::None; }
};

} // namespace foundation
