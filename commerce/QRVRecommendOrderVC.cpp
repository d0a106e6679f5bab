/*
 * Assembles the promotion order page inside a scroll view. The page holds a commodity header, a
 * three-button row with three values along its bottom, rows for days, share red packets and their
 * count, the total, and two payment rows. Every view is made lazily with sample values and kept,
 * so viewDidLoad and layoutConstraints reach the same ones. viewDidLoad nests the views first;
 * layoutConstraints then stacks full-width blocks from top to bottom and closes the stack at the
 * scroll view's bottom. The page is also the three-button row's delegate.
 */
#include "commerce/QRVRecommendOrderVC.h"

#include "commerce/TextLabel.h"
#include "platform/ui/layout/ConstraintMaker.h"
#include "platform/ui/views/Screen.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"

std::shared_ptr<ui::ScrollView> QRVRecommendOrderVC::backScrollView() {
    if (!backScrollView_) {
        backScrollView_ = std::make_shared<ui::ScrollView>();
        backScrollView_->setBackgroundColor(Style::pageBackground);
        backScrollView_->setShowsVerticalScrollIndicator(false);
    }
    return backScrollView_;
}

std::shared_ptr<ui::View> QRVRecommendOrderVC::topBackView() {
    if (!topBackView_) {
        topBackView_ = std::make_shared<ui::View>();
        topBackView_->setBackgroundColor(ui::Color::white());
    }
    return topBackView_;
}

std::shared_ptr<QRVCommodityOrServiceView> QRVRecommendOrderVC::topCommodityOrServiceView() {
    if (!topCommodityOrServiceView_) {
        topCommodityOrServiceView_ =
            QRVCommodityOrServiceView::create(QRVCommodityOrServiceView::Alignment::Leading);
        topCommodityOrServiceView_->showPlaceholderItem();
    }
    return topCommodityOrServiceView_;
}

std::shared_ptr<QRVDetailsThreeBtnView> QRVRecommendOrderVC::topThreeBtnView() {
    if (!topThreeBtnView_) {
        // Titles and image names pair up by position: the first title takes the first image name,
        // and so on.
        topThreeBtnView_ = QRVDetailsThreeBtnView::initThreeWithTitleArr(
            {"推荐到首页", "分享红包", "点赞红包"},
            {"tab_text_recommend", "tab_text_reward", "tab_recommend_praise"});
        topThreeBtnView_->setDelegate(sharedSelf<QRVRecommendOrderVC>());
    }
    return topThreeBtnView_;
}

std::shared_ptr<ui::Label> QRVRecommendOrderVC::makeValueLab(const std::string& text) {
    auto label = TextLabel::make(text, Style::captionFont(), Style::secondaryText);
    label->setTextAlignment(ui::TextAlignment::Center);
    return label;
}

std::shared_ptr<ui::Label> QRVRecommendOrderVC::dayLab() {
    if (!dayLab_) {
        dayLab_ = makeValueLab("2天");
    }
    return dayLab_;
}

std::shared_ptr<ui::Label> QRVRecommendOrderVC::shareMoneyLab() {
    if (!shareMoneyLab_) {
        shareMoneyLab_ = makeValueLab("0元");
    }
    return shareMoneyLab_;
}

std::shared_ptr<ui::Label> QRVRecommendOrderVC::likesMoneyLab() {
    if (!likesMoneyLab_) {
        likesMoneyLab_ = makeValueLab("0元");
    }
    return likesMoneyLab_;
}

std::shared_ptr<QRVSetUpOtherBtn>
QRVRecommendOrderVC::makeExplanationRow(const std::string& title, const std::string& content) {
    // Sets a heading font and dark colour on the title and left alignment on the content, on top
    // of what the factory sets.
    auto row = QRVSetUpOtherBtn::initWithTopTitleStr(title, content);
    row->titleLab()->setFont(Style::headingFont());
    row->titleLab()->setTextColor(Style::darkText);
    row->subLab()->setTextAlignment(ui::TextAlignment::Left);
    return row;
}

std::shared_ptr<QRVSetUpOtherBtn> QRVRecommendOrderVC::toHomeBtn() {
    if (!toHomeBtn_) {
        toHomeBtn_ =
            makeExplanationRow("推荐到首页", "在首页随机出现您的内容 每日约增加5000+阅读量");
    }
    return toHomeBtn_;
}

