#pragma once

#include "platform/foundation/Color.h"
#include "platform/foundation/Geometry.h"
#include "platform/ui/scroll/IndexPath.h"
#include "platform/ui/scroll/ItemView.h"
#include "platform/ui/scroll/ReusePool.h"
#include "platform/ui/scroll/TableViewGeometry.h"
#include "platform/ui/views/View.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class TableViewCell;
class TableViewHeaderFooterView;
class TableViewDataSource;
class TableViewDelegate;

extern template class ItemView<TableViewCell>;

enum class TableViewStyle { Plain, Grouped };
enum class TableViewCellSeparatorStyle { None, SingleLine };
// Where scrollToRowAtIndexPath puts the row: None moves the least that shows it whole.
enum class TableViewScrollPosition { None, Top, Middle, Bottom };
// How reloaded rows change; they change at once whatever is asked.
enum class TableViewRowAnimation { None, Automatic, Fade };

// A vertical list of rows in sections, asked of its data source, under an optional table header
// and over an optional table footer.
//
// Only the rows on screen have cells, and their section headers and footers views: as the table
// scrolls, cells of rows that leave go to a pool under their reuse identifier, and the data source
// takes them back out with dequeueReusableCellWithIdentifier for rows that come. A pool keeps no
// more cells than are on screen; the rest leave the table. Header and footer views made by
// dequeueReusableHeaderFooterViewWithIdentifier go to pools of their own the same way, and the
// delegate is asked again for each section that comes on screen. Row positions are prefix sums, so
// a scroll step costs the rows on screen plus a binary search, whatever the number of rows.
//
// A row or section header whose height is automaticDimension sizes itself: it takes the
// estimated height until its cell or its TableViewHeaderFooterView comes on screen, whose content
// view is then laid out from its constraints at the table's width (a height no constraint settles
// is 0); a cell's text label, fitted with 11 points above and below, is the least height of its
// row. It is measured again after endUpdates or reloadRowsAtIndexPaths, for content that grew,
// in place: a text input editing inside it keeps editing.
//
// The data is read on the first layout and on reloadData: the counts, and every height once. In
// the plain style a section's header stays at the top of the table while its section is on
// screen, and its footer at the bottom; in the grouped style both scroll with the rows. A tap on
// a row (released on it without a drag) selects it and tells the delegate; the row stays
// selected until deselected or reloaded.
class TableView : public ItemView<TableViewCell> {
public:
    using HeaderFooterFactory = ReusePool<TableViewHeaderFooterView>::Factory;

    explicit TableView(TableViewStyle style = TableViewStyle::Plain);
    TableView(Rect frame, TableViewStyle style);
    ~TableView() override;
    std::string className() const override { return "TableView"; }

