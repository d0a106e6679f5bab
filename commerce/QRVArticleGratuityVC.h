#pragma once

#include "commerce/QRVCommodityOrServiceView.h"
#include "platform/ui/collection/CollectionView.h"
#include "platform/ui/collection/CollectionViewDataSource.h"
#include "platform/ui/collection/CollectionViewDelegate.h"
#include "platform/ui/views/ImageView.h"
#include "shell/XQNavController.h"
#include "shell/widgets/QRVTitleAndIcoView.h"

#include <memory>
#include <string>
#include <vector>

// The reward screen: the item rewarded, its author, a thanks banner and a grid of amounts from
// "2元" to "100元" and "自定". Everything on it is fixed; a tap on an amount does nothing.
class QRVArticleGratuityVC : public XQNavController,
                             public ui::CollectionViewDataSource,
                             public ui::CollectionViewDelegate {
public:
    std::shared_ptr<ui::View> headBackView();
    std::shared_ptr<QRVCommodityOrServiceView> headArticleView();
    std::shared_ptr<QRVTitleAndIcoView> authorInfoView();
    std::shared_ptr<ui::View> amountOfMoneyView();
    std::shared_ptr<ui::ImageView> thanksView();
    // Placed by frame inside amountOfMoneyView, 118 sp from its top, as high as its rows.
    std::shared_ptr<ui::CollectionView> moneysView();
    std::shared_ptr<ui::CollectionViewFlowLayout> myLayouts();
    // The amount texts, one per grid item; set when the view loads.
    const std::vector<std::string>& dataArr() const { return dataArr_; }
    void setDataArr(std::vector<std::string> texts) { dataArr_ = std::move(texts); }

    void layoutConstraints() override;

    int numberOfItemsInSection(ui::CollectionView& collectionView, int section) override;
    // Every cell gets the look of its place: the last in white on grey, the others grey on white.
    std::shared_ptr<ui::CollectionViewCell>
    cellForItemAtIndexPath(ui::CollectionView& collectionView, ui::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<ui::View> headBackView_;
    std::shared_ptr<QRVCommodityOrServiceView> headArticleView_;
    std::shared_ptr<QRVTitleAndIcoView> authorInfoView_;
    std::shared_ptr<ui::View> amountOfMoneyView_;
    std::shared_ptr<ui::ImageView> thanksView_;
    std::shared_ptr<ui::CollectionView> moneysView_;
    std::shared_ptr<ui::CollectionViewFlowLayout> myLayouts_;
    std::vector<std::string> dataArr_;
};
