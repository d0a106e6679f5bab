#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/ui/scroll/IndexPath.h"

#include <vector>

namespace ui {

enum class CollectionViewScrollDirection { Vertical, Horizontal };

// Places a collection's items of one size in lines: rows that follow one another down the
// content when it scrolls vertically, columns that follow one another across it when it scrolls
// horizontally. Sections follow one another the same way, each inside its own insets.
//
// A line holds as many items as fit across the collection (its bounds less the content insets
// and the section's insets) with at least minimumInteritemSpacing between them, and lines are
// minimumLineSpacing apart. A full line is spread so that its first item touches the start inset
// and its last the end inset (a line of one is centred); a line that is not full is spaced alike
// from the start, so that its items stand in line with those of the full lines. Frames are in
// content coordinates and cost the same to find whatever the number of items.
class CollectionViewFlowLayout {
public:
    using Point = foundation::Point;
    using Rect = foundation::Rect;
    using Size = foundation::Size;
    using EdgeInsets = foundation::EdgeInsets;

    CollectionViewScrollDirection scrollDirection() const { return direction_; }
    void setScrollDirection(CollectionViewScrollDirection direction);
    Size itemSize() const { return itemSize_; }
    void setItemSize(Size size);
    // Between lines; 10 unless set.
    double minimumLineSpacing() const { return lineSpacing_; }
    void setMinimumLineSpacing(double spacing);
    // Between the items of a line; 10 unless set.
    double minimumInteritemSpacing() const { return interitemSpacing_; }
    void setMinimumInteritemSpacing(double spacing);
    // Around every section.
    EdgeInsets sectionInset() const { return sectionInset_; }
    void setSectionInset(EdgeInsets inset);

    // Lays out sections of these item counts in a collection of this bounds size and content
    // insets.
    void prepare(std::vector<int> counts, Size boundsSize, EdgeInsets contentInset);
    // False once a property above changed since, or for another size or insets.
    bool isPreparedFor(Size boundsSize, EdgeInsets contentInset) const;
    const std::vector<int>& counts() const { return counts_; }
    int numberOfItems(int section) const;
    bool contains(IndexPath indexPath) const;

    Size contentSize() const;
    // The frame of an item the layout contains.
    Rect frameForItem(IndexPath indexPath) const;
    // The items whose frames meet the rectangle, in order.
    std::vector<IndexPath> indexPathsForItemsInRect(Rect rect) const;

private:
    // A section along the scrolling axis ("across" the lines), with its lines' shape.
    struct Section {
        double start = 0;
        double extent = 0;
        int perLine = 1;
        int lines = 0;
    };

    // Item size, section insets and available length, along the lines and across them.
    double itemAlong() const;
    double itemAcross() const;
    double insetAlongStart() const;
    double lineLength() const;
    double lineTop(const Section& section, int line) const;
    Rect orient(double along, double across, double alongSize, double acrossSize) const;

    CollectionViewScrollDirection direction_ = CollectionViewScrollDirection::Vertical;
    Size itemSize_{50, 50};
    double lineSpacing_ = 10;
    double interitemSpacing_ = 10;
    EdgeInsets sectionInset_;
    bool prepared_ = false;

    std::vector<int> counts_;
    Size boundsSize_;
    EdgeInsets contentInset_;
    std::vector<Section> sections_;
};

} // namespace ui
