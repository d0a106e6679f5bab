/*
 * Builds one store's page as a single vertical column inside an outer scroll view, between a thin
 * loading bar at the top and the tool bar at the bottom. Each getter creates its view on the first
 * call and returns that same view afterwards. viewDidLoad places the views, layoutConstraints
 * chains each block below the one above it, and bindReactive ties the loading bar and the web
 * view's height to the web page. The column starts fully transparent, and each finished or failed
 * load calls showContent, which hides the bar while the column fades in.
 */
#include "commerce/QRVStoreDetailsVC.h"

#include "commerce/QRVArticleGratuityVC.h"
#include "commerce/QRVCommodityOrServiceOrderVC.h"
#include "platform/images/ImageLoader.h"
#include "platform/ui/layout/ConstraintMaker.h"
#include "platform/ui/views/Window.h"
#include "shell/AppConfig.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"
#include "shell/widgets/QRVDetailsBottomCell.h"
#include "shell/widgets/UIImageColor.h"
#include "shell/widgets/WebPageHeight.h"

#include <algorithm>

namespace {

// The table registers its cell factory under this identifier and cellForRowAtIndexPath dequeues
// with it, so the two uses must match.
constexpr const char* kCellIdentifier = "store";
// kRows and kRowHeight set both the rows the table reports and the table's fixed height in
// layoutConstraints; the table doesn't scroll, so rows that don't fit in that height never show.
constexpr int kRows = 3;
constexpr double kRowHeight = 103;

} // namespace

std::shared_ptr<web::WebView> QRVStoreDetailsVC::myWkWeb() {
    if (!myWkWeb_) {
        myWkWeb_ = web::WebView::create();
        // The outer scroll view does all the scrolling; instead of scrolling, the web view is
        // stretched to its page's height.
        myWkWeb_->scrollView()->setScrollEnabled(false);
        myWkWeb_->setNavigationDelegate(weakSelf<QRVStoreDetailsVC>());
        // Loading starts on the first call, which is when viewDidLoad adds the web view to the
        // column; start, finish and failure are then reported back to this page.
        myWkWeb_->loadRequest(AppConfig::shared().storePageUrl());
    }
    return myWkWeb_;
}

std::shared_ptr<WebLoadingBar> QRVStoreDetailsVC::progressView() {
    if (!progressView_) {
        progressView_ = std::make_shared<WebLoadingBar>(Style::accent, Style::pageBackground);
    }
    return progressView_;
}

std::shared_ptr<ui::ScrollView> QRVStoreDetailsVC::backgroundScrollView() {
    if (!backgroundScrollView_) {
        backgroundScrollView_ = std::make_shared<ui::ScrollView>();
        backgroundScrollView_->setShowsVerticalScrollIndicator(false);
        // Stays invisible until showContent fades it in after the first load finishes or fails;
        // until then the loading bar is all that shows.
        backgroundScrollView_->setAlpha(0);
    }
    return backgroundScrollView_;
}

std::shared_ptr<ui::ImageView> QRVStoreDetailsVC::storeImageView() {
    if (!storeImageView_) {
        storeImageView_ = std::make_shared<ui::ImageView>();
        // The picture arrives whenever the loader has it; the view keeps its 180-high frame either
        // way.
        images::ImageLoader::shared().setImage(storeImageView_,
                                               AppConfig::shared().storePictureUrl());
    }
    return storeImageView_;
}

std::shared_ptr<QRVDetailsFourBtnView> QRVStoreDetailsVC::makeFourBtnView() {
    auto row = QRVDetailsFourBtnView::initFourWithTitleArr(
        {"逛逛", "打赏", "点赞", "推荐"},
        {"tab_releasr_shop", "tab_text_reward", "tab_text_fabulous", "tab_text_recommend"});
    // Both rows report to this page, so a tap on either one reaches fourBtnViewClickBtn, which
    // tells buttons apart only by their tag.
    row->setDelegate(weakSelf<QRVStoreDetailsVC>());
    return row;
}

std::shared_ptr<QRVDetailsFourBtnView> QRVStoreDetailsVC::topFourBtnView() {
    if (!topFourBtnView_) {
        topFourBtnView_ = makeFourBtnView();
    }
    return topFourBtnView_;
}

