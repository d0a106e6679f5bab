#pragma once

#include "commerce/QRVCommodityOrServiceView.h"
#include "commerce/QRVLabAndTextBtn.h"
#include "commerce/QRVNumAddOrReduceView.h"
#include "commerce/QRVPayBtn.h"
#include "platform/ui/scroll/ScrollView.h"
#include "shell/XQNavController.h"
#include "shell/widgets/QRVSetUpOtherBtn.h"

// The order form of a commodity or service: the item, its price with delivery and stock, the
// buyer's address, name, telephone and message, the quantity, the total and the two ways to pay,
// in one column that scrolls. Every text is fixed; nothing on it acts or is sent.
class QRVCommodityOrServiceOrderVC : public XQNavController {
public:
    std::shared_ptr<ui::ScrollView> backScrollView();
    std::shared_ptr<ui::View> topBackView();
    std::shared_ptr<QRVCommodityOrServiceView> topCommodityOrServiceView();
    std::shared_ptr<QRVSetUpOtherBtn> expressInfoBtn();
    std::shared_ptr<QRVSetUpOtherBtn> addressBtn();
    std::shared_ptr<QRVLabAndTextBtn> userNameBtn();
    std::shared_ptr<QRVLabAndTextBtn> phoneBtn();
    std::shared_ptr<QRVLabAndTextBtn> leavingMessageBtn();
    std::shared_ptr<QRVSetUpOtherBtn> orderNumBtn();
    std::shared_ptr<QRVNumAddOrReduceView> numAddOrReduceView();
    std::shared_ptr<ui::Button> addBtn();
    std::shared_ptr<ui::Label> numLab();
    std::shared_ptr<ui::Button> reduceBtn();
    std::shared_ptr<QRVSetUpOtherBtn> orderPriceBtn();
    std::shared_ptr<QRVPayBtn> wechatBtn();
    std::shared_ptr<QRVPayBtn> aliPayBtn();

    void layoutConstraints() override;

protected:
    void viewDidLoad() override;

private:
    // A full-width row of the column, `gap` below the row above it.
    void hang(const std::shared_ptr<ui::View>& row, const std::shared_ptr<ui::View>& above,
              double gap, double height);

    std::shared_ptr<ui::ScrollView> backScrollView_;
    std::shared_ptr<ui::View> topBackView_;
    std::shared_ptr<QRVCommodityOrServiceView> topCommodityOrServiceView_;
    std::shared_ptr<QRVSetUpOtherBtn> expressInfoBtn_;
    std::shared_ptr<QRVSetUpOtherBtn> addressBtn_;
    std::shared_ptr<QRVLabAndTextBtn> userNameBtn_;
    std::shared_ptr<QRVLabAndTextBtn> phoneBtn_;
    std::shared_ptr<QRVLabAndTextBtn> leavingMessageBtn_;
    std::shared_ptr<QRVSetUpOtherBtn> orderNumBtn_;
    std::shared_ptr<QRVNumAddOrReduceView> numAddOrReduceView_;
    std::shared_ptr<QRVSetUpOtherBtn> orderPriceBtn_;
    std::shared_ptr<QRVPayBtn> wechatBtn_;
    std::shared_ptr<QRVPayBtn> aliPayBtn_;
};
