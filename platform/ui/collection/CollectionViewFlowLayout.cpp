/*
 * Computes the flow layout's geometry. prepare stores the counts, bounds size and content insets,
 * works out how many items fit on a line, and records each section's start, extent and line count
 * along the scrolling axis. Frames and rect queries are then worked out from those sections by
 * arithmetic. Every property setter clears prepared_, so isPreparedFor fails and the collection
 * prepares again. Positions are worked in "along" a line and "across" the lines, and orient turns
 * them into x and y for the direction.
 */
#include "platform/ui/collection/CollectionViewFlowLayout.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Lets a line hold exactly as many items as its length allows despite rounding.
constexpr double kFitTolerance = 1e-9;

} // namespace

void CollectionViewFlowLayout::setScrollDirection(CollectionViewScrollDirection direction) {
    direction_ = direction;
    // The sections are stale until the next prepare, and isPreparedFor reports it.
    prepared_ = false;
}

void CollectionViewFlowLayout::setItemSize(Size size) {
    itemSize_ = size;
    prepared_ = false;
}

void CollectionViewFlowLayout::setMinimumLineSpacing(double spacing) {
    lineSpacing_ = spacing;
    prepared_ = false;
}

void CollectionViewFlowLayout::setMinimumInteritemSpacing(double spacing) {
    interitemSpacing_ = spacing;
    prepared_ = false;
}

void CollectionViewFlowLayout::setSectionInset(EdgeInsets inset) {
    sectionInset_ = inset;
    prepared_ = false;
}

bool CollectionViewFlowLayout::isPreparedFor(Size boundsSize, EdgeInsets contentInset) const {
    return prepared_ && boundsSize_ == boundsSize && contentInset_ == contentInset;
}

double CollectionViewFlowLayout::itemAlong() const {
    // Vertical scrolling stacks rows, so a line runs along the width.
    return direction_ == CollectionViewScrollDirection::Vertical ? itemSize_.width
                                                                 : itemSize_.height;
}

double CollectionViewFlowLayout::itemAcross() const {
    return direction_ == CollectionViewScrollDirection::Vertical ? itemSize_.height
                                                                 : itemSize_.width;
}

double CollectionViewFlowLayout::insetAlongStart() const {
    return direction_ == CollectionViewScrollDirection::Vertical ? sectionInset_.left
                                                                 : sectionInset_.top;
}

double CollectionViewFlowLayout::lineLength() const {
    if (direction_ == CollectionViewScrollDirection::Vertical) {
        // Insets wider than the bounds make this negative; perLine is still at least 1.
        return boundsSize_.width - contentInset_.left - contentInset_.right - sectionInset_.left -
               sectionInset_.right;
    }
    return boundsSize_.height - contentInset_.top - contentInset_.bottom - sectionInset_.top -
           sectionInset_.bottom;
}

void CollectionViewFlowLayout::prepare(std::vector<int> counts, Size boundsSize,
                                       EdgeInsets contentInset) {
    counts_ = std::move(counts);
    boundsSize_ = boundsSize;
    contentInset_ = contentInset;
    prepared_ = true;
    bool vertical = direction_ == CollectionViewScrollDirection::Vertical;
    double insetsAcross = vertical ? sectionInset_.top + sectionInset_.bottom
                                   : sectionInset_.left + sectionInset_.right;
    // Example: a line of 320, items 50 wide and spacing 10 give (320 + 10) / 60 = 5.5, so 5 per
    // line. The added spacing allows for a line having one gap fewer than items, and at least one
    // item is placed even when none fits.
    int perLine =
        std::max(1, static_cast<int>(std::floor((lineLength() + interitemSpacing_ + kFitTolerance) /
                                                (itemAlong() + interitemSpacing_))));
    sections_.clear();
    sections_.reserve(counts_.size());
    double start = 0;
    for (int& count : counts_) {
        // Negative counts are stored as zero, so counts() and numberOfItems never report them.
        count = std::max(0, count);
        Section section;
        section.start = start;
        section.perLine = perLine;
        // Rounds up: 7 items at 5 per line take 2 lines, and 0 items take none, so the section
        // keeps only its insets.
        section.lines = (count + perLine - 1) / perLine;
        // Example: 2 lines of 50-high items with a line spacing of 10 give the insets plus 110.
        section.extent = insetsAcross + section.lines * itemAcross() +
                         std::max(0, section.lines - 1) * lineSpacing_;
        sections_.push_back(section);
        start += section.extent;
    }
}

