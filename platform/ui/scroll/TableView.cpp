/*
 * Lays out sections of rows on a scroll view and creates views only for what the visible range
 * covers. load turns data-source and delegate answers into a row geometry of section headers, rows
 * and footers below an optional table header view, and the content size follows that geometry.
 * Setters only mark the data stale and ask for layout; the next layoutSubviews, tile or query does
 * the load. tile runs on every offset change and every layout: it fetches cells for rows
 * overlapping the visible range, recycles the rest, and places section headers and footers, which
 * stick to the visible edges in the plain style. Self-sizing rows and headers start at an estimate
 * and are measured once by constraint layout when first shown, and a changed height makes tile run
 * another round.
 */
#include "platform/ui/scroll/TableView.h"

#include "platform/ui/layout/ConstraintMaker.h"
#include "platform/ui/layout/ViewLayout.h"
#include "platform/ui/scroll/TableViewCell.h"
#include "platform/ui/scroll/TableViewDataSource.h"
#include "platform/ui/scroll/TableViewDelegate.h"
#include "platform/ui/scroll/TableViewHeaderFooterView.h"

#include <algorithm>

namespace ui {

// Explicitly instantiates ItemView for table cells, so its member definitions are compiled in this
// file.
template class ItemView<TableViewCell>;

namespace {

// Default header and footer height of the grouped style; the plain style defaults to none.
constexpr double kGroupedSectionSpacing = 18;
const Color kGroupedBackground = Color::rgb(239, 239, 244);
// Starting height of a self-sizing row when no positive estimated row height was set.
constexpr double kEstimatedRowHeight = 44;
// Starting height of a self-sizing header when no positive estimated header height was set.
constexpr double kEstimatedHeaderHeight = 18;

} // namespace

TableView::TableView(TableViewStyle style) : TableView(Rect{}, style) {}

TableView::TableView(Rect frame, TableViewStyle style)
    : ItemView(frame), style_(style),
      sectionHeaderHeight_(style == TableViewStyle::Grouped ? kGroupedSectionSpacing : 0),
      sectionFooterHeight_(style == TableViewStyle::Grouped ? kGroupedSectionSpacing : 0) {
    setBackgroundColor(style == TableViewStyle::Grouped ? kGroupedBackground : Color::white());
    // So a short table still stretches when dragged vertically, even when all of its rows fit.
    setAlwaysBounceVertical(true);
}

TableView::~TableView() = default;

// Only marks the data stale; nothing is asked of the source until the next layout or query.
void TableView::setDataSource(const std::weak_ptr<TableViewDataSource>& dataSource) {
    dataSource_ = dataSource;
    invalidateData();
}

// Kept twice, typed for table callbacks and as the scroll view's delegate for scroll events; the
// delegate supplies heights and section views, so the data is reloaded.
void TableView::setDelegate(const std::weak_ptr<TableViewDelegate>& delegate) {
    tableDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
    invalidateData();
}

// Each height setter reloads, because load bakes these defaults into the geometry.
void TableView::setRowHeight(double height) {
    rowHeight_ = height;
    invalidateData();
}

void TableView::setEstimatedRowHeight(double height) {
    estimatedRowHeight_ = height;
    invalidateData();
}

void TableView::setEstimatedSectionHeaderHeight(double height) {
    estimatedSectionHeaderHeight_ = height;
    invalidateData();
}

void TableView::setSectionHeaderHeight(double height) {
    sectionHeaderHeight_ = height;
    invalidateData();
}

void TableView::setSectionFooterHeight(double height) {
    sectionFooterHeight_ = height;
    invalidateData();
}

// Defers the load: layoutSubviews or the next query runs it, so several setter calls cost one
// load.
void TableView::invalidateData() {
    needsReload_ = true;
    setNeedsLayout();
}

// Re-places every visible cell so the new separator shows at once; the color and inset setters
// reuse this path.
void TableView::setSeparatorStyle(TableViewCellSeparatorStyle style) {
    separatorStyle_ = style;
    for (auto& [indexPath, cell] : visible_) {
        placeRow(cell, indexPath);
    }
}

void TableView::setSeparatorColor(Color color) {
    separatorColor_ = color;
    setSeparatorStyle(separatorStyle_);
}

void TableView::setSeparatorInset(EdgeInsets inset) {
    separatorInset_ = inset;
    setSeparatorStyle(separatorStyle_);
}

// The sections start below this view's frame height, so visible rows are retiled unless a reload
// is pending, which tiles anyway.
void TableView::setTableHeaderView(std::shared_ptr<View> view) {
    if (tableHeaderView_) {
        tableHeaderView_->removeFromSuperview();
    }
    tableHeaderView_ = std::move(view);
    if (tableHeaderView_) {
        addSubview(tableHeaderView_);
    }
    layoutTableViews();
    updateContentSize();
    if (!needsReload_) {
        tile();
    }
}

// The footer sits below the last section and moves no rows, so only its frame and the content size
// change.
void TableView::setTableFooterView(std::shared_ptr<View> view) {
    if (tableFooterView_) {
        tableFooterView_->removeFromSuperview();
    }
    tableFooterView_ = std::move(view);
    if (tableFooterView_) {
        addSubview(tableFooterView_);
    }
    layoutTableViews();
    updateContentSize();
}

std::shared_ptr<TableViewCell>
TableView::dequeueReusableCellWithIdentifier(const std::string& identifier) {
    return dequeueCell(identifier);
}

std::shared_ptr<TableViewCell>
TableView::dequeueReusableCellWithIdentifier(const std::string& identifier, IndexPath indexPath) {
    // Gives the dequeued cell the table's width and the row's current height, so it is configured
    // at its size; an index path outside the geometry leaves the frame as it was.
    auto cell = dequeueReusableCellWithIdentifier(identifier);
    if (cell && geometry_.contains(indexPath)) {
        cell->setFrame({cell->frame().origin, {bounds().width(), geometry_.rowHeight(indexPath)}});
    }
    return cell;
}

void TableView::registerHeaderFooterClass(const std::string& reuseIdentifier,
                                          HeaderFooterFactory factory) {
    sectionViews_.registerFactory(reuseIdentifier, std::move(factory));
}

std::shared_ptr<TableViewHeaderFooterView>
TableView::dequeueReusableHeaderFooterViewWithIdentifier(const std::string& identifier) {
    // Only a view from the pool is prepared for reuse; otherwise whatever make gives for the
    // identifier is returned, null included.
    if (auto view = sectionViews_.reuse(identifier)) {
        view->prepareForReuse();
        return view;
    }
    auto view = sectionViews_.make(identifier);
    if (view) {
        view->contentView();
    }
    return view;
}

// tile sees needsReload_ and runs load before placing anything.
void TableView::reloadData() {
    needsReload_ = true;
    tile();
}

void TableView::loadIfNeeded() {
    // During a tile pass the load is left to that pass, which notices needsReload_ after its
    // data-source call and loops to load.
    if (needsReload_ && !tiling_) {
        reloadData();
    }
}

// Rebuilds the geometry from scratch after returning visible cells and section views to their
// pools. With no data source there are no sections, so the loop never reaches the null source.
void TableView::load() {
    needsReload_ = false;
    removeAllCells();
    removeSectionViews();
    geometry_.clear();
    rowSizing_.clear();
    headerSizing_.clear();
    auto source = dataSource();
    auto d = delegate();
    int sections = source ? std::max(0, source->numberOfSectionsInTableView(*this)) : 0;
    // A self-sizing height starts at its estimate.
    auto sized = [](double height, double estimate, double fallback, Sizing& sizing) {
        // automaticDimension marks the entry Unmeasured; any other height is Fixed and clamped to
        // zero or more. E.g. estimate 0 with fallback 44 gives a self-sizing row of 44 until it is
        // measured.
        sizing = height == automaticDimension ? Sizing::Unmeasured : Sizing::Fixed;
        if (sizing == Sizing::Fixed) {
            return std::max(0.0, height);
        }
        return estimate > 0 ? estimate : fallback;
    };
    for (int s = 0; s < sections; ++s) {
        // A delegate that answers nothing falls back to the table-wide height.
        double header = d ? d->heightForHeaderInSection(*this, s).value_or(sectionHeaderHeight_)
                          : sectionHeaderHeight_;
        header = sized(header, estimatedSectionHeaderHeight_, kEstimatedHeaderHeight,
                       headerSizing_.emplace_back());
        geometry_.beginSection(header);
        // Negative counts read as empty.
        int rows = std::max(0, source->numberOfRowsInSection(*this, s));
        // One sizing state per row, indexed by section and row like the geometry.
        auto& sizing = rowSizing_.emplace_back(rows);
        for (int r = 0; r < rows; ++r) {
            double height =
                d ? d->heightForRowAtIndexPath(*this, {s, r}).value_or(rowHeight_) : rowHeight_;
            geometry_.appendRow(sized(height, estimatedRowHeight_, kEstimatedRowHeight, sizing[r]));
        }
        // Footers never self-size; their height is only clamped.
        double footer = d ? d->heightForFooterInSection(*this, s).value_or(sectionFooterHeight_)
                          : sectionFooterHeight_;
        geometry_.endSection(std::max(0.0, footer));
    }
    // Runs after the geometry exists, so the footer lands below the last section.
    layoutTableViews();
    updateContentSize();
}

// Pins the table header to the top at its own height and full width, starts the sections below it,
// and puts the footer at the geometry's bottom; it must run after every height change so the
// footer follows.
void TableView::layoutTableViews() {
    double width = bounds().width();
    double headerHeight = tableHeaderView_ ? tableHeaderView_->frame().height() : 0;
    if (tableHeaderView_) {
        tableHeaderView_->setFrame({0, 0, width, headerHeight});
    }
    geometry_.setTop(headerHeight);
    if (tableFooterView_) {
        tableFooterView_->setFrame(
            {0, geometry_.bottom(), width, tableFooterView_->frame().height()});
    }
}

// As wide as the bounds, so only horizontal insets can give sideways room, and as tall as header,
// sections and footer together.
void TableView::updateContentSize() {
    double footerHeight = tableFooterView_ ? tableFooterView_->frame().height() : 0;
    setContentSize({bounds().width(), geometry_.bottom() + footerHeight});
}

// Queries load first, so they answer for the current data rather than a stale geometry.
int TableView::numberOfSections() {
    loadIfNeeded();
    return geometry_.numberOfSections();
}

int TableView::numberOfRowsInSection(int section) {
    loadIfNeeded();
    return geometry_.numberOfRows(section);
}

// Only sections whose header is in range have an entry, and it is null when the delegate gave no
// view.
std::shared_ptr<View> TableView::headerViewForSection(int section) const {
    auto it = headers_.find(section);
    return it == headers_.end() ? nullptr : it->second;
}

std::shared_ptr<View> TableView::footerViewForSection(int section) const {
    auto it = footers_.find(section);
    return it == footers_.end() ? nullptr : it->second;
}

Rect TableView::rectForRowAtIndexPath(IndexPath indexPath) {
    loadIfNeeded();
    if (!geometry_.contains(indexPath)) {
        return {};
    }
    return {0, geometry_.rowTop(indexPath), bounds().width(), geometry_.rowHeight(indexPath)};
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point point) {
    loadIfNeeded();
    // A point in a header, footer or gap lands before the row found here, whose top is then below
    // the point, so it is refused.
    auto indexPath = geometry_.firstRowEndingBelow(point.y);
    if (!indexPath || geometry_.rowTop(*indexPath) > point.y || point.x < 0 ||
        point.x >= bounds().width()) {
        return std::nullopt;
    }
    return indexPath;
}

void TableView::deselectRowAtIndexPath(IndexPath indexPath, bool animated) {
    deselect(indexPath, animated);
}

// Only the vertical offset changes. E.g. a 44-point row at 500 in a 400-point view with no insets:
// Top gives 500, Middle 322 and Bottom 144; None picks 144 from offset 0 because the row's bottom,
// 544, is past 400, and leaves a fully visible row where it is.
void TableView::scrollToRowAtIndexPath(IndexPath indexPath, TableViewScrollPosition position,
                                       bool animated) {
    loadIfNeeded();
    if (!geometry_.contains(indexPath)) {
        return;
    }
    double top = geometry_.rowTop(indexPath);
    double height = geometry_.rowHeight(indexPath);
    double view = bounds().height();
    EdgeInsets inset = contentInset();
    Point offset = contentOffset();
    auto atTop = [&] { return top - inset.top; };
    auto atBottom = [&] { return top + height - view + inset.bottom; };
    double target = offset.y;
    switch (position) {
    case TableViewScrollPosition::Top:
        target = atTop();
        break;
    case TableViewScrollPosition::Middle:
        target = top + height / 2 - view / 2;
        break;
    case TableViewScrollPosition::Bottom:
        target = atBottom();
        break;
    case TableViewScrollPosition::None:
        if (top < offset.y + inset.top) {
            target = atTop();
        } else if (top + height > offset.y + view - inset.bottom) {
            target = atBottom();
        }
        break;
    }
    // Keeps rows near either end from scrolling past the content, e.g. the first row's Bottom
    // target of -356 becomes the minimum.
    target = std::clamp(target, minimumContentOffset().y, maximumContentOffset().y);
    setContentOffset({offset.x, target}, animated);
}

// A pending reload replaces the normal pass, since reloadData also places the header and footer
// and tiles.
void TableView::layoutSubviews() {
    ScrollView::layoutSubviews();
    if (needsReload_) {
        reloadData();
        return;
    }
    layoutTableViews();
    updateContentSize();
    tile();
}

// Rows entering the view get cells as the content moves; with a reload pending, the next layout
// tiles instead.
void TableView::contentOffsetDidChange() {
    if (!needsReload_) {
        tile();
    }
}

// Called again from inside a data-source or delegate callback, it only asks the running pass for
// another round. Each round loads if needed and fills the range from the offset down one bounds
// height; rounds repeat while a step sets retile_, e.g. a measured row that moved the rows below
// it.
void TableView::tile() {
    if (tiling_) {
        retile_ = true;
        return;
    }
    // Holds a strong reference while callbacks run, so a data source releasing the table cannot
    // destroy it mid-pass.
    auto keep = weak_from_this().lock();
    tiling_ = true;
    do {
        retile_ = false;
        if (needsReload_) {
            load();
        }
        double top = contentOffset().y;
        double bottom = top + bounds().height();
        tileRows(top, bottom);
        tileSectionViews(top, bottom);
    } while (retile_);
    tiling_ = false;
    // Pools are reclaimed and trimmed only after the last round, to the number of header and
    // footer entries kept.
    reclaimCells();
    sectionViews_.reclaim();
    sectionViews_.trim(headers_.size() + footers_.size());
}

void TableView::tileRows(double top, double bottom) {
    std::vector<IndexPath> wanted;
    // An empty range, e.g. zero-height bounds, wants no rows and so recycles every cell.
    if (bottom > top) {
        for (auto row = geometry_.firstRowEndingBelow(top); row && geometry_.rowTop(*row) < bottom;
             row = geometry_.rowAfter(*row)) {
            wanted.push_back(*row);
        }
    }
    // Cells leaving the range go to the pool first, so the data source can dequeue them for the
    // rows now entering.
    enqueueCellsNotIn(wanted);
    auto source = dataSource();
    for (IndexPath indexPath : wanted) {
        if (auto shown = visible_.find(indexPath); shown != visible_.end()) {
            // A cell already shown is only moved, since a height change above it may have shifted
            // its row.
            shown->second->setFrame(rectForRowAtIndexPath(indexPath));
            continue;
        }
        auto cell = source ? source->cellForRowAtIndexPath(*this, indexPath) : nullptr;
        // The data source may have reloaded the table.
        if (needsReload_ || !geometry_.contains(indexPath)) {
            // The cell just made is not placed; the pass loops, loads and asks again.
            retile_ = true;
            return;
        }
        if (cell) {
            placeRow(cell, indexPath);
            // A measured height that differs from the estimate shifts every later row, so the
            // round stops rather than place rows at stale positions.
            if (sizeRow(indexPath, *cell)) {
                retile_ = true;
                return;
            }
        }
    }
}

void TableView::placeRow(const std::shared_ptr<TableViewCell>& cell, IndexPath indexPath) {
    cell->setHidden(false);
    // Below the section headers and footers.
    placeCell(cell, indexPath, rectForRowAtIndexPath(indexPath));
    cell->setSeparator(separatorStyle_ == TableViewCellSeparatorStyle::SingleLine, separatorColor_,
                       separatorInset_);
}

// Only TableViewHeaderFooterView instances return to the pool; any other delegate view is removed,
// and a new one is requested when the section shows again.
void TableView::recycleSectionView(const std::shared_ptr<View>& view) {
    if (!view) {
        return;
    }
    if (auto reusable = std::dynamic_pointer_cast<TableViewHeaderFooterView>(view)) {
        sectionViews_.keep(reusable);
    } else {
        view->removeFromSuperview();
    }
}

void TableView::tileSectionViews(double top, double bottom) {
    // Sections from first up to, but not including, last overlap the visible range.
    auto [first, last] = geometry_.sectionsBetween(top, bottom);
    bool plain = style_ == TableViewStyle::Plain;
    double width = bounds().width();
    EdgeInsets inset = contentInset();
    auto d = delegate();
    // The frame of section s's header or footer on screen, or none.
    auto headerFrame = [&](int s) -> std::optional<Rect> {
        double height = geometry_.headerHeight(s);
        double y = geometry_.sectionTop(s);
        // A plain header sticks to the visible top but stays within its section. E.g. section 100
        // to 400 with a 30-point header and no inset: at offset 200 it sits at 200, at 380 it is
        // held at 370, and at 50 it stays at 100.
        if (plain) {
            y = std::clamp(top + inset.top, y, std::max(y, geometry_.sectionBottom(s) - height));
        }
        // Zero-height or off-screen entries get no view.
        if (height <= 0 || y >= bottom || y + height <= top) {
            return std::nullopt;
        }
        return Rect{0, y, width, height};
    };
    auto footerFrame = [&](int s) -> std::optional<Rect> {
        double height = geometry_.footerHeight(s);
        double y = geometry_.sectionBottom(s) - height;
        // A plain footer sticks to the visible bottom, no higher than its header's end and no
        // lower than its own place. E.g. section 100 to 400, header 30, footer 20: a visible
        // bottom of 300 puts it at 280, and 500 leaves it at 380.
        if (plain) {
            double highest = geometry_.sectionTop(s) + geometry_.headerHeight(s);
            y = std::clamp(bottom - inset.bottom - height, std::min(highest, y), y);
        }
        if (height <= 0 || y >= bottom || y + height <= top) {
            return std::nullopt;
        }
        return Rect{0, y, width, height};
    };
    // Moves each visible section's view into a new map and asks the delegate only for sections not
    // yet shown; entries left in the old map went off screen and are recycled. A null entry is
    // kept too, so the delegate is not asked again while that section stays in range.
    auto tileViews = [&](std::map<int, std::shared_ptr<View>>& views, auto frameOf, bool header) {
        std::map<int, std::shared_ptr<View>> kept;
        for (int s = first; s < last; ++s) {
            std::optional<Rect> frame = frameOf(s);
            if (!frame) {
                continue;
            }
            std::shared_ptr<View> view;
            if (auto it = views.find(s); it != views.end()) {
                view = std::move(it->second);
                views.erase(it);
            } else if (d) {
                view = header ? d->viewForHeaderInSection(*this, s)
                              : d->viewForFooterInSection(*this, s);
                if (view) {
                    sectionViews_.place(*view);
                    view->setHidden(false);
                    addSubview(view);
                    // A header that sized itself is placed again on the next pass.
                    retile_ = (header && sizeHeader(s, *view)) || retile_;
                }
            }
            if (view) {
                view->setFrame(*frame);
            }
            kept[s] = std::move(view);
        }
        for (auto& [s, view] : views) {
            recycleSectionView(view);
        }
        views = std::move(kept);
    };
    tileViews(headers_, headerFrame, true);
    tileViews(footers_, footerFrame, false);
}

// Measures an Unmeasured row once and answers whether its height changed. The height is the larger
// of the content view's constraint fit and the text label's fit at the table's width, so a cell
// with only a text label still grows to its text.
bool TableView::sizeRow(IndexPath indexPath, TableViewCell& cell) {
    Sizing& sizing = rowSizing_[indexPath.section][indexPath.row];
    if (sizing != Sizing::Unmeasured) {
        return false;
    }
    sizing = Sizing::Measured;
    double height = std::max(fittingHeight(cell, *cell.contentView(), cell.measuring_),
                             cell.textLabelFittingHeight(bounds().width()));
    if (height == geometry_.rowHeight(indexPath)) {
        return false;
    }
    geometry_.setRowHeight(indexPath, height);
    heightsChanged();
    return true;
}

// Only TableViewHeaderFooterView headers self-size; other views keep the height load gave them.
bool TableView::sizeHeader(int section, View& view) {
    auto* reusable = dynamic_cast<TableViewHeaderFooterView*>(&view);
    if (!reusable || headerSizing_[section] != Sizing::Unmeasured) {
        return false;
    }
    headerSizing_[section] = Sizing::Measured;
    double height = fittingHeight(view, *reusable->contentView(), reusable->measuring_);
    if (height == geometry_.headerHeight(section)) {
        return false;
    }
    geometry_.setHeaderHeight(section, height);
    heightsChanged();
    return true;
}

// Pins the content to left, top and the table's width, lets its own constraints set its height,
// and gives the container that height; the measuring flag is raised only around the solve.
double TableView::fittingHeight(View& container, View& content, bool& measuring) {
    // Solved alone, in place: the container stays in the window, so a first responder inside it
    // keeps editing.
    layout::ViewLayout::Isolation alone(container);
    double width = bounds().width();
    // The width is set first, so the constraints solve against the table's width rather than a
    // stale one.
    container.setFrame({container.frame().origin, {width, container.frame().height()}});
    measuring = true;
    content.makeConstraints([&](layout::ConstraintMaker& make) {
        make.left().equalTo(0.0);
        make.top().equalTo(0.0);
        make.width().equalTo(width);
    });
    container.layoutIfNeeded();
    double height = content.frame().height();
    // Clears the temporary pins, so they do not stay on the content after measuring.
    content.remakeConstraints([](layout::ConstraintMaker&) {});
    measuring = false;
    container.setFrame({container.frame().origin, {width, height}});
    return height;
}

// Everything below a changed height moves: the footer frame and the content size follow it.
void TableView::heightsChanged() {
    layoutTableViews();
    updateContentSize();
}

// Remeasures the self-sizing rows and headers on screen, while Fixed heights stay. Measured
// entries off screen go back to Unmeasured, keep their last height, and are measured again when
// next shown.
void TableView::endUpdates() {
    if (needsReload_) {
        reloadData();
        return;
    }
    for (auto& section : rowSizing_) {
        std::replace(section.begin(), section.end(), Sizing::Measured, Sizing::Unmeasured);
    }
    std::replace(headerSizing_.begin(), headerSizing_.end(), Sizing::Measured, Sizing::Unmeasured);
    // Copies are walked, so these loops stay valid if a callback during measuring changes visible_
    // or headers_.
    auto shown = visible_;
    for (auto& [indexPath, cell] : shown) {
        sizeRow(indexPath, *cell);
    }
    auto headers = headers_;
    for (auto& [section, view] : headers) {
        if (view) {
            sizeHeader(section, *view);
        }
    }
    tile();
}

// Drops the given rows' cells so tile asks the data source for fresh ones, and a measured row is
// measured again; index paths outside the geometry are skipped.
void TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths,
                                       TableViewRowAnimation) {
    if (needsReload_) {
        reloadData();
        return;
    }
    for (IndexPath indexPath : indexPaths) {
        if (!geometry_.contains(indexPath)) {
            continue;
        }
        Sizing& sizing = rowSizing_[indexPath.section][indexPath.row];
        if (sizing == Sizing::Measured) {
            sizing = Sizing::Unmeasured;
        }
        if (auto shown = visible_.find(indexPath); shown != visible_.end()) {
            enqueueCell(shown->second);
            visible_.erase(shown);
        }
    }
    tile();
}

void TableView::removeSectionViews() {
    for (auto* views : {&headers_, &footers_}) {
        for (auto& [section, view] : *views) {
            recycleSectionView(view);
        }
        views->clear();
    }
}

// Forwards a tap's selection to the table delegate when one is set.
void TableView::didSelect(IndexPath indexPath) {
    if (auto d = delegate()) {
        d->didSelectRowAtIndexPath(*this, indexPath);
    }
}

} // namespace ui
