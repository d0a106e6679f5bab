#pragma once

#include "platform/ui/collection/CollectionViewFlowLayout.h"

// The photo grid's flow layout: it places items as its base does, and keeps the number of
// pictures its screen left after the last deletion.
class LxGridViewFlowLayout : public ui::CollectionViewFlowLayout {
public:
    long itemCount() const { return itemCount_; }
    void setItemCount(long count) { itemCount_ = count; }

private:
    long itemCount_ = 0;
};
