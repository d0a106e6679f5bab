#pragma once

#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/Image.h"
#include "platform/ui/views/ImageView.h"
#include "publish/QRVTestView.h"
#include "shell/XQNavController.h"
#include "shell/widgets/QRVAlertView.h"
#include "shell/widgets/QRVPayOrTabbarView.h"

#include <cstdint>
#include <memory>
#include <vector>

// The content editor, "填写内容": a vertical run of blocks, each a picture above a text. It opens
// with one empty block; the add button below appends a block only when every block has its
// picture. A block grows with its text, and the run scrolls to a newly added block. Nothing
// written here leaves the screen.
class QRVTestVC : public XQNavController {
public:
    // Seconds after a block is added before the run scrolls to it.
    static constexpr double kScrollDelay = 0.3;
    // Seconds a block takes to follow its text's height.
    static constexpr double kResizeDuration = 0.25;

    std::shared_ptr<ui::ScrollView> mysc();
    std::shared_ptr<QRVPayOrTabbarView> bottomToolBar();
    std::shared_ptr<ui::Button> addImageBtn();
    std::shared_ptr<ui::ImageView> promptImageView();
    std::shared_ptr<QRVAlertView> alertViews();
    const std::vector<std::shared_ptr<QRVTestView>>& viewsArr() const { return viewsArr_; }
    std::shared_ptr<QRVTestView> lastTestView() const { return lastTestView_; }
    // The picked pictures, one per block that has one, in block order.
    const std::vector<std::shared_ptr<ui::Image>>& choseImageArr() const { return choseImageArr_; }

    std::int64_t contentViewNum() const { return contentViewNum_; }
    double cellHights() const { return cellHights_; }
    std::int64_t selectViews() const { return selectViews_; }
    std::int32_t priorityNum() const { return priorityNum_; }

    void layoutConstraints() override;
    // Makes the next block and appends it to the run.
    void addContentViews();
    // The add button: a new block once every block has its picture, else the alert.
    void imageBtns();

protected:
    void viewDidLoad() override;

private:
    // Opens the photo picker for one picture of the block.
    void pickPhotoForBlock(const std::shared_ptr<QRVTestView>& block);
    void setPhoto(QRVTestView& block, std::shared_ptr<ui::Image> photo);
    // The block at the index takes its resting height plus the overflow of its text.
    void resizeBlock(std::size_t index, double overflow);
    // The place of the block at the index in the run; only the newest block ends the content.
    void placeBlock(std::size_t index, bool newest);
    void scrollToBottom();

    std::int64_t contentViewNum_ = 0;
    double cellHights_ = 0;
    std::int64_t selectViews_ = 0;
    std::int32_t priorityNum_ = 0;

    std::shared_ptr<ui::ScrollView> mysc_;
    std::shared_ptr<QRVPayOrTabbarView> bottomToolBar_;
    std::shared_ptr<ui::Button> addImageBtn_;
    std::shared_ptr<ui::ImageView> promptImageView_;
    std::vector<std::shared_ptr<QRVTestView>> viewsArr_;
    std::shared_ptr<QRVTestView> lastTestView_;
    std::vector<std::shared_ptr<ui::Image>> choseImageArr_;
    std::shared_ptr<QRVAlertView> alertViews_;
    // The text overflow of each block, by block number.
    std::vector<double> overflows_;
};
