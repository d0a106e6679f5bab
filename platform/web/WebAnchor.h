#pragma once

#include "platform/web/CulledElement.h"

namespace web {

// A link (<a>) of a page: drawn, it gives its boxes, if it has an address, to the recording it
// is drawn into, so that a tap on it is found there. It finds its boxes once a layout: an inline
// one's come from every line of what is in it.
class WebAnchor final : public Culled<litehtml::el_anchor> {
public:
    using Culled::Culled;

    void draw(litehtml::uint_ptr hdc, int x, int y, const litehtml::position* clip) override;

private:
    litehtml::position::vector boxes_;
    // The layout boxes_ were found for; none yet.
    std::uint64_t boxesAt_ = 0;
};

} // namespace web
