#pragma once

#include "feed/QRVSayModel.h"
#include "feed/SayCellClickDelegate.h"
#include "platform/foundation/Passkey.h"
#include "platform/ui/scroll/TableViewHeaderFooterView.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "shell/widgets/QRVTitleAndIcoView.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {
class TableView;
}

// A say post as a table's section header: the author header, the text, up to nine pictures and
// the row of the time and the delete, like, comment and share buttons. A tap on the post or on
// its like button goes to the delegate.
class QRVTestSayView : public ui::TableViewHeaderFooterView {
public:
    QRVTestSayView(foundation::Passkey<QRVTestSayView>, std::string reuseIdentifier);
    // A header with its views laid out, showing the placeholder text and no pictures.
    static std::shared_ptr<QRVTestSayView>
    initWithReuseIdentifier(std::string reuseIdentifier = {});
    // A header of the table's "header" pool, else a new one under that identifier.
    static std::shared_ptr<QRVTestSayView> headerViewWith(ui::TableView& table);
    std::string className() const override { return "QRVTestSayView"; }

    std::shared_ptr<ui::Button> supBtn();
    std::shared_ptr<QRVTitleAndIcoView> titleView();
    std::shared_ptr<ui::Label> detailsLab();
    std::shared_ptr<ui::View> imagesView();
    std::shared_ptr<ui::View> labAndBtnsView();
    std::shared_ptr<ui::Label> timesLab();
    std::shared_ptr<ui::Button> deleteBtn();
    std::shared_ptr<ui::Button> likeBtn();
    std::shared_ptr<ui::Button> commentBtn();
    std::shared_ptr<ui::Button> shareBtn();

    const std::shared_ptr<QRVSayModel>& sayCellModel() const { return sayCellModel_; }
    // Shows the post: its text, like image and pictures, in place of what was shown before.
    void setSayCellModel(std::shared_ptr<QRVSayModel> model);
    std::shared_ptr<SayCellClickDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<SayCellClickDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    // The picture views of the images, tagged by index, in the picture block's grid.
    void loadImageWithImageArr(const std::vector<std::shared_ptr<ui::Image>>& images);
    void toDetails();
    void tipTestSayViewLike(ui::Button& sender);

private:
    void createView();
    void addAutoLayout();
    void bindReactive() {}
    // The grid of the picture block: one picture 200 square, else three 98-squares a row with
    // gaps of 5; the two lengths are not used.
    void makeEqualWidthViews(const std::vector<std::shared_ptr<ui::View>>& views,
                             const std::shared_ptr<ui::View>& containerView, double LRpadding,
                             double viewPadding);
    // The button row under the picture block, or 15 under the text without one.
    void placeLabAndBtnsView(bool underImages);

    std::shared_ptr<ui::Button> supBtn_;
    std::shared_ptr<QRVTitleAndIcoView> titleView_;
    std::shared_ptr<ui::Label> detailsLab_;
    std::shared_ptr<ui::View> imagesView_;
    std::shared_ptr<ui::View> labAndBtnsView_;
    std::shared_ptr<ui::Label> timesLab_;
    std::shared_ptr<ui::Button> deleteBtn_;
    std::shared_ptr<ui::Button> likeBtn_;
    std::shared_ptr<ui::Button> commentBtn_;
    std::shared_ptr<ui::Button> shareBtn_;
    std::shared_ptr<QRVSayModel> sayCellModel_;
    std::weak_ptr<SayCellClickDelegate> delegate_;
};
