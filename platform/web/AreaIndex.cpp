/*
 * Indexes boxes so that those meeting an area are found without going through all of them. add()
 * numbers each box by its place in boxes_ and files a non-empty one under its height class,
 * raising that class's tallest; sort() orders each class by top and must run after the last add(),
 * as meeting() binary-searches those tops. find() and count() both go through meeting(), one
 * gathering numbers, the other stopping at a limit.
 */
#include "platform/web/AreaIndex.h"

#include <algorithm>
#include <cmath>

namespace web {

namespace {

// Boxes up to this high are in the first class; each next class holds boxes twice as high.
constexpr double kBand = 256;

int heightClass(double height) {
    // A height of 300 gives 300/256 ≈ 1.17, ilogb 0, class 1; 600 gives ≈ 2.34, ilogb 1, class 2;
    // 256 and below are class 0.
    return height <= kBand ? 0 : std::ilogb(height / kBand) + 1;
}

} // namespace

void AreaIndex::add(foundation::Rect box) {
    // Taken before the push, so the number is the box's index in boxes_, and an empty box uses up
    // a number though it is never indexed.
    const auto number = static_cast<std::uint32_t>(boxes_.size());
    boxes_.push_back(box);
    if (box.isEmpty()) {
        return;
    }
    Heights& heights = heights_[heightClass(box.height())];
    heights.tallest = std::max(heights.tallest, box.height());
    heights.entries.push_back({box.minY(), number});
}

void AreaIndex::sort() {
    boxes_.shrink_to_fit();
    for (auto& [_, heights] : heights_) {
        std::stable_sort(heights.entries.begin(), heights.entries.end(),
                         [](const Entry& a, const Entry& b) { return a.top < b.top; });
        heights.entries.shrink_to_fit();
    }
}

template <typename Found> void AreaIndex::meeting(foundation::Rect area, Found found) const {
    if (area.isEmpty()) {
        return;
    }
    for (const auto& [_, heights] : heights_) {
        // Only a box whose top is at most its class's height above the area can reach it.
        auto entry = std::lower_bound(heights.entries.begin(), heights.entries.end(),
                                      area.minY() - heights.tallest,
                                      [](const Entry& e, double top) { return e.top < top; });
        // With an area from 1000 to 1200 and a tallest of 300, tops from 700 up to below 1200 are
        // tested.
        for (; entry != heights.entries.end() && entry->top < area.maxY(); ++entry) {
            if (boxes_[entry->number].intersects(area) && !found(entry->number)) {
                return;
            }
        }
    }
}

std::vector<std::uint32_t> AreaIndex::find(foundation::Rect area) const {
    std::vector<std::uint32_t> found;
    meeting(area, [&](std::uint32_t number) {
        found.push_back(number);
        return true;
    });
    std::sort(found.begin(), found.end());
    return found;
}

std::size_t AreaIndex::count(foundation::Rect area, std::size_t most) const {
    std::size_t counted = 0;
    if (most > 0) {
        // With most at 0 nothing is scanned; otherwise the scan stops once counted reaches most.
        meeting(area, [&](std::uint32_t) { return ++counted < most; });
    }
    return counted;
}

} // namespace web
