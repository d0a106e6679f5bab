#pragma once

#include "platform/ui/gestures/Touch.h"
#include "platform/ui/scroll/IndexPath.h"

#include <memory>
#include <optional>

namespace ui {

// The cell a finger is down on in a table or a collection view: highlighted while pressed, and
// chosen when the finger comes up inside it while it still shows the item it was pressed on.
// Owner is the view (indexPathForCell), Cell its kind of cell.
template <class Owner, class Cell> class CellPress {
public:
    // The owner's cell the touch is in, if that cell shows an item.
    static std::shared_ptr<Cell> cellUnder(const Owner& owner, const Touch& touch) {
        for (auto view = touch.view.lock(); view && view.get() != &owner;
             view = view->superview()) {
            if (view->superview().get() == &owner) {
                auto cell = std::dynamic_pointer_cast<Cell>(view);
                return cell && owner.indexPathForCell(*cell) ? cell : nullptr;
            }
        }
        return nullptr;
    }

    bool active() const { return indexPath_.has_value(); }

    // Starts a press on the cell under the touch; false when the touch is on no cell.
    bool begin(const Owner& owner, const Touch& touch) {
        auto cell = cellUnder(owner, touch);
        if (!cell) {
            return false;
        }
        indexPath_ = owner.indexPathForCell(*cell);
        cell_ = cell;
        highlight(*cell, true);
        return true;
    }

    // Ends the press: the item to choose, if the finger came up inside the pressed cell and the
    // cell still shows that item.
    std::optional<IndexPath> end(const Owner& owner, const Touch& touch) {
        auto cell = cell_.lock();
        auto pressed = indexPath_;
        cancel();
        if (cell && cell->bounds().contains(touch.locationInView(cell.get())) &&
            owner.indexPathForCell(*cell) == pressed) {
            return pressed;
        }
        return std::nullopt;
    }

    // Ends the press without a choice.
    void cancel() {
        if (auto cell = cell_.lock()) {
            highlight(*cell, false);
        }
        indexPath_.reset();
        cell_.reset();
    }

    // Ends the press without a choice if it is on this cell (which leaves its item).
    void release(const Cell& cell) {
        if (cell_.lock().get() == &cell) {
            cancel();
        }
    }

private:
    static void highlight(Cell& cell, bool highlighted) {
        if constexpr (requires { cell.setHighlighted(highlighted, false); }) {
            cell.setHighlighted(highlighted, false);
        } else {
            cell.setHighlighted(highlighted);
        }
    }

    std::optional<IndexPath> indexPath_;
    std::weak_ptr<Cell> cell_;
};

} // namespace ui
