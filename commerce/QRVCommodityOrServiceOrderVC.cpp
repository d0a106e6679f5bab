/*
 * Builds the order form as one scrolling column. Each part is made lazily by its getter on the
 * first call. viewDidLoad adds every part, nests the quantity stepper inside the quantity row, and
 * only then calls layoutConstraints, whose constraints refer to the scroll view, the main view and
 * the row above. hang stacks each row under the previous one. The last row is tied to the scroll
 * view's bottom, which gives the column its scrollable height.
 */
#include "commerce/QRVCommodityOrServiceOrderVC.h"

#include "platform/ui/layout/ConstraintMaker.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"
#include "shell/widgets/UILabelChangeLine.h"

std::shared_ptr<ui::ScrollView> QRVCommodityOrServiceOrderVC::backScrollView() {
    if (!backScrollView_) {
        backScrollView_ = std::make_shared<ui::ScrollView>();
        backScrollView_->setBackgroundColor(Style::pageBackground);
        backScrollView_->setShowsVerticalScrollIndicator(false);
    }
    return backScrollView_;
}

std::shared_ptr<ui::View> QRVCommodityOrServiceOrderVC::topBackView() {
    if (!topBackView_) {
        topBackView_ = std::make_shared<ui::View>();
        topBackView_->setBackgroundColor(ui::Color::white());
    }
    return topBackView_;
}

std::shared_ptr<QRVCommodityOrServiceView>
QRVCommodityOrServiceOrderVC::topCommodityOrServiceView() {
    if (!topCommodityOrServiceView_) {
        topCommodityOrServiceView_ =
            QRVCommodityOrServiceView::create(QRVCommodityOrServiceView::Alignment::Leading);
        topCommodityOrServiceView_->showPlaceholderItem();
    }
    return topCommodityOrServiceView_;
}

std::shared_ptr<QRVSetUpOtherBtn> QRVCommodityOrServiceOrderVC::expressInfoBtn() {
    if (!expressInfoBtn_) {
        expressInfoBtn_ =
            QRVSetUpOtherBtn::initWithTitleAndLabStr("58.00元", "快递  5元    库存  3");
        expressInfoBtn_->titleLab()->setTextColor(Style::moneyText);
        expressInfoBtn_->titleLab()->setFont(Style::buttonFont());
    }
    return expressInfoBtn_;
}

std::shared_ptr<QRVSetUpOtherBtn> QRVCommodityOrServiceOrderVC::addressBtn() {
    if (!addressBtn_) {
        addressBtn_ = QRVSetUpOtherBtn::initWithTitleAndLabStr("地址", "用户地址");
        // The 9 sp line spacing is for an address that wraps inside its 78 sp row.
        UILabelChangeLine::changeLineSpaceForLabel(addressBtn_->subLab(), sp(9));
    }
    return addressBtn_;
}

std::shared_ptr<QRVLabAndTextBtn> QRVCommodityOrServiceOrderVC::userNameBtn() {
    if (!userNameBtn_) {
        userNameBtn_ = QRVLabAndTextBtn::initWithTitle("姓名", "用户姓名");
    }
    return userNameBtn_;
}

std::shared_ptr<QRVLabAndTextBtn> QRVCommodityOrServiceOrderVC::phoneBtn() {
    if (!phoneBtn_) {
        phoneBtn_ = QRVLabAndTextBtn::initWithTitle("电话", "用户电话号码");
    }
    return phoneBtn_;
}

std::shared_ptr<QRVLabAndTextBtn> QRVCommodityOrServiceOrderVC::leavingMessageBtn() {
    if (!leavingMessageBtn_) {
        leavingMessageBtn_ = QRVLabAndTextBtn::initWithTitle("留言", "用户给卖家的留言");
    }
    return leavingMessageBtn_;
}

std::shared_ptr<QRVSetUpOtherBtn> QRVCommodityOrServiceOrderVC::orderNumBtn() {
    if (!orderNumBtn_) {
        // The subtext is empty because the stepper fills the right half of this row.
        orderNumBtn_ = QRVSetUpOtherBtn::initWithTitleAndLabStr("数量", "");
    }
    return orderNumBtn_;
}

std::shared_ptr<QRVNumAddOrReduceView> QRVCommodityOrServiceOrderVC::numAddOrReduceView() {
    if (!numAddOrReduceView_) {
        numAddOrReduceView_ = QRVNumAddOrReduceView::create(sp(0.5));
    }
    return numAddOrReduceView_;
}

// These three forwarders create the stepper through numAddOrReduceView if needed, so they work
// even before viewDidLoad.
std::shared_ptr<ui::Button> QRVCommodityOrServiceOrderVC::addBtn() {
    return numAddOrReduceView()->addBtn();
}

std::shared_ptr<ui::Label> QRVCommodityOrServiceOrderVC::numLab() {
    return numAddOrReduceView()->numLab();
}

std::shared_ptr<ui::Button> QRVCommodityOrServiceOrderVC::reduceBtn() {
    return numAddOrReduceView()->reduceBtn();
}

