/*
 * Reports access granted and then the fixed position, both within each start call.
 */
#include "platform/kits/FixedPositionProvider.h"

namespace kits {

void FixedPositionProvider::start(double, double, Events events) {
    events.permission(Permission::Granted);
    events.location(position_);
}

} // namespace kits
