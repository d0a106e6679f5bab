#pragma once

#include "platform/ui/scroll/TableView.h"
#include "platform/ui/scroll/TableViewDataSource.h"
#include "platform/ui/scroll/TableViewDelegate.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/views/ImageView.h"
#include "platform/web/WebView.h"
#include "shell/XQNavController.h"
#include "shell/widgets/BottomToolBarClickDelegate.h"
#include "shell/widgets/QRVDetailsBottomToolBar.h"
#include "shell/widgets/QRVDetailsThreeBtnView.h"
#include "shell/widgets/QRVTitleAndIcoView.h"
#include "shell/widgets/ThreeBtnViewClickDelegate.h"
#include "shell/widgets/WebLoadingBar.h"

#include <memory>

// One article: title, author, button rows, the web body, related items, in one scrolling page
// that fades in once the body is in; a loading bar above it and the tool bar below. Its reward
// and recommend buttons open the reward screen and the promotion order.
class QRVArticleDetailsVC : public XQNavController,
                            public web::WebViewNavigationDelegate,
                            public ui::TableViewDataSource,
                            public ui::TableViewDelegate,
                            public ThreeBtnViewClickDelegate,
                            public BottomToolBarClickDelegate {
public:
    std::shared_ptr<ui::ScrollView> backgroundScrollView();
    std::shared_ptr<ui::TextView> articleTitle();
    std::shared_ptr<QRVTitleAndIcoView> topUserView();
    std::shared_ptr<QRVTitleAndIcoView> bottomUserView();
    std::shared_ptr<QRVDetailsThreeBtnView> topThreeBtnView();
    std::shared_ptr<QRVDetailsThreeBtnView> bottomThreeBtnView();
    // Starts loading the body when made.
    std::shared_ptr<web::WebView> myWkWeb();
    std::shared_ptr<ui::ImageView> bottomImageView();
    std::shared_ptr<ui::TableView> bottomTabView();
    std::shared_ptr<WebLoadingBar> progressView();
    std::shared_ptr<QRVDetailsBottomToolBar> bottomToolBar();

    void layoutConstraints() override;
    void bindReactive() override;

    void didStartProvisionalNavigation(web::WebView& webView) override;
    void didFinishNavigation(web::WebView& webView) override;
    void didFailNavigation(web::WebView& webView, const net::HttpError& error) override;

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             ui::IndexPath indexPath) override;
    std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView,
                                                  ui::IndexPath indexPath) override;

    // Either row: 0 opens the reward screen, 2 the promotion order, 1 nothing.
    void threeBtnViewClickBtn(const std::shared_ptr<QRVSmartBtn>& btn) override;
    void bottomToolBarClickBtn(const std::shared_ptr<ui::Button>& btn) override;

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<QRVTitleAndIcoView> makeUserView();
    std::shared_ptr<QRVDetailsThreeBtnView> makeThreeBtnView();
    // After a load: the body fits its content, the bar hides and the page fades in.
    void showBody();

    std::shared_ptr<ui::ScrollView> backgroundScrollView_;
    std::shared_ptr<ui::TextView> articleTitle_;
    std::shared_ptr<QRVTitleAndIcoView> topUserView_;
    std::shared_ptr<QRVTitleAndIcoView> bottomUserView_;
    std::shared_ptr<QRVDetailsThreeBtnView> topThreeBtnView_;
    std::shared_ptr<QRVDetailsThreeBtnView> bottomThreeBtnView_;
    std::shared_ptr<web::WebView> myWkWeb_;
    std::shared_ptr<ui::ImageView> bottomImageView_;
    std::shared_ptr<ui::TableView> bottomTabView_;
    std::shared_ptr<WebLoadingBar> progressView_;
    std::shared_ptr<QRVDetailsBottomToolBar> bottomToolBar_;
};
