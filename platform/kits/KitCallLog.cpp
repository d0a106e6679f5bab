/*
 * Keeps the process-wide list of kit calls in one static instance, appended in order and emptied
 * by clear.
 */
#include "platform/kits/KitCallLog.h"

namespace kits {

KitCallLog& KitCallLog::shared() {
    static KitCallLog log;
    return log;
}

void KitCallLog::record(std::string line) {
    calls_.push_back(std::move(line));
}

void KitCallLog::clear() {
    calls_.clear();
}

} // namespace kits
