#pragma once

#include "platform/ui/scroll/TableViewDataSource.h"

// Answers the row counts and cells of the channel tables of a four-channel bar; the asking
// table's tag is its channel, from 0.
class TableDataSource : public ui::TableViewDataSource {
public:
    int numberOfRowsInSection(ui::TableView& tableView, int section) override = 0;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             ui::IndexPath indexPath) override = 0;
};