    TableViewStyle style() const { return style_; }
    std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::weak_ptr<TableViewDataSource>& dataSource);
    std::shared_ptr<TableViewDelegate> delegate() const { return tableDelegate_.lock(); }
    // Also the scroll view's delegate.
    void setDelegate(const std::weak_ptr<TableViewDelegate>& delegate);

    // A row or header height that sizes itself.
    static constexpr double automaticDimension = -1;

    // Heights used where the delegate gives none. Rows are 44 high; headers and footers 0 in the
    // plain style and 18 in the grouped style.
    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height);
    double sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(double height);
    double sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(double height);

    // What self-sizing rows and headers take until measured; 0 means 44 for rows, 18 for headers.
    double estimatedRowHeight() const { return estimatedRowHeight_; }
    void setEstimatedRowHeight(double height);
    double estimatedSectionHeaderHeight() const { return estimatedSectionHeaderHeight_; }
    void setEstimatedSectionHeaderHeight(double height);

    TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(TableViewCellSeparatorStyle style);
    Color separatorColor() const { return separatorColor_; }
    void setSeparatorColor(Color color);
    // Only the left and right insets count.
    EdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(EdgeInsets inset);

    // Above the first section and below the last, across the table's width at their own height.
    std::shared_ptr<View> tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(std::shared_ptr<View> view);
    std::shared_ptr<View> tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(std::shared_ptr<View> view);

    // A cell from the pool, else a new one from the registered factory; null when there is
    // neither.
    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);
    // As above; the cell is also sized to the row.
    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier,
                                                                     IndexPath indexPath);

    void registerHeaderFooterClass(const std::string& reuseIdentifier, HeaderFooterFactory factory);
    // A header or footer view from its pool (prepared for reuse), else a new one from the
    // registered factory; null when there is neither.
    std::shared_ptr<TableViewHeaderFooterView>
    dequeueReusableHeaderFooterViewWithIdentifier(const std::string& identifier);

    // Reads the data again and shows it; the selection is cleared.
    void reloadData();
    // Between the two, change what self-sizing rows and headers show; endUpdates measures them
    // again.
    void beginUpdates() {}
    void endUpdates();
    // Asks the data source again for the rows' cells, and measures those that size themselves.
    void reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths,
                                TableViewRowAnimation animation);
    int numberOfSections();
    int numberOfRowsInSection(int section);
    // The cell of a row on screen, or null.
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(IndexPath indexPath) const {
        return cellAt(indexPath);
    }
    std::vector<IndexPath> indexPathsForVisibleRows() const { return visibleIndexPaths(); }
    // The header or footer view of a section on screen, or null.
    std::shared_ptr<View> headerViewForSection(int section) const;
    std::shared_ptr<View> footerViewForSection(int section) const;
    // In content coordinates; empty for a row the table does not have.
    Rect rectForRowAtIndexPath(IndexPath indexPath);
    std::optional<IndexPath> indexPathForRowAtPoint(Point point);
    std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
    // The highlight goes at once.
    void deselectRowAtIndexPath(IndexPath indexPath, bool animated);
    // Scrolls, within the content, to show the row at the position.
    void scrollToRowAtIndexPath(IndexPath indexPath, TableViewScrollPosition position,
                                bool animated);

    void layoutSubviews() override;

protected:
    void contentOffsetDidChange() override;
    void didSelect(IndexPath indexPath) override;

private:
    // Reads the data source and the delegate's heights; every cell goes back to its pool.
    void load();
    void loadIfNeeded();
    void invalidateData();
    void updateContentSize();
    // Brings the cells, headers and footers on screen in line with the offset and the width.
    void tile();
    void tileRows(double top, double bottom);
    void tileSectionViews(double top, double bottom);
    // Shows the cell for the row, with the separator the table asks for.
    void placeRow(const std::shared_ptr<TableViewCell>& cell, IndexPath indexPath);
    // A header or footer view leaves the screen: to its pool, else out of the table.
    void recycleSectionView(const std::shared_ptr<View>& view);
    void removeSectionViews();
    void layoutTableViews();
    // Measures a row or header that sizes itself and is not measured yet, on screen in the view;
    // true when its height changed.
    bool sizeRow(IndexPath indexPath, TableViewCell& cell);
    bool sizeHeader(int section, View& view);
    // The height of the content view laid out from its constraints at the table's width.
    double fittingHeight(View& container, View& content, bool& measuring);
    void heightsChanged();

    TableViewStyle style_;
    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> tableDelegate_;
    double rowHeight_ = 44;
    double estimatedRowHeight_ = 0;
    double estimatedSectionHeaderHeight_ = 0;
    double sectionHeaderHeight_;
    double sectionFooterHeight_;
    TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
    Color separatorColor_ = Color::rgb(200, 199, 204);
    EdgeInsets separatorInset_{0, 15, 0, 0};
    std::shared_ptr<View> tableHeaderView_;
    std::shared_ptr<View> tableFooterView_;

    bool needsReload_ = true;
    TableViewGeometry geometry_;
    enum class Sizing : std::uint8_t { Fixed, Unmeasured, Measured };
    // By section and row; and by section for headers.
    std::vector<std::vector<Sizing>> rowSizing_;
    std::vector<Sizing> headerSizing_;
    std::map<int, std::shared_ptr<View>> headers_;
    std::map<int, std::shared_ptr<View>> footers_;
    ReusePool<TableViewHeaderFooterView> sectionViews_;
    bool tiling_ = false;
    bool retile_ = false;
};

} // namespace ui
