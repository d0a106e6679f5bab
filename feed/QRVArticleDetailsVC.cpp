/*
 * Builds an article details screen in one scroll view, from top to bottom: a title, an author row
 * and a three-button row, a web body, a second author row and button row, a picture, and a
 * three-row table. A loading bar sits above the scroll view and a tool bar below it. Each view is
 * made on first use by its accessor, so viewDidLoad, layoutConstraints and bindReactive all reach
 * the same instances. The scroll view starts fully transparent. When the body's load ends, whether
 * it failed or not, the body's height is fitted and the loading bar reveals the page. The
 * controller is the delegate of the web view, the table, both button rows and the tool bar.
 */
#include "feed/QRVArticleDetailsVC.h"

#include "commerce/QRVArticleGratuityVC.h"
#include "commerce/QRVRecommendOrderVC.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/layout/ConstraintMaker.h"
#include "shell/AppConfig.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"
#include "shell/widgets/QRVDetailsBottomCell.h"
#include "shell/widgets/UIImageColor.h"
#include "shell/widgets/WebPageHeight.h"

namespace {

// The table registers this identifier and cellForRowAtIndexPath asks for it, so both must match.
constexpr const char* kRelatedCell = "Article";
// Sets both the row count and, multiplied by the row height, the table's fixed height in
// layoutConstraints.
constexpr int kRelatedRows = 3;
constexpr double kRelatedRowHeight = 103;
// The buttons of both three-button rows; the middle one, "点赞", opens nothing.
constexpr int kRewardTag = 0;
constexpr int kRecommendTag = 2;

} // namespace

std::shared_ptr<ui::ScrollView> QRVArticleDetailsVC::backgroundScrollView() {
    if (!backgroundScrollView_) {
        backgroundScrollView_ = std::make_shared<ui::ScrollView>();
        backgroundScrollView_->setShowsVerticalScrollIndicator(false);
        // Starts fully transparent; showBody hands it to the loading bar's hideFadingIn once the
        // body's load ends.
        backgroundScrollView_->setAlpha(0);
    }
    return backgroundScrollView_;
}

std::shared_ptr<ui::TextView> QRVArticleDetailsVC::articleTitle() {
    if (!articleTitle_) {
        articleTitle_ = std::make_shared<ui::TextView>();
        articleTitle_->setBackgroundColor(ui::Color::white());
        articleTitle_->setEditable(false);
        articleTitle_->setSelectable(false);
        articleTitle_->setScrollEnabled(false);
        // The title only shows text. It is given no height in layoutConstraints, so it takes its
        // height from its text.
        articleTitle_->setUserInteractionEnabled(false);
        articleTitle_->setFont(Style::headlineFont());
        articleTitle_->setTextColor(Style::darkText);
        articleTitle_->setLineSpacing(sp(7));
        articleTitle_->setTextContainerInset({sp(20), sp(12), sp(20), sp(12)});
        articleTitle_->setText("新城区荒草丛中立着的那座雕塑，究竟是谁的作品，又为何无人过问？");
    }
    return articleTitle_;
}

// Each call builds a fresh header, so the top and bottom author rows are separate views with the
// same content; interaction is off for the whole header, its follow button included.
std::shared_ptr<QRVTitleAndIcoView> QRVArticleDetailsVC::makeUserView() {
    auto header = QRVTitleAndIcoView::create();
    header->followBtn()->setTitle("关注", ui::ControlStateNormal);
    header->icoView()->setImage(UIImageColor::imageWithColor(Style::accent));
    header->titleLab()->setText("文章作者的名字");
    header->autographLab()->setText("发布时间和阅读量");
    header->setUserInteractionEnabled(false);
    return header;
}

std::shared_ptr<QRVTitleAndIcoView> QRVArticleDetailsVC::topUserView() {
    if (!topUserView_) {
        topUserView_ = makeUserView();
    }
    return topUserView_;
}

std::shared_ptr<QRVTitleAndIcoView> QRVArticleDetailsVC::bottomUserView() {
    if (!bottomUserView_) {
        bottomUserView_ = makeUserView();
    }
    return bottomUserView_;
}

// Each call makes a new row with the same titles and icons and this controller as delegate, so
// both rows report to threeBtnViewClickBtn.
std::shared_ptr<QRVDetailsThreeBtnView> QRVArticleDetailsVC::makeThreeBtnView() {
    auto row = QRVDetailsThreeBtnView::initThreeWithTitleArr(
        {"打赏", "点赞", "推荐"}, {"tab_text_reward", "tab_text_fabulous", "tab_text_recommend"});
    row->setDelegate(sharedSelf<QRVArticleDetailsVC>());
    return row;
}

