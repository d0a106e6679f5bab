#pragma once

#include "platform/ui/scroll/TableViewCell.h"

#include <string>

// A comment row of a say post's details; it shows nothing of its own yet.
class QRVCommentDetailsCell : public ui::TableViewCell {
public:
    using ui::TableViewCell::TableViewCell;
    std::string className() const override { return "QRVCommentDetailsCell"; }
};