std::shared_ptr<QRVSetUpOtherBtn> QRVCommodityOrServiceOrderVC::orderPriceBtn() {
    if (!orderPriceBtn_) {
        orderPriceBtn_ = QRVSetUpOtherBtn::initWithTitleAndLabStr("共计  10.00元", "");
        // The total uses only the title, so the empty subtext is hidden.
        orderPriceBtn_->subLab()->setHidden(true);
        orderPriceBtn_->titleLab()->setFont(Style::totalFont());
        orderPriceBtn_->titleLab()->setTextColor(Style::moneyText);
    }
    return orderPriceBtn_;
}

std::shared_ptr<QRVPayBtn> QRVCommodityOrServiceOrderVC::wechatBtn() {
    if (!wechatBtn_) {
        wechatBtn_ = QRVPayBtn::initWithIcoStr("tab_share_wechat", "微信支付");
    }
    return wechatBtn_;
}

std::shared_ptr<QRVPayBtn> QRVCommodityOrServiceOrderVC::aliPayBtn() {
    if (!aliPayBtn_) {
        aliPayBtn_ = QRVPayBtn::initWithIcoStr("tab_pay_alipay", "支付宝支付");
    }
    return aliPayBtn_;
}

void QRVCommodityOrServiceOrderVC::viewDidLoad() {
    XQNavController::viewDidLoad();
    mainView()->addSubview(backScrollView());
    backScrollView()->addSubview(topBackView());
    topBackView()->addSubview(topCommodityOrServiceView());
    // Adding order among these rows does not matter, since each row's place comes from
    // constraints. All of them must be added before layoutConstraints, because a constraint to a
    // view outside the hierarchy has no common ancestor.
    for (const auto& row : std::initializer_list<std::shared_ptr<ui::View>>{
             expressInfoBtn(), addressBtn(), userNameBtn(), phoneBtn(), leavingMessageBtn(),
             orderNumBtn()}) {
        backScrollView()->addSubview(row);
    }
    // The stepper is added to the quantity row, not the scroll view, and is constrained to that
    // row below.
    orderNumBtn()->addSubview(numAddOrReduceView());
    backScrollView()->addSubview(orderPriceBtn());
    backScrollView()->addSubview(wechatBtn());
    backScrollView()->addSubview(aliPayBtn());
    layoutConstraints();
}

void QRVCommodityOrServiceOrderVC::hang(const std::shared_ptr<ui::View>& row,
                                        const std::shared_ptr<ui::View>& above, double gap,
                                        double height) {
    auto scroll = backScrollView();
    auto main = mainView();
    row->makeConstraints([&](layout::ConstraintMaker& make) {
        // Each row hangs from the bottom of the row above it, so inserting a row means re-pointing
        // the next row's `above`.
        make.top().equalTo(layout::bottom(above)).offset(gap);
        make.left().equalTo(scroll);
        // The width comes from the main view rather than from the scroll view's right edge, so the
        // content is exactly the screen width.
        make.width().equalTo(main);
        make.height().equalTo(height);
    });
}

void QRVCommodityOrServiceOrderVC::layoutConstraints() {
    auto main = mainView();
    auto scroll = backScrollView();
    scroll->makeConstraints([&](layout::ConstraintMaker& make) { make.edges().equalTo(main); });
    // The content is as wide as the screen, so it scrolls only vertically.
    topBackView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().left().right().equalTo(scroll);
        make.width().equalTo(main);
        make.height().equalTo(sp(88));
    });
    auto top = topBackView();
    topCommodityOrServiceView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.left().equalTo(top).offset(sp(5));
        make.right().equalTo(top).offset(-sp(1));
        // An inset of 15 sp above and below in the 88 sp band leaves 58 sp, so the header's
        // picture is 58 sp tall. The picture starts at 5 + 12 = 17 sp from the left.
        make.top().equalTo(top).offset(sp(15));
        make.bottom().equalTo(top).offset(-sp(15));
    });
    // Gaps of 0.5 sp separate rows within a group. Gaps of 8 to 14 sp separate the groups: price,
    // address and contact, quantity, total, and payment.
    hang(expressInfoBtn(), topBackView(), sp(0.5), sp(48));
    hang(addressBtn(), expressInfoBtn(), sp(11), sp(78));
    hang(userNameBtn(), addressBtn(), sp(0.5), sp(48));
    hang(phoneBtn(), userNameBtn(), sp(0.5), sp(48));
    hang(leavingMessageBtn(), phoneBtn(), sp(0.5), sp(48));
    hang(orderNumBtn(), leavingMessageBtn(), sp(8), sp(78));

    auto row = orderNumBtn();
    numAddOrReduceView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().bottom().right().equalTo(row);
        // The stepper takes the right half of the screen width at the full row height.
        make.width().equalTo(main).multipliedBy(0.5);
    });

    hang(orderPriceBtn(), orderNumBtn(), sp(8), sp(78));
    hang(wechatBtn(), orderPriceBtn(), sp(14), sp(86));
    hang(aliPayBtn(), wechatBtn(), sp(0.5), sp(86));
    // Pinning the last row's bottom closes the chain. The content height is 88 + (0.5+48) +
    // (11+78) + 3×(0.5+48) + (8+78) + (8+78) + (14+86) + (0.5+86) + 10 = 739.5, in the units
    // passed to sp.
    aliPayBtn()->makeConstraints(
        [&](layout::ConstraintMaker& make) { make.bottom().equalTo(scroll).offset(-sp(10)); });
}
