#include "platform/web/WebWorker.h"

#include "platform/ui/text/TextMeasurer.h"

namespace web {

foundation::WorkPool& WebWorker::shared() {
    // Qt's application (which the text measurer makes) must exist before another thread uses Qt.
    ui::TextMeasurer::shared();
    // Stopped by the program's end, never destroyed under a job.
    static auto* pool =
        new foundation::WorkPool({.threads = 1,
                                  .maxThreads = kMaxThreads,
                                  .stackBytes = kStackBytes,
                                  .order = foundation::WorkPool::Order::OldestFirst});
    return *pool;
}

} // namespace web
