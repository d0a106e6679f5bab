/*
 * Creates the content view and text label on first access and sizes both to the view's bounds
 * whenever the bounds change or a layout pass runs. The content view fills the bounds unless the
 * table is measuring it; the label spans it, inset on both sides.
 */
#include "platform/ui/scroll/TableViewHeaderFooterView.h"

#include "platform/ui/views/Label.h"

#include <algorithm>

namespace ui {

namespace {

constexpr double kTextInset = 15;

} // namespace

std::shared_ptr<View> TableViewHeaderFooterView::contentView() {
    if (!contentView_) {
        contentView_ = std::make_shared<View>(Rect{{}, bounds().size});
        insertSubview(contentView_, 0);
    }
    return contentView_;
}

std::shared_ptr<Label> TableViewHeaderFooterView::textLabel() {
    if (!textLabel_) {
        textLabel_ = std::make_shared<Label>();
        contentView()->addSubview(textLabel_);
        // Sizes the new label at once instead of waiting for the next layout pass.
        boundsSizeDidChange();
    }
    return textLabel_;
}

void TableViewHeaderFooterView::layoutSubviews() {
    boundsSizeDidChange();
}

void TableViewHeaderFooterView::boundsSizeDidChange() {
    Rect area{{}, bounds().size};
    if (contentView_ && !measuring_) {
        contentView_->setFrame(area);
    }
    if (textLabel_) {
        // Bounds narrower than twice the inset give a zero-wide label instead of a negative width:
        // a width of 20 gives max(0, 20 - 30) = 0.
        textLabel_->setFrame(
            {kTextInset, 0, std::max(0.0, area.width() - 2 * kTextInset), area.height()});
    }
}

} // namespace ui
