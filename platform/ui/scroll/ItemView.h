#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/ui/gestures/Touch.h"
#include "platform/ui/scroll/IndexPath.h"
#include "platform/ui/scroll/ReusePool.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/views/View.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ui {

// A scroll view that shows its items in cells of one kind taken from a reuse pool: the cells on
// screen by index path, the selected item, and the tap that selects one.
//
// A finger down on a cell highlights it; coming up inside the cell while the cell still shows the
// item it was pressed on, it selects the item and the view tells its delegate. A touch on no cell
// is the scroll view's.
template <class Cell> class ItemView : public ScrollView {
public:
    using CellFactory = typename ReusePool<Cell>::Factory;

    // Makes the cells dequeued under the identifier when none is kept for reuse.
    void registerClass(const std::string& reuseIdentifier, CellFactory factory) {
        cells_.registerFactory(reuseIdentifier, std::move(factory));
    }

    // The cells on screen, in the order of their items.
    std::vector<std::shared_ptr<Cell>> visibleCells() const {
        std::vector<std::shared_ptr<Cell>> cells;
        for (const auto& [indexPath, cell] : visible_) {
            cells.push_back(cell);
        }
        return cells;
    }
    std::optional<IndexPath> indexPathForCell(const Cell& cell) const {
        for (const auto& [indexPath, shown] : visible_) {
            if (shown.get() == &cell) {
                return indexPath;
            }
        }
        return std::nullopt;
    }

    void touchesBegan(Touch& touch) override {
        auto cell = cellUnder(touch);
        if (!cell) {
            ScrollView::touchesBegan(touch);
            return;
        }
        pressed_ = indexPathForCell(*cell);
        pressedCell_ = cell;
        setCellHighlighted(*cell, true);
    }
    void touchesMoved(Touch& touch) override {
        if (!pressed_) {
            ScrollView::touchesMoved(touch);
        }
    }
    void touchesEnded(Touch& touch) override {
        if (!pressed_) {
            ScrollView::touchesEnded(touch);
            return;
        }
        auto cell = pressedCell_.lock();
        auto pressed = pressed_;
        cancelPress();
        if (cell && cell->bounds().contains(touch.locationInView(cell.get())) &&
            indexPathForCell(*cell) == pressed) {
            select(*pressed);
        }
    }
    void touchesCancelled(Touch& touch) override {
        if (!pressed_) {
            ScrollView::touchesCancelled(touch);
        }
        cancelPress();
    }

protected:
    explicit ItemView(Rect frame) : ScrollView(frame) {}

    // Tells the delegate that a tap selected the item.
    virtual void didSelect(IndexPath indexPath) = 0;
    // Readies a kept cell handed out again: neither highlighted nor selected, then its own
    // preparation.
    virtual void prepareCellForReuse(Cell& cell) {
        setCellHighlighted(cell, false);
        setCellSelected(cell, false, false);
        cell.prepareForReuse();
    }

    std::shared_ptr<Cell> cellAt(IndexPath indexPath) const {
        auto it = visible_.find(indexPath);
        return it == visible_.end() ? nullptr : it->second;
    }
    std::vector<IndexPath> visibleIndexPaths() const {
        std::vector<IndexPath> paths;
        for (const auto& [indexPath, cell] : visible_) {
            paths.push_back(indexPath);
        }
        return paths;
    }

    // A kept cell, else a new one from the registered factory; null when there is neither.
    std::shared_ptr<Cell> dequeueCell(const std::string& identifier) {
        if (auto cell = cells_.reuse(identifier)) {
            prepareCellForReuse(*cell);
            return cell;
        }
        return cells_.make(identifier);
    }
    // Shows the cell for the item at the frame, below the view's other subviews, selected when
    // the item is.
    void placeCell(const std::shared_ptr<Cell>& cell, IndexPath indexPath, Rect frame) {
        cells_.place(*cell);
        if (cell->superview().get() != this) {
            insertSubview(cell, 0);
        }
        cell->setFrame(frame);
        setCellSelected(*cell, selected_ == indexPath, false);
        visible_[indexPath] = cell;
    }
    // A cell that no longer shows its item goes to the pool; the caller takes it out of visible_.
    void enqueueCell(const std::shared_ptr<Cell>& cell) {
        if (pressedCell_.lock() == cell) {
            cancelPress();
        }
        cells_.keep(cell);
    }
    // The cells of items not wanted (sorted) go to the pool.
    void enqueueCellsNotIn(const std::vector<IndexPath>& wanted) {
        for (auto it = visible_.begin(); it != visible_.end();) {
            if (std::binary_search(wanted.begin(), wanted.end(), it->first)) {
                ++it;
            } else {
                enqueueCell(it->second);
                it = visible_.erase(it);
            }
        }
    }
    // Every cell on screen goes to the pool; the selection and a press end.
    void removeAllCells() {
        for (auto& [indexPath, cell] : visible_) {
            enqueueCell(cell);
        }
        visible_.clear();
        selected_.reset();
        cancelPress();
    }
    // The pool keeps no more cells of an identifier than are on screen.
    void trimCells() { cells_.trim(visible_.size()); }
    // At the end of a layout pass the cells dequeued and not placed go back to the pool.
    void reclaimCells() {
        cells_.reclaim();
        trimCells();
    }

    void select(IndexPath indexPath) {
        if (selected_ && *selected_ != indexPath) {
            if (auto old = cellAt(*selected_)) {
                setCellSelected(*old, false, false);
            }
        }
        selected_ = indexPath;
        if (auto cell = cellAt(indexPath)) {
            setCellSelected(*cell, true, false);
        }
        didSelect(indexPath);
    }
    void deselect(IndexPath indexPath, bool animated) {
        if (selected_ != indexPath) {
            return;
        }
        selected_.reset();
        if (auto cell = cellAt(indexPath)) {
            setCellSelected(*cell, false, animated);
        }
    }
    // Ends a press without a selection.
    void cancelPress() {
        if (auto cell = pressedCell_.lock()) {
            setCellHighlighted(*cell, false);
        }
        pressed_.reset();
        pressedCell_.reset();
    }

    std::map<IndexPath, std::shared_ptr<Cell>> visible_;
    std::optional<IndexPath> selected_;

private:
    // Cells that animate their states take whether to; the others change at once.
    static void setCellSelected(Cell& cell, bool selected, [[maybe_unused]] bool animated) {
        if constexpr (requires { cell.setSelected(selected, animated); }) {
            cell.setSelected(selected, animated);
        } else {
            cell.setSelected(selected);
        }
    }
    static void setCellHighlighted(Cell& cell, bool highlighted) {
        if constexpr (requires { cell.setHighlighted(highlighted, false); }) {
            cell.setHighlighted(highlighted, false);
        } else {
            cell.setHighlighted(highlighted);
        }
    }

    // The cell on screen the touch began in.
    std::shared_ptr<Cell> cellUnder(const Touch& touch) const {
        for (auto view = touch.view.lock(); view && view.get() != this; view = view->superview()) {
            if (view->superview().get() == this) {
                auto cell = std::dynamic_pointer_cast<Cell>(view);
                return cell && indexPathForCell(*cell) ? cell : nullptr;
            }
        }
        return nullptr;
    }

    ReusePool<Cell> cells_;
    // The item under a finger that may become a tap, and its cell.
    std::optional<IndexPath> pressed_;
    std::weak_ptr<Cell> pressedCell_;
};

} // namespace ui
