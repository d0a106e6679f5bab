#pragma once

#include "platform/foundation/Geometry.h"

#include <cstdint>
#include <map>
#include <vector>

namespace web {

// Boxes on a page, numbered in the order added, found by the area they meet. Each box is kept
// once, among boxes of about its height sorted by their tops, so that the index costs memory by
// the number of boxes whatever their size or place.
class AreaIndex {
public:
    // Adds a box; its number is the count of boxes before it. It is found once sort() ran.
    void add(foundation::Rect box);
    // Makes the boxes added so far found, and keeps no room to grow.
    void sort();
    // The numbers of the boxes that meet `area`, in the order added.
    std::vector<std::uint32_t> find(foundation::Rect area) const;
    // How many boxes meet `area`, counted up to `most`.
    std::size_t count(foundation::Rect area, std::size_t most) const;

private:
    // Boxes of a height class: each at most `tallest` high.
    struct Entry {
        double top;
        std::uint32_t number;
    };
    struct Heights {
        double tallest = 0;
        std::vector<Entry> entries;
    };

    // Tells `found` the number of each box that meets `area` until it answers false.
    template <typename Found> void meeting(foundation::Rect area, Found found) const;

    std::vector<foundation::Rect> boxes_;
    // By the power of two the height is within, in bands of kBand.
    std::map<int, Heights> heights_;
};

} // namespace web
