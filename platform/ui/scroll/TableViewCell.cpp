/*
 * Builds the cell's parts on demand and lays them out over its bounds: the content view, the text
 * label inside it, a grey background shown while selected or highlighted, and the separator.
 * layoutParts places every part that exists, and runs on layout, on a bounds size change and
 * whenever a part is added or its separator changes. The selection background sits at index 0
 * under the content view, and the separator is added last, on top. The table sets measuring_ while
 * it sizes the content view from its constraints, and it reads textLabelFittingHeight as the least
 * row height.
 */
#include "platform/ui/scroll/TableViewCell.h"

#include "platform/ui/layout/ViewLayout.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/views/Screen.h"

#include <algorithm>
#include <limits>

namespace ui {

namespace {

const Color kSelectedColor = Color::grey(217);
// Taken from both sides of the cell's width, for the label's frame and its measured width alike.
constexpr double kTextInset = 15;
// Added above and below the label's text when the label is measured.
constexpr double kTextMargin = 11;

} // namespace

TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : style_(style), reuseIdentifier_(std::move(reuseIdentifier)) {
    setBackgroundColor(Color::white());
    // The cell lays out its own content, in a solver of its own.
    layoutState().isolate();
}

std::shared_ptr<View> TableViewCell::contentView() {
    if (!contentView_) {
        contentView_ = std::make_shared<View>(Rect{{}, bounds().size});
        // Kept above a background that already exists; otherwise index 0, and a background made
        // later goes beneath it, also at index 0.
        if (selectedBackground_) {
            insertSubviewAbove(contentView_, *selectedBackground_);
        } else {
            insertSubview(contentView_, 0);
        }
    }
    return contentView_;
}

std::shared_ptr<Label> TableViewCell::textLabel() {
    if (!textLabel_) {
        textLabel_ = std::make_shared<Label>();
        contentView()->addSubview(textLabel_);
        // Places the new label now rather than at the next layout pass.
        layoutParts();
    }
    return textLabel_;
}

double TableViewCell::textLabelFittingHeight(double width) const {
    if (!textLabel_) {
        return 0;
    }
    // Unbounded height, so the label reports its full wrapped height; width 320 gives room 290,
    // and a label 20 high gives 42.
    const Size room{std::max(0.0, width - 2 * kTextInset), std::numeric_limits<double>::max()};
    return textLabel_->sizeThatFits(room).height + 2 * kTextMargin;
}

void TableViewCell::setSelectionStyle(TableViewCellSelectionStyle style) {
    selectionStyle_ = style;
    updateBackground();
}

void TableViewCell::setSelected(bool selected, bool) {
    selected_ = selected;
    updateBackground();
}

void TableViewCell::setHighlighted(bool highlighted, bool) {
    highlighted_ = highlighted;
    updateBackground();
}

void TableViewCell::updateBackground() {
    bool shown =
        selectionStyle_ != TableViewCellSelectionStyle::None && (selected_ || highlighted_);
    // No view is made for a cell that was never selected or highlighted.
    if (!shown && !selectedBackground_) {
        return;
    }
    if (!selectedBackground_) {
        selectedBackground_ = std::make_shared<View>(Rect{{}, bounds().size});
        selectedBackground_->setBackgroundColor(kSelectedColor);
        insertSubview(selectedBackground_, 0);
    }
    // Kept and hidden rather than removed, so the next selection reuses it.
    selectedBackground_->setHidden(!shown);
}

void TableViewCell::setSeparator(bool shown, Color color, EdgeInsets inset) {
    // The view and its last inset stay for when the separator is shown again.
    if (!shown) {
        if (separator_) {
            separator_->setHidden(true);
        }
        return;
    }
    if (!separator_) {
        separator_ = std::make_shared<View>();
        addSubview(separator_);
    }
    separator_->setHidden(false);
    separator_->setBackgroundColor(color);
    separatorInset_ = inset;
    layoutParts();
}

void TableViewCell::layoutSubviews() {
    layoutParts();
}

void TableViewCell::boundsSizeDidChange() {
    layoutParts();
}

void TableViewCell::layoutParts() {
    Rect area{{}, bounds().size};
    // While measuring, resizing the content view to the cell would override the size its
    // constraints give.
    if (contentView_ && !measuring_) {
        contentView_->setFrame(area);
    }
    if (selectedBackground_) {
        selectedBackground_->setFrame(area);
    }
    if (textLabel_) {
        textLabel_->setFrame(
            {kTextInset, 0, std::max(0.0, area.width() - 2 * kTextInset), area.height()});
    }
    if (separator_) {
        // One device pixel: 0.5 points at scale 2.
        double thickness = 1 / Screen::main().scale();
        separator_->setFrame(
            {separatorInset_.left, area.height() - thickness,
             std::max(0.0, area.width() - separatorInset_.left - separatorInset_.right),
             thickness});
    }
}

} // namespace ui