std::shared_ptr<QRVSetUpOtherBtn> QRVRecommendOrderVC::addDayNumBtn() {
    if (!addDayNumBtn_) {
        addDayNumBtn_ = QRVSetUpOtherBtn::initWithTitleAndLabStr("增加推荐天数", "");
    }
    return addDayNumBtn_;
}

std::shared_ptr<QRVNumAddOrReduceView> QRVRecommendOrderVC::numAddOrReduceView() {
    if (!numAddOrReduceView_) {
        // 0.5 is the width of the count box's border.
        numAddOrReduceView_ = QRVNumAddOrReduceView::create(0.5);
    }
    return numAddOrReduceView_;
}

// These three forward to the quantity control, which creates the control and its parts if they do
// not exist yet.
std::shared_ptr<ui::Button> QRVRecommendOrderVC::addBtn() {
    return numAddOrReduceView()->addBtn();
}

std::shared_ptr<ui::Button> QRVRecommendOrderVC::reduceBtn() {
    return numAddOrReduceView()->reduceBtn();
}

std::shared_ptr<ui::Label> QRVRecommendOrderVC::numLab() {
    return numAddOrReduceView()->numLab();
}

std::shared_ptr<QRVSetUpOtherBtn> QRVRecommendOrderVC::friendsShareBtn() {
    if (!friendsShareBtn_) {
        friendsShareBtn_ =
            makeExplanationRow("奖励分享的朋友", "鼓励用户分享您的内容  分享后随机获得您的红包");
    }
    return friendsShareBtn_;
}

std::shared_ptr<QRVLabAndTextBtn> QRVRecommendOrderVC::addRedPacketsMoneyBtn() {
    if (!addRedPacketsMoneyBtn_) {
        addRedPacketsMoneyBtn_ =
            QRVLabAndTextBtn::initWithTitle("增加分享红包总金额", "填写总金额");
        addRedPacketsMoneyBtn_->detailsTf()->setFont(Style::amountFont());
    }
    return addRedPacketsMoneyBtn_;
}

std::shared_ptr<QRVLabAndTextBtn> QRVRecommendOrderVC::addRedPacketsNumBtn() {
    if (!addRedPacketsNumBtn_) {
        addRedPacketsNumBtn_ = QRVLabAndTextBtn::initWithTitle("红包个数", "填写个数");
        addRedPacketsNumBtn_->detailsTf()->setFont(Style::bodyFont());
    }
    return addRedPacketsNumBtn_;
}

std::shared_ptr<QRVSetUpOtherBtn> QRVRecommendOrderVC::orderPriceBtn() {
    if (!orderPriceBtn_) {
        orderPriceBtn_ = QRVSetUpOtherBtn::initWithTitleAndLabStr("共计  10.00元", "");
        // Only the title shows, in the total's font and the money colour.
        orderPriceBtn_->subLab()->setHidden(true);
        orderPriceBtn_->titleLab()->setFont(Style::totalFont());
        orderPriceBtn_->titleLab()->setTextColor(Style::moneyText);
    }
    return orderPriceBtn_;
}

std::shared_ptr<QRVPayBtn> QRVRecommendOrderVC::wechatBtn() {
    if (!wechatBtn_) {
        wechatBtn_ = QRVPayBtn::initWithIcoStr("tab_share_wechat", "微信支付");
    }
    return wechatBtn_;
}

std::shared_ptr<QRVPayBtn> QRVRecommendOrderVC::aliPayBtn() {
    if (!aliPayBtn_) {
        aliPayBtn_ = QRVPayBtn::initWithIcoStr("tab_pay_alipay", "支付宝支付");
    }
    return aliPayBtn_;
}

void QRVRecommendOrderVC::viewDidLoad() {
    XQNavController::viewDidLoad();
    mainView()->addSubview(backScrollView());
    backScrollView()->addSubview(topBackView());
    topBackView()->addSubview(topCommodityOrServiceView());
    backScrollView()->addSubview(topThreeBtnView());
    // The three values go inside the button row so they can be placed against it.
    for (const auto& label : {dayLab(), shareMoneyLab(), likesMoneyLab()}) {
        topThreeBtnView()->addSubview(label);
    }
    backScrollView()->addSubview(toHomeBtn());
    backScrollView()->addSubview(addDayNumBtn());
    // The quantity control lives inside its row, which later gives it its top, bottom and right.
    addDayNumBtn()->addSubview(numAddOrReduceView());
    // The list is typed as ui::View because the rows have different types and a braced list needs
    // one element type.
    for (const auto& row : std::initializer_list<std::shared_ptr<ui::View>>{
             friendsShareBtn(), addRedPacketsMoneyBtn(), addRedPacketsNumBtn(), orderPriceBtn(),
             wechatBtn(), aliPayBtn()}) {
        backScrollView()->addSubview(row);
    }
    layoutConstraints();
}

