#pragma once

#include "platform/web/CulledElement.h"

namespace web {

// A link (<a>) of a page: drawn, it gives its boxes, if it has an address, to the recording it
// is drawn into, so that a tap on it is found there.
class WebAnchor final : public Culled<litehtml::el_anchor> {
public:
    using Culled::Culled;

    void draw(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip) override;
};

} // namespace web
