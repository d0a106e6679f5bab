/*
 * Wraps a QRVTestView in a table cell and turns its editing, text, height and picture-tap events
 * into callbacks that carry the row set by setCell_row. initWithStyle builds in a fixed order: the
 * block, then its constraints, then the bindings, because the later steps use block_. Height is
 * one constraint on the block, the resting height plus the overflow. Both showText and the height
 * event rewrite it, so the row sizes itself.
 */
#include "publish/QRVReleaseContentCell.h"

#include "platform/ui/layout/ConstraintMaker.h"
#include "platform/ui/signals/ControlSignals.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"

namespace {

// A row's height while its text fits the resting text area.
double restingHeight() {
    return sp(294);
}

} // namespace

std::shared_ptr<QRVReleaseContentCell>
QRVReleaseContentCell::initWithStyle(ui::TableViewCellStyle style,
                                     const std::string& reuseIdentifier) {
    auto cell = std::make_shared<QRVReleaseContentCell>(
        foundation::Passkey<QRVReleaseContentCell>(), style, reuseIdentifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(ui::Color::clear());
    cell->contentView()->setBackgroundColor(ui::Color::clear());
    cell->createView();
    cell->addAutoLayout();
    cell->bindReactive();
    return cell;
}

void QRVReleaseContentCell::createView() {
    block_ = QRVTestView::create();
    contentView()->addSubview(block_);
}

void QRVReleaseContentCell::addAutoLayout() {
    block_->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().left().right().bottom().equalTo(contentView());
        make.height().equalTo(restingHeight());
    });
}

void QRVReleaseContentCell::bindReactive() {
    // Every handler holds the cell weakly because the block it is handed to is owned by the cell.
    // Each handler reads cell_row_ when it fires, so it reports the row shown at that moment.
    auto weak = weakSelf<QRVReleaseContentCell>();
    block_->returnCellTag([weak](std::int64_t) {
        auto self = weak.lock();
        if (self && self->returnSelectCellBlock_) {
            self->returnSelectCellBlock_(self->cell_row_);
        }
    });
    block_->returnCellText([weak](const std::optional<std::string>& text) {
        auto self = weak.lock();
        if (self && self->returnCellTextBlock_) {
            self->returnCellTextBlock_(self->cell_row_, text);
        }
    });
    block_->returnCellHight([weak](double overflow) {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        // Only growth past the resting area is recorded: an overflow of 30 stores textAreaHeight()
        // + 30 as text, while an overflow of 0 or less keeps the last value.
        if (overflow > 0) {
            self->cellHight_ = std::to_string(QRVTestView::textAreaHeight() + overflow);
        }
        self->setOverflow(overflow);
        // The text also goes out with every height change, so the owner's copy follows each edit.
        if (self->returnCellTextBlock_) {
            self->returnCellTextBlock_(self->cell_row_, self->commentTextView()->text());
        }
        if (self->returnCellHightBlock_) {
            self->returnCellHightBlock_(self->cell_row_, overflow);
        }
    });
    reactive::controlEvents(commentImageViewBtn(), ui::ControlEventTouchUpInside)
        .subscribe([weak](const std::shared_ptr<ui::Control>&) {
            auto self = weak.lock();
            if (self && self->returnPickRowBlock_) {
                self->returnPickRowBlock_(self->cell_row_);
            }
        })
        .disposedBy(block_->disposables());
}

void QRVReleaseContentCell::setOverflow(double overflow) {
    block_->updateConstraints(
        [&](layout::ConstraintMaker& make) { make.height().equalTo(restingHeight() + overflow); });
}

void QRVReleaseContentCell::showText(const std::optional<std::string>& text, double overflow) {
    auto textView = commentTextView();
    textView->setText(text.value_or(QRVTestView::kPlaceholder));
    textView->setTextColor(Style::secondaryText);
    setOverflow(overflow);
}

void QRVReleaseContentCell::prepareForReuse() {
    // Edits read cell_row_ when they are reported, so an edit still running after setCell_row
    // changes would be stored under the new row.
    if (commentTextView()->isFirstResponder()) {
        commentTextView()->resignFirstResponder();
    }
}
