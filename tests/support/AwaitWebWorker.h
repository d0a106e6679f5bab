#pragma once

#include "platform/foundation/RunLoop.h"
#include "platform/web/WebWorker.h"

namespace testsupport {

// Runs the main loop, in real time and for at most `seconds`, until every answer of the web
// worker is back and has run; false if one is still out. A fixture calls it before it resets the
// loop, which would drop an answer already posted and leave its work counted for good.
inline bool awaitWebWorker(double seconds = 20) {
    auto& loop = foundation::RunLoop::main();
    auto& worker = web::WebWorker::shared();
    return loop.runUntil([&worker] { return !worker.busy(); }, seconds);
}

} // namespace testsupport
