#pragma once

#include "platform/foundation/Geometry.h"

#include <cstdint>
#include <vector>

namespace web {

// Boxes on a page, numbered in the order added, found by the area they meet: each is listed in
// the bands of the page's height it crosses.
class AreaIndex {
public:
    // The height of a band, in points.
    static constexpr double kBand = 256;

    // Adds a box; its number is the count of boxes before it.
    void add(foundation::Rect box);
    // The numbers of the boxes that meet `area`, in the order added.
    std::vector<std::uint32_t> find(foundation::Rect area) const;
    // Keeps no room to grow.
    void shrinkToFit();

private:
    // The bands from the one holding `top` to the one holding `bottom`, without their end.
    static std::pair<std::size_t, std::size_t> bandsOf(double top, double bottom);

    std::vector<foundation::Rect> boxes_;
    std::vector<std::vector<std::uint32_t>> bands_;
};

} // namespace web
