#pragma once

#include "feed/QRVSayModel.h"
#include "feed/SayCellClickDelegate.h"
#include "platform/foundation/Passkey.h"
#include "platform/ui/scroll/TableViewCell.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/Label.h"
#include "shell/widgets/QRVTitleAndIcoView.h"

#include <memory>
#include <string>
#include <vector>

// A say post as one self-sizing table row: the author header, the text, a strip of three
// pictures, the row of the time and four icon buttons, and the likes band, over a grey gap. A tap
// on the post goes to the delegate; the icon buttons do nothing.
class QRVSayCell : public ui::TableViewCell {
public:
    QRVSayCell(foundation::Passkey<QRVSayCell>, ui::TableViewCellStyle style,
               std::string reuseIdentifier);
    // A row with its views laid out, showing its placeholder text and three default pictures.
    static std::shared_ptr<QRVSayCell> initWithStyle(ui::TableViewCellStyle style,
                                                     std::string reuseIdentifier);
    std::string className() const override { return "QRVSayCell"; }

    std::shared_ptr<ui::Button> supBtn();
    std::shared_ptr<QRVTitleAndIcoView> titleView();
    std::shared_ptr<ui::Label> detailsLab();
    std::shared_ptr<ui::View> imagesView();
    std::shared_ptr<ui::View> labAndBtnsView();
    std::shared_ptr<ui::View> likesView();
    std::shared_ptr<ui::Label> timesLab();
    std::shared_ptr<ui::Button> deleteBtn();
    std::shared_ptr<ui::Button> likeBtn();
    std::shared_ptr<ui::Button> commentBtn();
    std::shared_ptr<ui::Button> shareBtn();

    // Always empty: a list row shows its placeholder content.
    const std::shared_ptr<QRVSayModel>& sayCellModel() const { return sayCellModel_; }
    // Accepts a post and keeps the placeholder content; sayCellModel stays empty.
    void setSayCellModel(const std::shared_ptr<QRVSayModel>& model);
    std::shared_ptr<SayCellClickDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<SayCellClickDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    // One picture view per image, side by side across the picture strip.
    void loadImageWithImageArr(const std::vector<std::shared_ptr<ui::Image>>& images);
    void toDetails();

private:
    void createView();
    void addAutoLayout();
    void bindReactive() {}
    // Lays the views out in a row filling the container: the first LRpadding from its left, the
    // others viewPadding apart and as wide as the first, the last on its right edge.
    void makeEqualWidthViews(const std::vector<std::shared_ptr<ui::View>>& views,
                             const std::shared_ptr<ui::View>& containerView, double LRpadding,
                             double viewPadding);

    std::shared_ptr<ui::Button> supBtn_;
    std::shared_ptr<QRVTitleAndIcoView> titleView_;
    std::shared_ptr<ui::Label> detailsLab_;
    std::shared_ptr<ui::View> imagesView_;
    std::shared_ptr<ui::View> labAndBtnsView_;
    std::shared_ptr<ui::View> likesView_;
    std::shared_ptr<ui::Label> timesLab_;
    std::shared_ptr<ui::Button> deleteBtn_;
    std::shared_ptr<ui::Button> likeBtn_;
    std::shared_ptr<ui::Button> commentBtn_;
    std::shared_ptr<ui::Button> shareBtn_;
    std::shared_ptr<QRVSayModel> sayCellModel_;
    std::weak_ptr<SayCellClickDelegate> delegate_;
};
