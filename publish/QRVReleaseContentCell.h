#pragma once

#include "platform/foundation/Passkey.h"
#include "platform/ui/scroll/TableViewCell.h"
#include "publish/QRVTestView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// One row of the table content editor: a content-editor block (picture area above a text area)
// whose height follows its text, so the row sizes itself. It reports editing, text, growth and
// taps on its picture area with the row it shows at that moment.
class QRVReleaseContentCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "Content";

    static std::shared_ptr<QRVReleaseContentCell> initWithStyle(ui::TableViewCellStyle style,
                                                                const std::string& reuseIdentifier);
    QRVReleaseContentCell(foundation::Passkey<QRVReleaseContentCell>, ui::TableViewCellStyle style,
                          const std::string& reuseIdentifier)
        : ui::TableViewCell(style, reuseIdentifier) {}
    std::string className() const override { return "QRVReleaseContentCell"; }

    std::int64_t cell_row() const { return cell_row_; }
    void setCell_row(std::int64_t row) { cell_row_ = row; }
    std::shared_ptr<QRVReleaseBigImageBtn> commentImageViewBtn() const {
        return block_->commentImageViewBtn();
    }
    std::shared_ptr<ui::TextView> commentTextView() const { return block_->commentTextView(); }
    // The text area's content height, "%f", once it has been taller than the resting text area.
    const std::string& cellHight() const { return cellHight_; }

    // Told the row when its text begins editing.
    void returnCellTag(QRVTestView::SelectCellBlock block) { returnSelectCellBlock_ = block; }
    // Told the row and its text, nothing for the placeholder, on every change and when editing
    // ends.
    using RowTextBlock = std::function<void(std::int64_t, const std::optional<std::string>&)>;
    void returnCellText(RowTextBlock block) { returnCellTextBlock_ = std::move(block); }
    // Told the row and how far its text overflows the resting text area, on every change.
    using RowHightBlock = std::function<void(std::int64_t, double)>;
    void returnCellHight(RowHightBlock block) { returnCellHightBlock_ = std::move(block); }
    // Told the row when its picture area is tapped.
    void returnPickRow(QRVTestView::SelectCellBlock block) { returnPickRowBlock_ = block; }

    // Shows a row's text (the placeholder for none) and the height that text needs.
    void showText(const std::optional<std::string>& text, double overflow);

    // A row being edited ends its editing before the cell shows another row.
    void prepareForReuse() override;

private:
    void createView();
    void addAutoLayout();
    void bindReactive();
    void setOverflow(double overflow);

    std::int64_t cell_row_ = 0;
    std::shared_ptr<QRVTestView> block_;
    std::string cellHight_;
    QRVTestView::SelectCellBlock returnSelectCellBlock_;
    RowTextBlock returnCellTextBlock_;
    RowHightBlock returnCellHightBlock_;
    QRVTestView::SelectCellBlock returnPickRowBlock_;
};
