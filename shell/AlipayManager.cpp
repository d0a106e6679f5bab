/*
 * Creates the shared manager on its first call as a function-local static and returns the same one
 * afterwards.
 */
#include "shell/AlipayManager.h"

std::shared_ptr<AlipayManager> AlipayManager::sharedManager() {
    static const auto manager = std::make_shared<AlipayManager>();
    return manager;
}
