#pragma once

#include "platform/foundation/Passkey.h"
#include "platform/ui/text/TextView.h"
#include "shell/widgets/QRVReleaseBigImageBtn.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// One block of the content editor: a big picture area above a text area whose placeholder
// "添加一段文字" is its own text. It reports editing to the editor through its callbacks; the
// editor handles the picture area's taps.
class QRVTestView : public ui::View, public ui::TextViewDelegate {
public:
    static constexpr const char* kPlaceholder = "添加一段文字";
    // The text area's height at rest; text taller than this makes the block grow.
    static double textAreaHeight();

    static std::shared_ptr<QRVTestView> create();
    explicit QRVTestView(foundation::Passkey<QRVTestView>);
    std::string className() const override { return "QRVTestView"; }

    std::int64_t cell_row() const { return cell_row_; }
    void setCell_row(std::int64_t row) { cell_row_ = row; }
    std::shared_ptr<QRVReleaseBigImageBtn> commentImageViewBtn();
    void setCommentImageViewBtn(std::shared_ptr<QRVReleaseBigImageBtn> button) {
        commentImageViewBtn_ = std::move(button);
    }
    std::shared_ptr<ui::TextView> commentTextView();
    void setCommentTextView(std::shared_ptr<ui::TextView> view) {
        commentTextView_ = std::move(view);
    }

    // Told the block's number when its text begins editing.
    using SelectCellBlock = std::function<void(std::int64_t)>;
    // Told the finished text, nothing for the placeholder, when editing ends.
    using CellTextBlock = std::function<void(const std::optional<std::string>&)>;
    // Told how far the text overflows the resting text area, in points, on every change.
    using CellHightBlock = std::function<void(double)>;
    void returnCellTag(SelectCellBlock block) { returnSelectCellBlock_ = std::move(block); }
    void returnCellText(CellTextBlock block) { returnCellTextBlock_ = std::move(block); }
    void returnCellHight(CellHightBlock block) { returnCellHightBlock_ = std::move(block); }

    void createView();
    void addAutoLayout();
    void bindReactive() {}

    bool textViewShouldBeginEditing(ui::TextView& textView) override;
    void textViewDidBeginEditing(ui::TextView& textView) override;
    bool shouldChangeTextInRange(ui::TextView& textView, ui::TextRange range,
                                 const std::string& replacementText) override;
    void textViewDidChange(ui::TextView& textView) override;
    bool textViewShouldEndEditing(ui::TextView& textView) override;
    void textViewDidEndEditing(ui::TextView& textView) override;

private:
    std::int64_t cell_row_ = 0;
    std::shared_ptr<QRVReleaseBigImageBtn> commentImageViewBtn_;
    std::shared_ptr<ui::TextView> commentTextView_;
    SelectCellBlock returnSelectCellBlock_;
    CellTextBlock returnCellTextBlock_;
    CellHightBlock returnCellHightBlock_;
};
