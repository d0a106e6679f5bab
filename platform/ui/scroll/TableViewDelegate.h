#pragma once

#include "platform/ui/scroll/IndexPath.h"
#include "platform/ui/scroll/ScrollViewDelegate.h"

#include <memory>
#include <optional>

namespace ui {

class TableView;
class View;

// The optional answers a table asks of its delegate, which also hears the table's scrolling.
//
// Every method has a default. A height the delegate leaves unanswered (nothing, the default)
// is the table's own: rowHeight, sectionHeaderHeight or sectionFooterHeight. Adopt this class
// alone for the scroll callbacks as well: it is a ScrollViewDelegate.
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual std::optional<double> heightForRowAtIndexPath(TableView&, IndexPath) {
        return std::nullopt;
    }
    virtual std::optional<double> heightForHeaderInSection(TableView&, int /*section*/) {
        return std::nullopt;
    }
    virtual std::optional<double> heightForFooterInSection(TableView&, int /*section*/) {
        return std::nullopt;
    }
    // Asked when the section's header or footer comes on screen; shown across the table's width
    // at the section's header or footer height.
    virtual std::shared_ptr<View> viewForHeaderInSection(TableView&, int /*section*/) {
        return nullptr;
    }
    virtual std::shared_ptr<View> viewForFooterInSection(TableView&, int /*section*/) {
        return nullptr;
    }
    // A row was tapped: touched and released on it without dragging.
    virtual void didSelectRowAtIndexPath(TableView&, IndexPath) {}
};

} // namespace ui
