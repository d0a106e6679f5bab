/*
 * Assembles the order details page. Each getter makes its view on the first call and keeps it, so
 * viewDidLoad and layoutConstraints reach the same views. viewDidLoad builds the tree first. The
 * scroll view holds the top band with its label, the commodity block with its price line, and the
 * buyer block. The bottom bar goes on the main view beside the scroll view. Only then does
 * viewDidLoad call layoutConstraints, whose constraints refer to those parents and siblings.
 */
#include "commerce/QRVOrdersDeatilsVC.h"

#include "commerce/BalanceBand.h"
#include "commerce/TextLabel.h"
#include "platform/ui/layout/ConstraintMaker.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"
#include "shell/widgets/UILabelChangeLine.h"

std::shared_ptr<ui::ScrollView> QRVOrdersDeatilsVC::myScView() {
    if (!myScView_) {
        myScView_ = std::make_shared<ui::ScrollView>();
        myScView_->setBackgroundColor(Style::pageBackground);
        myScView_->setShowsVerticalScrollIndicator(false);
    }
    return myScView_;
}

std::shared_ptr<ui::View> QRVOrdersDeatilsVC::ordersTopView() {
    if (!ordersTopView_) {
        ordersTopView_ = BalanceBand::band();
    }
    return ordersTopView_;
}

std::shared_ptr<ui::Label> QRVOrdersDeatilsVC::ordersTopLab() {
    if (!ordersTopLab_) {
        ordersTopLab_ = TextLabel::make("订单编号 201702280001\n2017/05/04 15:06:55",
                                        Style::captionFont(), ui::Color::white(), 0);
        // Puts 10 sp between the order-number line and the time line.
        UILabelChangeLine::changeLineSpaceForLabel(ordersTopLab_, sp(10));
    }
    return ordersTopLab_;
}

std::shared_ptr<ui::View> QRVOrdersDeatilsVC::ordersInfoView() {
    if (!ordersInfoView_) {
        ordersInfoView_ = std::make_shared<ui::View>();
        ordersInfoView_->setBackgroundColor(ui::Color::white());
    }
    return ordersInfoView_;
}

std::shared_ptr<QRVCommodityOrServiceView> QRVOrdersDeatilsVC::ordersImage() {
    if (!ordersImage_) {
        ordersImage_ =
            QRVCommodityOrServiceView::create(QRVCommodityOrServiceView::Alignment::Standard);
        ordersImage_->showPlaceholderItem();
    }
    return ordersImage_;
}

std::shared_ptr<ui::Label> QRVOrdersDeatilsVC::infoLab() {
    if (!infoLab_) {
        infoLab_ = TextLabel::make("单价 58.00 元   数量 X1   运费 0.00 元", Style::captionFont(),
                                   Style::moneyText);
    }
    return infoLab_;
}

std::shared_ptr<QRVOrderUserInfoView> QRVOrdersDeatilsVC::userInfoView() {
    if (!userInfoView_) {
        userInfoView_ = QRVOrderUserInfoView::create();
    }
    return userInfoView_;
}

std::shared_ptr<QRVPayOrTabbarView> QRVOrdersDeatilsVC::tabbarView() {
    if (!tabbarView_) {
        tabbarView_ = QRVPayOrTabbarView::create();
        tabbarView_->leftLab()->setText("待付款 58.00元");
        tabbarView_->rightBtn()->setTitle("改价", ui::ControlStateNormal);
        tabbarView_->leftBtn()->setHidden(true);
    }
    return tabbarView_;
}

void QRVOrdersDeatilsVC::viewDidLoad() {
    XQNavController::viewDidLoad();
    setTitle("订单详情");
    mainView()->addSubview(myScView());
    myScView()->addSubview(ordersTopView());
    ordersTopView()->addSubview(ordersTopLab());
    myScView()->addSubview(ordersInfoView());
    ordersInfoView()->addSubview(ordersImage());
    ordersInfoView()->addSubview(infoLab());
    myScView()->addSubview(userInfoView());
    // The bar sits on the main view rather than in the scroll view, so it stays in place while the
    // content scrolls.
    mainView()->addSubview(tabbarView());
    layoutConstraints();
}

void QRVOrdersDeatilsVC::layoutConstraints() {
    auto main = mainView();
    myScView()->makeConstraints([&](layout::ConstraintMaker& make) {
        // The 63 sp bottom inset equals the bar's height, so the scroll area stops where the bar
        // begins.
        make.edges().equalTo(main).insets({0, 0, sp(63), 0});
    });
    ordersTopView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(myScView());
        // Only the top edge is taken from the scroll view; the band's width comes from the main
        // view.
        make.left().right().equalTo(main);
        make.height().equalTo(sp(113));
    });
    ordersTopLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(ordersTopView()).offset(sp(38));
        make.left().equalTo(ordersTopView()).offset(sp(58));
        make.right().equalTo(ordersTopView()).offset(-sp(22));
    });
    ordersInfoView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(layout::bottom(ordersTopView()));
        make.left().right().equalTo(main);
        make.height().equalTo(sp(148));
    });
    ordersImage()->makeConstraints([&](layout::ConstraintMaker& make) {
        // Inside the 148 sp block: an 18 sp gap, the 73 sp commodity, a 22 sp gap, then the price
        // line. That leaves 35 sp for the label and the space below it.
        make.top().equalTo(ordersInfoView()).offset(sp(18));
        make.left().right().equalTo(ordersInfoView());
        make.height().equalTo(sp(73));
    });
    infoLab()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(layout::bottom(ordersImage())).offset(sp(22));
        make.left().equalTo(ordersInfoView()).offset(sp(58));
        make.right().equalTo(ordersInfoView()).offset(-sp(22));
    });
    userInfoView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(layout::bottom(ordersInfoView())).offset(sp(9));
        make.left().right().equalTo(main);
        // This closes the vertical chain. The content height is 113 + 148 + 9 + the buyer block +
        // 40, so 310 sp plus the buyer block, and that sets how far the page scrolls.
        make.bottom().equalTo(myScView()).offset(-sp(40));
    });
    tabbarView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.left().right().bottom().equalTo(main);
        make.height().equalTo(sp(63));
    });
}
