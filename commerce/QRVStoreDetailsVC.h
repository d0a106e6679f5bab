#pragma once

#include "commerce/FourBtnViewBtnClickDelegate.h"
#include "commerce/QRVDetailsFourBtnView.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/scroll/TableView.h"
#include "platform/ui/scroll/TableViewDataSource.h"
#include "platform/ui/scroll/TableViewDelegate.h"
#include "platform/ui/views/ImageView.h"
#include "platform/web/WebView.h"
#include "shell/XQNavController.h"
#include "shell/widgets/BottomToolBarClickDelegate.h"
#include "shell/widgets/QRVDetailsBottomToolBar.h"
#include "shell/widgets/QRVTitleAndIcoView.h"
#include "shell/widgets/WebLoadingBar.h"

// The page of one store: its picture, the reward and recommend buttons, a card with its name and
// address, a web page, the author, a large picture and three related items over the store tool
// bar. The content stays invisible under a loading bar until the web page has loaded, then fades
// in; a page that fails or is empty shows the content all the same. The web view is as high as
// its page, as its pictures arrive too; a page that follows a link shows from its top.
class QRVStoreDetailsVC : public XQNavController,
                          public web::WebViewNavigationDelegate,
                          public ui::TableViewDataSource,
                          public ui::TableViewDelegate,
                          public FourBtnViewBtnClickDelegate,
                          public BottomToolBarClickDelegate {
public:
    // How long the content takes to fade in.
    static constexpr double kFadeInDuration = WebLoadingBar::kFadeInDuration;

    std::shared_ptr<web::WebView> myWkWeb();
    std::shared_ptr<WebLoadingBar> progressView();
    std::shared_ptr<ui::ScrollView> backgroundScrollView();
    std::shared_ptr<ui::ImageView> storeImageView();
    std::shared_ptr<QRVDetailsFourBtnView> topFourBtnView();
    std::shared_ptr<ui::View> storeInfoView();
    std::shared_ptr<ui::Button> storeInfoHeadImgBtn();
    std::shared_ptr<ui::Label> storeInfoTitleLab();
    std::shared_ptr<ui::Label> storeInfoAutographLab();
    std::shared_ptr<ui::Button> storeInfoAuthenticationBtn();
    std::shared_ptr<QRVTitleAndIcoView> bottomUserView();
    std::shared_ptr<QRVDetailsFourBtnView> bottomFourBtnView();
    std::shared_ptr<ui::ImageView> bottomImageView();
    std::shared_ptr<ui::TableView> bottomTabView();
    std::shared_ptr<QRVDetailsBottomToolBar> bottomToolBar();

    void layoutConstraints() override;
    void bindReactive() override;

    void didStartProvisionalNavigation(web::WebView& webView) override;
    void didFinishNavigation(web::WebView& webView) override;
    void didFailNavigation(web::WebView& webView, const net::HttpError& error) override;

    int numberOfSectionsInTableView(ui::TableView& tableView) override;
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             ui::IndexPath indexPath) override;
    std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView,
                                                  ui::IndexPath indexPath) override;

    // 1 "打赏" opens the reward screen, 3 "推荐" the order form; 0 and 2 do nothing.
    void fourBtnViewClickBtn(ui::Button& btn) override;
    void bottomToolBarClickBtn(const std::shared_ptr<ui::Button>& btn) override;

protected:
    void viewDidLoad() override;

private:
    // A row of the four store buttons reporting to this page.
    std::shared_ptr<QRVDetailsFourBtnView> makeFourBtnView();
    // Hides the loading bar as the content fades in.
    void showContent();

    std::shared_ptr<web::WebView> myWkWeb_;
    std::shared_ptr<WebLoadingBar> progressView_;
    std::shared_ptr<ui::ScrollView> backgroundScrollView_;
    std::shared_ptr<ui::ImageView> storeImageView_;
    std::shared_ptr<QRVDetailsFourBtnView> topFourBtnView_;
    std::shared_ptr<ui::View> storeInfoView_;
    std::shared_ptr<ui::Button> storeInfoHeadImgBtn_;
    std::shared_ptr<ui::Label> storeInfoTitleLab_;
    std::shared_ptr<ui::Label> storeInfoAutographLab_;
    std::shared_ptr<ui::Button> storeInfoAuthenticationBtn_;
    std::shared_ptr<QRVTitleAndIcoView> bottomUserView_;
    std::shared_ptr<QRVDetailsFourBtnView> bottomFourBtnView_;
    std::shared_ptr<ui::ImageView> bottomImageView_;
    std::shared_ptr<ui::TableView> bottomTabView_;
    std::shared_ptr<QRVDetailsBottomToolBar> bottomToolBar_;
};
