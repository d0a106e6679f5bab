#pragma once

#include <litehtml/litehtml.h>

namespace web {

// Bounds the distinct z-index values a made document is drawn in: litehtml walks the children of a
// stacking context once for each value its positioned elements have. Past kMaxLevels values above
// 0, they are folded into kMaxLevels levels in their order, and so are those below 0.
class StackingLevels {
public:
    // Distinct values of one sign.
    static constexpr int kMaxLevels = 16;

    static void bound(const litehtml::element::ptr& root);
};

} // namespace web
