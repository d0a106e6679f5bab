#pragma once

#include "platform/ui/scroll/TableViewDelegate.h"

// Answers the row heights of the channel tables of a four-channel bar and may hear their row
// selections; the asking table's tag is its channel, from 0.
class TableDelegate : public ui::TableViewDelegate {
public:
    std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView,
                                                  ui::IndexPath indexPath) override = 0;
};
