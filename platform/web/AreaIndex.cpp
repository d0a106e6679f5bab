#include "platform/web/AreaIndex.h"

#include <algorithm>
#include <cmath>

namespace web {

std::pair<std::size_t, std::size_t> AreaIndex::bandsOf(double top, double bottom) {
    auto band = [](double y) {
        return static_cast<std::size_t>(std::max(0.0, std::floor(y / kBand)));
    };
    return {band(top), band(bottom) + 1};
}

void AreaIndex::add(foundation::Rect box) {
    const auto number = static_cast<std::uint32_t>(boxes_.size());
    boxes_.push_back(box);
    if (box.isEmpty()) {
        return;
    }
    const auto [first, end] = bandsOf(box.minY(), box.maxY());
    if (bands_.size() < end) {
        bands_.resize(end);
    }
    for (std::size_t band = first; band < end; ++band) {
        bands_[band].push_back(number);
    }
}

void AreaIndex::shrinkToFit() {
    boxes_.shrink_to_fit();
    for (auto& band : bands_) {
        band.shrink_to_fit();
    }
    bands_.shrink_to_fit();
}

std::vector<std::uint32_t> AreaIndex::find(foundation::Rect area) const {
    std::vector<std::uint32_t> found;
    if (area.isEmpty()) {
        return found;
    }
    auto [first, end] = bandsOf(area.minY(), area.maxY());
    end = std::min(end, bands_.size());
    for (std::size_t band = first; band < end; ++band) {
        for (std::uint32_t number : bands_[band]) {
            if (boxes_[number].intersects(area)) {
                found.push_back(number);
            }
        }
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

} // namespace web
