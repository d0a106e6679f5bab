#pragma once

#include "platform/ui/scroll/IndexPath.h"

#include <optional>
#include <utility>
#include <vector>

namespace ui {

// Where a table's sections and rows lie, top to bottom in content coordinates: each section's
// header, its rows and its footer, the first section at top().
//
// Row ends are kept as prefix sums per section, so finding the row at a height is two binary
// searches and walking the rows on screen costs nothing per row off screen.
class TableViewGeometry {
public:
    // Forgets every section.
    void clear();
    // Sections follow one another; rows are appended to the last section begun.
    void beginSection(double headerHeight);
    void appendRow(double height);
    void endSection(double footerHeight);

    // Change one height after the fact; what follows moves along, at a cost of the rows after
    // it in its section and the sections after.
    void setRowHeight(IndexPath indexPath, double height);
    void setHeaderHeight(int section, double height);

    // Moves every section, in constant time.
    void setTop(double top) { top_ = top; }
    double top() const { return top_; }
    // The bottom of the last footer; top() without sections.
    double bottom() const;

    int numberOfSections() const { return static_cast<int>(sections_.size()); }
    int numberOfRows(int section) const;
    bool contains(IndexPath indexPath) const;

    double sectionTop(int section) const;
    double sectionBottom(int section) const;
    double headerHeight(int section) const { return sections_[section].header; }
    double footerHeight(int section) const { return sections_[section].footer; }
    // Top and height of a row the geometry contains.
    double rowTop(IndexPath indexPath) const;
    double rowHeight(IndexPath indexPath) const;

    // The first row that ends below y, in order; none when every row ends at or above it.
    std::optional<IndexPath> firstRowEndingBelow(double y) const;
    // The row after indexPath in order, across sections; none after the last.
    std::optional<IndexPath> rowAfter(IndexPath indexPath) const;
    // The sections overlapping [y0, y1), as a half-open range of indexes.
    std::pair<int, int> sectionsBetween(double y0, double y1) const;

private:
    struct Section {
        // From top().
        double top = 0;
        double header = 0;
        double footer = 0;
        // Ends of the rows, from the end of the header.
        std::vector<double> rowEnds;

        double rowsHeight() const { return rowEnds.empty() ? 0 : rowEnds.back(); }
        double height() const { return header + rowsHeight() + footer; }
    };

    void moveSectionsAfter(int section, double delta);
    // The first section from index that ends below y (relative to top()).
    int firstSectionEndingBelow(double y, int from) const;

    double top_ = 0;
    std::vector<Section> sections_;
};

} // namespace ui
