#pragma once

#include "platform/ui/scroll/TableView.h"
#include "platform/ui/scroll/TableViewDataSource.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/Image.h"
#include "platform/ui/views/ImageView.h"
#include "shell/XQNavController.h"
#include "shell/widgets/QRVAlertView.h"
#include "shell/widgets/QRVPayOrTabbarView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The content editor in table form, "填写内容": each picture-and-text unit is a self-sizing row.
// It opens with one empty row; the add button appends a row only when every row has its picture.
// The screen keeps every row's text, picture and height, so a row shows them again whichever
// cell the table hands it. The bar rides on the keyboard. Nothing written here leaves the screen.
class QRVReleasePublickContentVC : public XQNavController, public ui::TableViewDataSource {
public:
    // Seconds from the beginning of editing to scrollToBottomWithRow.
    static constexpr double kSelectScrollDelay = 0.3;
    // Seconds scrollToBottomWithRow waits before it scrolls.
    static constexpr double kScrollDelay = 0.4;

    std::shared_ptr<ui::TableView> contentTabView();
    std::shared_ptr<QRVPayOrTabbarView> bottomToolBar();
    std::shared_ptr<ui::Button> addImageBtn();
    std::shared_ptr<ui::ImageView> promptImageView();
    std::shared_ptr<QRVAlertView> alertViews();
    // The picked pictures, one per row that has one, in row order.
    const std::vector<std::shared_ptr<ui::Image>>& choseImageArr() const { return choseImageArr_; }
    // The row's text, nothing while it shows the placeholder.
    const std::optional<std::string>& textOfRow(std::int64_t row) const {
        return texts_.at(static_cast<std::size_t>(row));
    }

    std::int64_t contentCellNum() const { return contentCellNum_; }
    std::int64_t selectCellRow() const { return selectCellRow_; }

    void layoutConstraints() override;
    // A moment later, scrolls the table so that the row lies at the bottom of the visible area.
    void scrollToBottomWithRow(std::int64_t row);
    void keyboardDisplayWithPointY(double pointY, double duration) override;
    void keyboardDismissWithDuration(double duration) override;

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             ui::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;

private:
    // The add button: a new row once every row has its picture, else the alert.
    void addRow();
    void pickPhotoForRow(std::int64_t row);
    void rowDidGrow(std::int64_t row, double overflow);
    // Moves the bar's bottom edge by the offset from the main view's bottom, animated.
    void moveBar(double offset, double duration);

    std::int64_t contentCellNum_ = 0;
    std::int64_t selectCellRow_ = 0;

    std::shared_ptr<ui::TableView> contentTabView_;
    std::shared_ptr<QRVPayOrTabbarView> bottomToolBar_;
    std::shared_ptr<ui::Button> addImageBtn_;
    std::shared_ptr<ui::ImageView> promptImageView_;
    std::vector<std::shared_ptr<ui::Image>> choseImageArr_;
    std::shared_ptr<QRVAlertView> alertViews_;
    // By row: the text, and how far it overflows the resting text area.
    std::vector<std::optional<std::string>> texts_;
    std::vector<double> overflows_;
};
