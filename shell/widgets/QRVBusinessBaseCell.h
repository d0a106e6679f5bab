#pragma once

#include "platform/ui/scroll/TableViewCell.h"
#include "shell/widgets/BusinessClickDelegate.h"
#include "shell/widgets/QRVBusinessModel.h"

#include <memory>

// Base of the list rows that report a tap on the whole row: it holds the listener, not owned, and
// the row's item. A subclass builds its look and runs toDetails when its row is tapped.
class QRVBusinessBaseCell : public ui::TableViewCell {
public:
    using ui::TableViewCell::TableViewCell;
    std::string className() const override { return "QRVBusinessBaseCell"; }

    std::shared_ptr<BusinessClickDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<BusinessClickDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    std::shared_ptr<QRVBusinessModel> model() const { return model_; }
    void setModel(std::shared_ptr<QRVBusinessModel> model) { model_ = std::move(model); }

    // Reports the row's item to the listener, if it is still there.
    void toDetails();

private:
    std::weak_ptr<BusinessClickDelegate> delegate_;
    std::shared_ptr<QRVBusinessModel> model_;
};