std::shared_ptr<ui::View> QRVStoreDetailsVC::storeInfoView() {
    if (!storeInfoView_) {
        storeInfoView_ = std::make_shared<ui::View>();
        storeInfoView_->setBackgroundColor(ui::Color::white());
    }
    return storeInfoView_;
}

std::shared_ptr<ui::Button> QRVStoreDetailsVC::storeInfoHeadImgBtn() {
    if (!storeInfoHeadImgBtn_) {
        storeInfoHeadImgBtn_ = std::make_shared<ui::Button>(ui::ButtonType::Custom);
        storeInfoHeadImgBtn_->setBackgroundColor(Style::orange);
        // Half of the sp(70) side set in layoutConstraints, which makes the head button a circle.
        storeInfoHeadImgBtn_->setCornerRadius(sp(35));
        storeInfoHeadImgBtn_->setClipsToBounds(true);
    }
    return storeInfoHeadImgBtn_;
}

std::shared_ptr<ui::Label> QRVStoreDetailsVC::storeInfoTitleLab() {
    if (!storeInfoTitleLab_) {
        storeInfoTitleLab_ = std::make_shared<ui::Label>();
        storeInfoTitleLab_->setFont(Style::storeNameFont());
        storeInfoTitleLab_->setTextAlignment(ui::TextAlignment::Center);
        storeInfoTitleLab_->setText("这是店铺的名称");
    }
    return storeInfoTitleLab_;
}

std::shared_ptr<ui::Label> QRVStoreDetailsVC::storeInfoAutographLab() {
    if (!storeInfoAutographLab_) {
        storeInfoAutographLab_ = std::make_shared<ui::Label>();
        storeInfoAutographLab_->setFont(Style::detailFont());
        storeInfoAutographLab_->setTextColor(Style::secondaryText);
        storeInfoAutographLab_->setTextAlignment(ui::TextAlignment::Center);
        storeInfoAutographLab_->setText("这是店铺的地址");
    }
    return storeInfoAutographLab_;
}

std::shared_ptr<ui::Button> QRVStoreDetailsVC::storeInfoAuthenticationBtn() {
    if (!storeInfoAuthenticationBtn_) {
        auto badge = std::make_shared<ui::Button>(ui::ButtonType::Custom);
        badge->setBackgroundImage(UIImageColor::imageWithColor(Style::badge),
                                  ui::ControlStateNormal);
        // Half of the badge's 24 height, which gives it fully rounded ends.
        badge->setCornerRadius(sp(12));
        badge->setClipsToBounds(true);
        badge->setTitle("已认证", ui::ControlStateNormal);
        badge->setTitleColor(ui::Color::white(), ui::ControlStateNormal);
        badge->titleLabel()->setFont(Style::nameFont());
        storeInfoAuthenticationBtn_ = badge;
    }
    return storeInfoAuthenticationBtn_;
}

std::shared_ptr<QRVTitleAndIcoView> QRVStoreDetailsVC::bottomUserView() {
    if (!bottomUserView_) {
        bottomUserView_ = QRVTitleAndIcoView::create();
        bottomUserView_->icoView()->setImage(UIImageColor::imageWithColor(Style::accent));
        bottomUserView_->titleLab()->setText("文章作者的名字");
        bottomUserView_->autographLab()->setText("发布时间和阅读量");
        bottomUserView_->followBtn()->setTitle("关注", ui::ControlStateNormal);
        // The row is only for show: its follow button receives no taps.
        bottomUserView_->setUserInteractionEnabled(false);
    }
    return bottomUserView_;
}

std::shared_ptr<QRVDetailsFourBtnView> QRVStoreDetailsVC::bottomFourBtnView() {
    if (!bottomFourBtnView_) {
        bottomFourBtnView_ = makeFourBtnView();
    }
    return bottomFourBtnView_;
}

std::shared_ptr<ui::ImageView> QRVStoreDetailsVC::bottomImageView() {
    if (!bottomImageView_) {
        bottomImageView_ =
            std::make_shared<ui::ImageView>(ui::Image::named("picture_enlarge_default"));
        bottomImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
        bottomImageView_->setClipsToBounds(true);
    }
    return bottomImageView_;
}