int CollectionViewFlowLayout::numberOfItems(int section) const {
    return section >= 0 && section < static_cast<int>(counts_.size()) ? counts_[section] : 0;
}

bool CollectionViewFlowLayout::contains(IndexPath indexPath) const {
    return indexPath.row >= 0 && indexPath.row < numberOfItems(indexPath.section);
}

foundation::Size CollectionViewFlowLayout::contentSize() const {
    // The sum of all section extents along the scrolling axis; the other axis is the bounds less
    // the content insets, never negative.
    double across = sections_.empty() ? 0 : sections_.back().start + sections_.back().extent;
    if (direction_ == CollectionViewScrollDirection::Vertical) {
        return {std::max(0.0, boundsSize_.width - contentInset_.left - contentInset_.right),
                across};
    }
    return {across, std::max(0.0, boundsSize_.height - contentInset_.top - contentInset_.bottom)};
}

double CollectionViewFlowLayout::lineTop(const Section& section, int line) const {
    double insetAcross = direction_ == CollectionViewScrollDirection::Vertical ? sectionInset_.top
                                                                               : sectionInset_.left;
    return section.start + insetAcross + line * (itemAcross() + lineSpacing_);
}

foundation::Rect CollectionViewFlowLayout::orient(double along, double across, double alongSize,
                                                  double acrossSize) const {
    if (direction_ == CollectionViewScrollDirection::Vertical) {
        return {along, across, alongSize, acrossSize};
    }
    return {across, along, acrossSize, alongSize};
}

foundation::Rect CollectionViewFlowLayout::frameForItem(IndexPath indexPath) const {
    // There is no bounds check, so callers must pass only index paths that contains accepts.
    const Section& section = sections_[indexPath.section];
    int line = indexPath.row / section.perLine;
    int position = indexPath.row % section.perLine;
    double length = lineLength();
    double along = insetAlongStart();
    if (section.perLine == 1) {
        // A lone item is centred, or kept at the start inset when it is wider than the line.
        along += std::max(0.0, (length - itemAlong()) / 2);
    } else {
        // Spreads the leftover evenly: a length of 320 with 5 items of 50 leaves 17.5 between
        // them. The items then start at 0, 67.5, 135, 202.5 and 270, and the last ends at 320; a
        // short last line uses the same slots.
        double spacing = (length - section.perLine * itemAlong()) / (section.perLine - 1);
        along += position * (itemAlong() + spacing);
    }
    return orient(along, lineTop(section, line), itemAlong(), itemAcross());
}

std::vector<IndexPath> CollectionViewFlowLayout::indexPathsForItemsInRect(Rect rect) const {
    std::vector<IndexPath> paths;
    bool vertical = direction_ == CollectionViewScrollDirection::Vertical;
    double from = vertical ? rect.minY() : rect.minX();
    double to = vertical ? rect.maxY() : rect.maxX();
    // Finds the first section that ends after the rect's leading edge; the sections are in order
    // and back to back, so a binary search works.
    auto first =
        std::upper_bound(sections_.begin(), sections_.end(), from,
                         [](double y, const Section& s) { return y < s.start + s.extent; });
    double pitch = itemAcross() + lineSpacing_;
    for (auto it = first; it != sections_.end() && it->start < to; ++it) {
        int s = static_cast<int>(it - sections_.begin());
        // Jumps to the line at the rect's leading edge by division instead of walking the earlier
        // lines; the pitch check avoids dividing by zero.
        int line = pitch > 0 ? std::max(0, static_cast<int>((from - lineTop(*it, 0)) / pitch)) : 0;
        for (; line < it->lines && lineTop(*it, line) < to; ++line) {
            int end = std::min(counts_[s], (line + 1) * it->perLine);
            for (int item = line * it->perLine; item < end; ++item) {
                // The line scan is coarse, so this exact test drops items that lie beside the rect
                // or that it misses.
                if (frameForItem({s, item}).intersects(rect)) {
                    paths.push_back({s, item});
                }
            }
        }
    }
    return paths;
}

} // namespace ui
