/*
 * Builds the order card cell and its parts. initWithStyle makes the cell through the passkey,
 * styles it, then runs createView, addAutoLayout and bindReactive in that order. Each part comes
 * from a lazy getter that creates and configures it on the first call and returns the same object
 * afterwards, so createView and addAutoLayout work on the same views. The card button holds the
 * author header, the commodity and the pay bar, stacked from top to bottom.
 */
#include "commerce/QRVBusinessCell.h"

#include "platform/ui/layout/ConstraintMaker.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"
#include "shell/widgets/UIImageColor.h"

QRVBusinessCell::QRVBusinessCell(foundation::Passkey<QRVBusinessCell>, ui::TableViewCellStyle style,
                                 std::string reuseIdentifier)
    : QRVBusinessBaseCell(style, std::move(reuseIdentifier)) {}

std::shared_ptr<QRVBusinessCell>
QRVBusinessCell::initWithStyle(ui::TableViewCellStyle style, const std::string& reuseIdentifier) {
    auto cell = std::make_shared<QRVBusinessCell>(foundation::Passkey<QRVBusinessCell>{}, style,
                                                  reuseIdentifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->contentView()->setBackgroundColor(Style::pageBackground);
    cell->setBackgroundColor(ui::Color::clear());
    // The views must already be in the hierarchy before addAutoLayout runs, because its
    // constraints tie each one to the card or to contentView.
    cell->createView();
    cell->addAutoLayout();
    cell->bindReactive();
    return cell;
}

std::shared_ptr<ui::Button> QRVBusinessCell::supBtn() {
    if (!supBtn_) {
        supBtn_ = std::make_shared<ui::Button>(ui::ButtonType::Custom);
        supBtn_->setBackgroundColor(ui::Color::white());
        // The whole card is the tap target, and toDetails runs on touch up inside. A setSupBtn
        // replacement made after createView is not added to the cell.
        supBtn_->addTarget(this, &QRVBusinessCell::toDetails, ui::ControlEventTouchUpInside);
    }
    return supBtn_;
}

std::shared_ptr<QRVTitleAndIcoView> QRVBusinessCell::titleView() {
    if (!titleView_) {
        titleView_ = QRVTitleAndIcoView::create();
        titleView_->icoView()->setImage(UIImageColor::imageWithColor(Style::accent));
        titleView_->titleLab()->setText("这是标题");
        titleView_->autographLab()->setText("这是签名介绍");
        titleView_->followBtn()->setHidden(true);
        // With interaction off, taps on the header fall through to the card button beneath it.
        titleView_->setUserInteractionEnabled(false);
    }
    return titleView_;
}

std::shared_ptr<QRVCommodityOrServiceView> QRVBusinessCell::commodityView() {
    if (!commodityView_) {
        commodityView_ =
            QRVCommodityOrServiceView::create(QRVCommodityOrServiceView::Alignment::Standard);
        // showPlaceholderItem also turns off the commodity's touches, so taps there reach the card
        // as well. Only the pay bar's own buttons keep their taps.
        commodityView_->showPlaceholderItem();
    }
    return commodityView_;
}

std::shared_ptr<QRVPayOrTabbarView> QRVBusinessCell::bottomView() {
    if (!bottomView_) {
        bottomView_ = QRVPayOrTabbarView::create();
        bottomView_->leftLab()->setText("待付款 58.00元");
        bottomView_->leftBtn()->setTitle("取消", ui::ControlStateNormal);
        bottomView_->rightBtn()->setTitle("付款", ui::ControlStateNormal);
    }
    return bottomView_;
}

void QRVBusinessCell::createView() {
    contentView()->addSubview(supBtn());
    supBtn()->addSubview(titleView());
    supBtn()->addSubview(commodityView());
    supBtn()->addSubview(bottomView());
}

void QRVBusinessCell::addAutoLayout() {
    auto card = supBtn();
    card->makeConstraints([&](layout::ConstraintMaker& make) {
        // The heights add up: 8 top gap + 70 header + 73 commodity + 18 gap + 63 bar = 232, the
        // row height QRVBusinessVC returns. The 8 sp top inset leaves the page background showing
        // as the gap between cards.
        make.edges().equalTo(contentView()).insets({sp(8), 0, 0, 0});
    });
    titleView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().left().right().equalTo(card);
        make.height().equalTo(sp(70));
    });
    commodityView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.left().right().equalTo(card);
        make.top().equalTo(layout::bottom(titleView()));
        make.height().equalTo(sp(73));
    });
    bottomView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.left().right().equalTo(card);
        // The 18 sp offset is the gap between the commodity and the pay bar. Changing it, or any
        // height here, breaks the sum to 232 unless the row height changes with it.
        make.top().equalTo(layout::bottom(commodityView())).offset(sp(18));
        make.height().equalTo(sp(63));
    });
}
