/*
 * Keeps the vertical layout of a table as prefix sums, per section: its top relative to top_, its
 * header and footer heights, and the running end of each row within its rows area. It is built in
 * order, with beginSection, then appendRow for each row, then endSection; the last two need a
 * section begun. A height change shifts the later row ends of its section and the tops of later
 * sections, so the lookups stay binary searches over sections and rows. Absolute positions add
 * top_, and the searches subtract it first.
 */
#include "platform/ui/scroll/TableViewGeometry.h"

#include <algorithm>

namespace ui {

void TableViewGeometry::clear() {
    sections_.clear();
}

void TableViewGeometry::beginSection(double headerHeight) {
    Section section;
    // Each section starts where the one before ends; the first at 0.
    section.top = sections_.empty() ? 0 : sections_.back().top + sections_.back().height();
    section.header = headerHeight;
    sections_.push_back(std::move(section));
}

void TableViewGeometry::appendRow(double height) {
    Section& section = sections_.back();
    // Three rows of 44 give ends 44, 88, 132.
    section.rowEnds.push_back(section.rowsHeight() + height);
}

void TableViewGeometry::endSection(double footerHeight) {
    sections_.back().footer = footerHeight;
}

void TableViewGeometry::setRowHeight(IndexPath indexPath, double height) {
    // With ends 44, 88, 132, setting row 1 to 60 gives 44, 104, 148, and later sections move down
    // by 16.
    double delta = height - rowHeight(indexPath);
    auto& ends = sections_[indexPath.section].rowEnds;
    for (auto it = ends.begin() + indexPath.row; it != ends.end(); ++it) {
        *it += delta;
    }
    moveSectionsAfter(indexPath.section, delta);
}

void TableViewGeometry::setHeaderHeight(int section, double height) {
    // The section's row ends need no change: rowTop adds the header to them.
    double delta = height - sections_[section].header;
    sections_[section].header = height;
    moveSectionsAfter(section, delta);
}

void TableViewGeometry::moveSectionsAfter(int section, double delta) {
    // Only the sections after this one move; its own top stays.
    for (auto it = sections_.begin() + section + 1; it != sections_.end(); ++it) {
        it->top += delta;
    }
}

double TableViewGeometry::bottom() const {
    return sections_.empty() ? top_ : sectionBottom(numberOfSections() - 1);
}

int TableViewGeometry::numberOfRows(int section) const {
    // Any section number is accepted here, so contains and rowAfter give no row for one out of
    // range.
    if (section < 0 || section >= numberOfSections()) {
        return 0;
    }
    return static_cast<int>(sections_[section].rowEnds.size());
}

bool TableViewGeometry::contains(IndexPath indexPath) const {
    return indexPath.row >= 0 && indexPath.row < numberOfRows(indexPath.section);
}

double TableViewGeometry::sectionTop(int section) const {
    return top_ + sections_[section].top;
}

double TableViewGeometry::sectionBottom(int section) const {
    const Section& s = sections_[section];
    return top_ + s.top + s.height();
}

double TableViewGeometry::rowTop(IndexPath indexPath) const {
    const Section& s = sections_[indexPath.section];
    double start = indexPath.row == 0 ? 0 : s.rowEnds[indexPath.row - 1];
    return top_ + s.top + s.header + start;
}

double TableViewGeometry::rowHeight(IndexPath indexPath) const {
    const Section& s = sections_[indexPath.section];
    double start = indexPath.row == 0 ? 0 : s.rowEnds[indexPath.row - 1];
    return s.rowEnds[indexPath.row] - start;
}

int TableViewGeometry::firstSectionEndingBelow(double y, int from) const {
    // Tops only grow, so this is a binary search; y is relative to top_, and the result is
    // numberOfSections when every section ends at or above y.
    auto it = std::partition_point(sections_.begin() + from, sections_.end(),
                                   [y](const Section& s) { return s.top + s.height() <= y; });
    return static_cast<int>(it - sections_.begin());
}

std::optional<IndexPath> TableViewGeometry::firstRowEndingBelow(double y) const {
    y -= top_;
    for (int s = firstSectionEndingBelow(y, 0); s < numberOfSections(); ++s) {
        const Section& section = sections_[s];
        double local = y - section.top - section.header;
        // A row's end belongs to the next row: with ends 44, 88 a local y of 44 gives row 1. A y
        // in the footer or a section with no rows finds none, and the next section is tried.
        auto it = std::upper_bound(section.rowEnds.begin(), section.rowEnds.end(), local);
        if (it != section.rowEnds.end()) {
            return IndexPath{s, static_cast<int>(it - section.rowEnds.begin())};
        }
    }
    return std::nullopt;
}

std::optional<IndexPath> TableViewGeometry::rowAfter(IndexPath indexPath) const {
    if (indexPath.row + 1 < numberOfRows(indexPath.section)) {
        return IndexPath{indexPath.section, indexPath.row + 1};
    }
    // Empty sections are skipped to reach the next row.
    for (int s = indexPath.section + 1; s < numberOfSections(); ++s) {
        if (!sections_[s].rowEnds.empty()) {
            return IndexPath{s, 0};
        }
    }
    return std::nullopt;
}

std::pair<int, int> TableViewGeometry::sectionsBetween(double y0, double y1) const {
    int first = firstSectionEndingBelow(y0 - top_, 0);
    // The half-open range of sections overlapping y0 to y1: from the first ending below y0 up to
    // the first starting at or below y1.
    auto it = std::partition_point(sections_.begin() + first, sections_.end(),
                                   [&](const Section& s) { return s.top < y1 - top_; });
    return {first, static_cast<int>(it - sections_.begin())};
}

} // namespace ui