void QRVRecommendOrderVC::layoutConstraints() {
    auto main = mainView();
    auto scroll = backScrollView();
    // The scroll view fills the whole main view; this page has no fixed bar below it.
    scroll->makeConstraints([&](layout::ConstraintMaker& make) { make.edges().equalTo(main); });
    topBackView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(scroll).offset(0);
        make.left().right().equalTo(main);
        make.height().equalTo(sp(88));
    });
    topCommodityOrServiceView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.left().equalTo(topBackView()).offset(sp(5));
        make.right().equalTo(topBackView()).offset(-sp(1));
        make.top().equalTo(topBackView()).offset(sp(15));
        make.bottom().equalTo(topBackView()).offset(-sp(15));
    });
    // A full-width block `gap` below the one above, `height` high.
    auto block = [&](const std::shared_ptr<ui::View>& view, const std::shared_ptr<ui::View>& above,
                     double gap, double height) {
        view->makeConstraints([&](layout::ConstraintMaker& make) {
            // Widths come from the main view and heights are fixed, so each block's place depends
            // only on the block above it and the gap.
            make.top().equalTo(layout::bottom(above)).offset(gap);
            make.left().right().equalTo(main);
            make.height().equalTo(height);
        });
    };
    // The 0.5 sp gaps let the scroll view's page background show as a thin line between rows; the
    // 9 sp and 10 sp gaps separate sections.
    block(topThreeBtnView(), topBackView(), sp(0.5), sp(150));
    auto row = topThreeBtnView();
    auto share = shareMoneyLab();
    dayLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.width().equalTo(share);
        make.right().equalTo(layout::left(share)).offset(-sp(5));
        // All three value bottoms sit 20 sp above the row's bottom; the outer two also take the
        // middle one's width and centre line.
        make.bottom().equalTo(row).offset(-sp(20));
        make.centerY().equalTo(share);
    });
    share->makeConstraints([&](layout::ConstraintMaker& make) {
        make.centerX().equalTo(row);
        // The width is a constant taken from the screen once, when the constraint is made. Example
        // on a 375 point screen: the middle value is 93.75 wide and spans 140.625 to 234.375. The
        // day value ends 5 points before it, at 135.625, and the likes value starts at 239.375.
        make.width().equalTo(ui::Screen::main().bounds().width() * 0.25);
        make.bottom().equalTo(row).offset(-sp(20));
    });
    likesMoneyLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.width().height().equalTo(share);
        make.left().equalTo(layout::right(share)).offset(sp(5));
        make.bottom().equalTo(row).offset(-sp(20));
        make.centerY().equalTo(share);
    });
    block(toHomeBtn(), topThreeBtnView(), sp(9), sp(86));
    block(addDayNumBtn(), toHomeBtn(), sp(0.5), sp(65));
    numAddOrReduceView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().bottom().right().equalTo(addDayNumBtn());
        // The control takes half the screen width and is pinned to the row's right. On a 375 point
        // screen that is 187.5 points for the control's 159 sp of parts.
        make.width().equalTo(ui::Screen::main().bounds().width() * 0.5);
    });
    block(friendsShareBtn(), addDayNumBtn(), sp(9), sp(86));
    block(addRedPacketsMoneyBtn(), friendsShareBtn(), sp(0.5), sp(65));
    block(addRedPacketsNumBtn(), addRedPacketsMoneyBtn(), sp(0.5), sp(65));
    block(orderPriceBtn(), addRedPacketsNumBtn(), sp(10), sp(78));
    block(wechatBtn(), orderPriceBtn(), sp(10), sp(86));
    block(aliPayBtn(), wechatBtn(), sp(0.5), sp(86));
    // Closes the stack: 88 + 150.5 + 95 + 65.5 + 95 + 65.5 + 65.5 + 88 + 96 + 86.5, plus this 10
    // sp, gives 905.5 sp of content, which sets how far the page scrolls.
    aliPayBtn()->makeConstraints(
        [&](layout::ConstraintMaker& make) { make.bottom().equalTo(scroll).offset(-sp(10)); });
}

// Called with the tapped button of the three-button row; the body leaves the page as it is.
void QRVRecommendOrderVC::threeBtnViewClickBtn(const std::shared_ptr<QRVSmartBtn>&) {}