std::shared_ptr<QRVDetailsThreeBtnView> QRVArticleDetailsVC::topThreeBtnView() {
    if (!topThreeBtnView_) {
        topThreeBtnView_ = makeThreeBtnView();
    }
    return topThreeBtnView_;
}

std::shared_ptr<QRVDetailsThreeBtnView> QRVArticleDetailsVC::bottomThreeBtnView() {
    if (!bottomThreeBtnView_) {
        bottomThreeBtnView_ = makeThreeBtnView();
    }
    return bottomThreeBtnView_;
}

// The request starts as soon as the web view is first made, which viewDidLoad does. Its own
// scrolling is off, so the outer scroll view does the scrolling and the body has to be as tall as
// its content.
std::shared_ptr<web::WebView> QRVArticleDetailsVC::myWkWeb() {
    if (!myWkWeb_) {
        myWkWeb_ = web::WebView::create();
        myWkWeb_->scrollView()->setScrollEnabled(false);
        myWkWeb_->setNavigationDelegate(sharedSelf<QRVArticleDetailsVC>());
        myWkWeb_->loadRequest(AppConfig::shared().articlePageUrl());
    }
    return myWkWeb_;
}

std::shared_ptr<ui::ImageView> QRVArticleDetailsVC::bottomImageView() {
    if (!bottomImageView_) {
        bottomImageView_ = std::make_shared<ui::ImageView>();
        bottomImageView_->setImage(ui::Image::named("picture_enlarge_default"));
        bottomImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
        bottomImageView_->setClipsToBounds(true);
    }
    return bottomImageView_;
}

std::shared_ptr<ui::TableView> QRVArticleDetailsVC::bottomTabView() {
    if (!bottomTabView_) {
        bottomTabView_ = std::make_shared<ui::TableView>(ui::TableViewStyle::Plain);
        bottomTabView_->setBackgroundColor(Style::pageBackground);
        // The factory builds the same cell class that cellForRowAtIndexPath falls back to.
        bottomTabView_->registerClass(kRelatedCell, [](const std::string& identifier) {
            return QRVDetailsBottomCell::initWithStyle(ui::TableViewCellStyle::Default, identifier);
        });
        auto self = sharedSelf<QRVArticleDetailsVC>();
        bottomTabView_->setDataSource(self);
        bottomTabView_->setDelegate(self);
        bottomTabView_->setShowsVerticalScrollIndicator(false);
        bottomTabView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
        // With scrolling off, the table shows all its rows at its fixed height inside the outer
        // scroll view.
        bottomTabView_->setScrollEnabled(false);
    }
    return bottomTabView_;
}

std::shared_ptr<WebLoadingBar> QRVArticleDetailsVC::progressView() {
    if (!progressView_) {
        progressView_ = std::make_shared<WebLoadingBar>(Style::accent, Style::pageBackground);
    }
    return progressView_;
}

std::shared_ptr<QRVDetailsBottomToolBar> QRVArticleDetailsVC::bottomToolBar() {
    if (!bottomToolBar_) {
        bottomToolBar_ = QRVDetailsBottomToolBar::initDetailsForArticleWithBtnImageStrArray(
            {"button_share", "button_find", "button_collection", "button_friends"});
        bottomToolBar_->setDelegate(sharedSelf<QRVArticleDetailsVC>());
    }
    return bottomToolBar_;
}

void QRVArticleDetailsVC::viewDidLoad() {
    XQNavController::viewDidLoad();
    mainView()->addSubview(backgroundScrollView());
    // Views are added in page order, top to bottom, and all are inside the scroll view before
    // layoutConstraints ties each one to the view above it.
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
             articleTitle(), topUserView(), topThreeBtnView(), myWkWeb(), bottomUserView(),
             bottomThreeBtnView(), bottomImageView(), bottomTabView()}) {
        backgroundScrollView()->addSubview(view);
    }
    // The loading bar and the tool bar sit outside the scroll view, so they do not move when the
    // page scrolls.
    mainView()->addSubview(progressView());
    mainView()->addSubview(bottomToolBar());
    layoutConstraints();
    // Runs last, once every view exists and is placed.
    bindReactive();
}

