#pragma once

#include "platform/ui/scroll/IndexPath.h"

#include <memory>

namespace ui {

class TableView;
class TableViewCell;

// Tells a table what it shows: how many sections and rows, and the cell of each row.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    virtual int numberOfSectionsInTableView(TableView&) { return 1; }
    virtual int numberOfRowsInSection(TableView& tableView, int section) = 0;
    // Asked only for rows coming on screen; a cell from dequeueReusableCellWithIdentifier is the
    // cheap answer. No cell leaves the row empty.
    virtual std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& tableView,
                                                                 IndexPath indexPath) = 0;
};

} // namespace ui
