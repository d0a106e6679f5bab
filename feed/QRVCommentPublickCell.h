#pragma once

#include "platform/ui/scroll/TableViewCell.h"

#include <string>

// A row for writing a comment on a say post; it shows nothing of its own yet.
class QRVCommentPublickCell : public ui::TableViewCell {
public:
    using ui::TableViewCell::TableViewCell;
    std::string className() const override { return "QRVCommentPublickCell"; }
};