std::shared_ptr<ui::TableView> QRVStoreDetailsVC::bottomTabView() {
    if (!bottomTabView_) {
        bottomTabView_ = std::make_shared<ui::TableView>(ui::TableViewStyle::Plain);
        bottomTabView_->setBackgroundColor(Style::pageBackground);
        bottomTabView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
        bottomTabView_->setShowsVerticalScrollIndicator(false);
        bottomTabView_->setScrollEnabled(false);
        // Builds a QRVDetailsBottomCell for kCellIdentifier whenever the table needs a new cell to
        // hand out.
        bottomTabView_->registerClass(kCellIdentifier, [](const std::string& identifier) {
            return QRVDetailsBottomCell::initWithStyle(ui::TableViewCellStyle::Default, identifier);
        });
        bottomTabView_->setDataSource(weakSelf<QRVStoreDetailsVC>());
        bottomTabView_->setDelegate(weakSelf<QRVStoreDetailsVC>());
    }
    return bottomTabView_;
}

std::shared_ptr<QRVDetailsBottomToolBar> QRVStoreDetailsVC::bottomToolBar() {
    if (!bottomToolBar_) {
        bottomToolBar_ = QRVDetailsBottomToolBar::initDetailsForStoreWithBtnImageStrArray(
            {"button_friends", "button_collection", "button_find", "button_share"});
        // Tool bar taps reach bottomToolBarClickBtn, which ignores them.
        bottomToolBar_->setDelegate(weakSelf<QRVStoreDetailsVC>());
    }
    return bottomToolBar_;
}

void QRVStoreDetailsVC::viewDidLoad() {
    XQNavController::viewDidLoad();
    // Every view must be in the hierarchy before layoutConstraints ties the views to one another.
    // The loading bar and the tool bar are added after the scroll view, so they sit above it.
    mainView()->addSubview(backgroundScrollView());
    auto scroll = backgroundScrollView();
    scroll->addSubview(storeImageView());
    scroll->addSubview(topFourBtnView());
    scroll->addSubview(storeInfoView());
    storeInfoView()->addSubview(storeInfoHeadImgBtn());
    storeInfoView()->addSubview(storeInfoTitleLab());
    storeInfoView()->addSubview(storeInfoAutographLab());
    storeInfoView()->addSubview(storeInfoAuthenticationBtn());
    scroll->addSubview(myWkWeb());
    scroll->addSubview(bottomUserView());
    scroll->addSubview(bottomFourBtnView());
    scroll->addSubview(bottomImageView());
    scroll->addSubview(bottomTabView());
    mainView()->addSubview(progressView());
    mainView()->addSubview(bottomToolBar());
    layoutConstraints();
    bindReactive();
}

void QRVStoreDetailsVC::layoutConstraints() {
    auto main = mainView();
    auto scroll = backgroundScrollView();
    auto card = storeInfoView();
    // A block of the column: full width, `gap` below the one above.
    auto hang = [&](const std::shared_ptr<ui::View>& block, const std::shared_ptr<ui::View>& above,
                    double gap, double height) {
        block->makeConstraints([&](layout::ConstraintMaker& make) {
            make.top().equalTo(layout::bottom(above)).offset(gap);
            make.left().equalTo(scroll);
            make.width().equalTo(main);
            make.height().equalTo(height);
        });
    };

    scroll->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().left().right().equalTo(main);
        // Ends 2 above the tool bar, so the column never runs under it.
        make.bottom().equalTo(layout::top(bottomToolBar())).offset(-sp(2));
    });
    // The content is as wide as the screen, so it scrolls only vertically.
    storeImageView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().left().right().equalTo(scroll);
        make.width().equalTo(main);
        make.height().equalTo(sp(180));
    });
    hang(topFourBtnView(), storeImageView(), 0, sp(130));
    hang(card, topFourBtnView(), sp(15), sp(261));
    // Inside the 261-high card the head runs from 43 to 113, the name starts 18 below the head,
    // the address 10 below the name, and the 24-high badge sits 43 above the bottom, from 194 to
    // 218.
    storeInfoHeadImgBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.size().equalTo(ui::Size{sp(70), sp(70)});
        make.top().equalTo(card).offset(sp(43));
        make.centerX().equalTo(card);
    });
    storeInfoTitleLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(layout::bottom(storeInfoHeadImgBtn())).offset(sp(18));
        make.left().right().equalTo(card);
    });
    storeInfoAutographLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(layout::bottom(storeInfoTitleLab())).offset(sp(10));
        make.left().right().equalTo(card);
    });
    storeInfoAuthenticationBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.size().equalTo(ui::Size{sp(61), sp(24)});
        make.bottom().equalTo(card).offset(-sp(43));
        make.centerX().equalTo(card);
    });
    // No page yet: the web view is 0 high until its first page has loaded.
    hang(myWkWeb(), card, 0, 0);
    hang(bottomUserView(), myWkWeb(), sp(0.5), sp(70));
    hang(bottomFourBtnView(), bottomUserView(), sp(0.5), sp(130));
    bottomImageView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(layout::bottom(bottomFourBtnView())).offset(sp(15));
        make.left().equalTo(scroll).offset(sp(15));
        make.width().equalTo(main).offset(-sp(30));
        make.height().equalTo(sp(120));
    });
    hang(bottomTabView(), bottomImageView(), sp(15), sp(kRows * kRowHeight));
    // Pinning the last block to the scroll view's bottom closes the chain, so the content height
    // follows the blocks: the values given to sp add up to 1248 plus the web page's height.
    bottomTabView()->makeConstraints(
        [&](layout::ConstraintMaker& make) { make.bottom().equalTo(scroll).offset(-sp(2)); });

    progressView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().left().right().equalTo(main);
        make.height().equalTo(sp(2));
    });
    bottomToolBar()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.bottom().left().right().equalTo(main);
        make.height().equalTo(sp(63));
    });
}