void QRVArticleDetailsVC::layoutConstraints() {
    auto main = mainView();
    auto scroll = backgroundScrollView();
    scroll->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().left().right().equalTo(main);
        // The scroll view ends 2 sp above the tool bar, so the page never runs under it.
        make.bottom().equalTo(layout::top(bottomToolBar())).offset(-sp(2));
    });
    // A row of the page: across mainView, `gap` below the view above it, `height` high.
    auto row = [&](const std::shared_ptr<ui::View>& view, const std::shared_ptr<ui::View>& above,
                   double gap, double height) {
        view->makeConstraints([&](layout::ConstraintMaker& make) {
            make.top().equalTo(layout::bottom(above)).offset(gap);
            make.left().right().equalTo(main);
            make.height().equalTo(height);
        });
    };
    articleTitle()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(scroll);
        make.left().right().equalTo(main);
    });
    // 70 sp is too low for both lines of an author row: its name keeps its height and the
    // signature gives way.
    row(topUserView(), articleTitle(), sp(0.5), sp(70));
    row(topThreeBtnView(), topUserView(), sp(0.5), sp(130));
    // No height until a load has ended.
    row(myWkWeb(), topThreeBtnView(), 0, 0);
    row(bottomUserView(), myWkWeb(), sp(0.5), sp(70));
    row(bottomThreeBtnView(), bottomUserView(), sp(0.5), sp(130));
    bottomImageView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(layout::bottom(bottomThreeBtnView())).offset(sp(15));
        make.left().equalTo(main).offset(sp(15));
        make.right().equalTo(main).offset(-sp(15));
        make.height().equalTo(sp(120));
    });
    // Pinning the table's bottom to the scroll view completes the chain from the title down. The
    // fixed parts, summed before scaling, are 2 of gaps, 400 of author and button rows, 15+120 for
    // the picture, 15+309 for the table and 2 at the foot, 863 in all, plus the heights of the
    // title and the body.
    bottomTabView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(layout::bottom(bottomImageView())).offset(sp(15));
        make.left().right().equalTo(main);
        make.height().equalTo(kRelatedRows * sp(kRelatedRowHeight));
        make.bottom().equalTo(scroll).offset(-sp(2));
    });
    progressView()->makeConstraints([&](layout::ConstraintMaker& make) {
        // The 2 sp bar lies flush at the top of mainView, across the scroll view's top edge.
        make.top().left().right().equalTo(main).offset(0);
        make.height().equalTo(sp(2));
    });
    bottomToolBar()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.bottom().left().right().equalTo(main);
        make.height().equalTo(sp(63));
    });
}

void QRVArticleDetailsVC::bindReactive() {
    // Both bindings are added to disposables(), so the following stops when the controller's bag
    // is disposed.
    progressView()->follow(myWkWeb()).disposedBy(disposables());
    // The body's height changes with its width and as its pictures arrive.
    WebPageHeight::follow(myWkWeb()).disposedBy(disposables());
}

void QRVArticleDetailsVC::showBody() {
    // The body is fitted first, so the page is revealed with the body's height already set.
    WebPageHeight::fit(myWkWeb());
    progressView()->hideFadingIn(view(), backgroundScrollView());
}

void QRVArticleDetailsVC::didStartProvisionalNavigation(web::WebView&) {
    // Each new load shows the loading bar again, even after an earlier load has revealed the page.
    progressView()->setHidden(false);
}

// An empty body shows the page too, with no body between the button rows.
void QRVArticleDetailsVC::didFinishNavigation(web::WebView&) {
    showBody();
}

// A failed load keeps what the body showed before, or nothing.
void QRVArticleDetailsVC::didFailNavigation(web::WebView&, const net::HttpError&) {
    showBody();
}

// The section index is ignored, so every section the table asks about has three rows.
int QRVArticleDetailsVC::numberOfRowsInSection(ui::TableView&, int) {
    return kRelatedRows;
}

std::shared_ptr<ui::TableViewCell>
QRVArticleDetailsVC::cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath) {
    // A cell is reused when the table has one for kRelatedCell, else made directly. The index path
    // is ignored, so every row shows the same default cell.
    auto cell = tableView.dequeueReusableCellWithIdentifier(kRelatedCell);
    if (!cell) {
        cell = QRVDetailsBottomCell::initWithStyle(ui::TableViewCellStyle::Default, kRelatedCell);
    }
    return cell;
}

// The same height sets the table's fixed height in layoutConstraints, so all three rows fit with
// scrolling off.
std::optional<double> QRVArticleDetailsVC::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath) {
    return sp(kRelatedRowHeight);
}

// Both button rows share this handler, so the top and bottom rows open the same screens, and each
// tap makes a new screen.
void QRVArticleDetailsVC::threeBtnViewClickBtn(const std::shared_ptr<QRVSmartBtn>& btn) {
    std::shared_ptr<ui::ViewController> next;
    switch (btn->tag()) {
    case kRewardTag:
        next = std::make_shared<QRVArticleGratuityVC>();
        break;
    case kRecommendTag:
        next = std::make_shared<QRVRecommendOrderVC>();
        break;
    default:
        return;
    }
    // Without a navigation controller, the screen just made is dropped and nothing opens.
    if (auto nav = navigationController()) {
        nav->pushViewController(next, true);
    }
}

// No tool bar button does anything.
void QRVArticleDetailsVC::bottomToolBarClickBtn(const std::shared_ptr<ui::Button>&) {}