void QRVStoreDetailsVC::bindReactive() {
    // The bar follows the web view's loading progress; both subscriptions end when this page's
    // disposables are released.
    progressView()->follow(myWkWeb()).disposedBy(disposables());
    // The page's height changes with its width and as its pictures arrive.
    WebPageHeight::follow(myWkWeb()).disposedBy(disposables());
}

void QRVStoreDetailsVC::didStartProvisionalNavigation(web::WebView&) {
    // Shown again on each new load, such as a followed link, because showContent hid it after the
    // previous load.
    progressView()->setHidden(false);
}

void QRVStoreDetailsVC::didFinishNavigation(web::WebView&) {
    // A page may come before the screen's first layout: the web view takes its width first, so
    // that the page's height is the one at that width.
    if (auto* window = view()->window()) {
        window->layoutIfNeeded();
    }
    WebPageHeight::fit(myWkWeb());
    showContent();
    // A page that follows a link starts at its top, within the column as it is now.
    auto scroll = backgroundScrollView();
    // Example: the web view starts at y 586 and the reader is at 900 when a link loads, so the
    // offset moves back to 586. If the new page leaves only 500 of scrolling, the offset goes to
    // 500 instead. An offset above the web view, such as one showing the card, is kept.
    const double top = std::min(myWkWeb()->frame().y(), scroll->maximumContentOffset().y);
    if (scroll->contentOffset().y > top) {
        scroll->setContentOffset({scroll->contentOffset().x, top});
    }
}

void QRVStoreDetailsVC::didFailNavigation(web::WebView&, const net::HttpError&) {
    // The web view's height is not refitted here and stays 0 if no page has loaded yet, but the
    // column is still revealed so it never stays invisible.
    showContent();
}

void QRVStoreDetailsVC::showContent() {
    progressView()->hideFadingIn(view(), backgroundScrollView());
}

int QRVStoreDetailsVC::numberOfSectionsInTableView(ui::TableView&) {
    return 1;
}

int QRVStoreDetailsVC::numberOfRowsInSection(ui::TableView&, int) {
    return kRows;
}

std::shared_ptr<ui::TableViewCell>
QRVStoreDetailsVC::cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath) {
    // No content is set, so each row shows the cell as its factory built it.
    return tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
}

std::optional<double> QRVStoreDetailsVC::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath) {
    // Matches the table's fixed height in layoutConstraints, which is built from the same kRows
    // and kRowHeight.
    return sp(kRowHeight);
}

void QRVStoreDetailsVC::fourBtnViewClickBtn(ui::Button& btn) {
    // The tag is the only key, so the top and bottom rows behave the same: tag 1 pushes the reward
    // screen, tag 3 the order form, and any other tag does nothing.
    switch (btn.tag()) {
    case 1:
        push(std::make_shared<QRVArticleGratuityVC>());
        break;
    case 3:
        push(std::make_shared<QRVCommodityOrServiceOrderVC>());
        break;
    default:
        break;
    }
}

// Tool bar taps are received and dropped.
void QRVStoreDetailsVC::bottomToolBarClickBtn(const std::shared_ptr<ui::Button>&) {}
