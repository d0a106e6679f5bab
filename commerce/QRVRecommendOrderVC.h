#pragma once

#include "commerce/QRVCommodityOrServiceView.h"
#include "commerce/QRVLabAndTextBtn.h"
#include "commerce/QRVNumAddOrReduceView.h"
#include "commerce/QRVPayBtn.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/views/Label.h"
#include "shell/XQNavController.h"
#include "shell/widgets/QRVDetailsThreeBtnView.h"
#include "shell/widgets/QRVSetUpOtherBtn.h"
#include "shell/widgets/ThreeBtnViewClickDelegate.h"

#include <memory>

// The promotion order: the item, three kinds of promotion with their values, the day counter,
// the share red packets, the total and the two ways to pay, in one scrolling column. Every value
// is fixed and no control acts; the two red-packet fields take typing that nothing reads.
class QRVRecommendOrderVC : public XQNavController, public ThreeBtnViewClickDelegate {
public:
    std::shared_ptr<ui::ScrollView> backScrollView();
    std::shared_ptr<ui::View> topBackView();
    std::shared_ptr<QRVCommodityOrServiceView> topCommodityOrServiceView();
    std::shared_ptr<QRVDetailsThreeBtnView> topThreeBtnView();
    std::shared_ptr<ui::Label> dayLab();
    std::shared_ptr<ui::Label> shareMoneyLab();
    std::shared_ptr<ui::Label> likesMoneyLab();
    std::shared_ptr<QRVSetUpOtherBtn> toHomeBtn();
    std::shared_ptr<QRVSetUpOtherBtn> addDayNumBtn();
    std::shared_ptr<QRVNumAddOrReduceView> numAddOrReduceView();
    std::shared_ptr<ui::Button> addBtn();
    std::shared_ptr<ui::Button> reduceBtn();
    std::shared_ptr<ui::Label> numLab();
    std::shared_ptr<QRVSetUpOtherBtn> friendsShareBtn();
    std::shared_ptr<QRVLabAndTextBtn> addRedPacketsMoneyBtn();
    std::shared_ptr<QRVLabAndTextBtn> addRedPacketsNumBtn();
    std::shared_ptr<QRVSetUpOtherBtn> orderPriceBtn();
    std::shared_ptr<QRVPayBtn> wechatBtn();
    std::shared_ptr<QRVPayBtn> aliPayBtn();

    void layoutConstraints() override;
    // The promotion kinds open nothing.
    void threeBtnViewClickBtn(const std::shared_ptr<QRVSmartBtn>& btn) override;

protected:
    void viewDidLoad() override;

private:
    // A heading over an explanation, as both explanation rows show them.
    static std::shared_ptr<QRVSetUpOtherBtn> makeExplanationRow(const std::string& title,
                                                                const std::string& content);
    // A grey centred value under one of the three promotion buttons.
    static std::shared_ptr<ui::Label> makeValueLab(const std::string& text);

    std::shared_ptr<ui::ScrollView> backScrollView_;
    std::shared_ptr<ui::View> topBackView_;
    std::shared_ptr<QRVCommodityOrServiceView> topCommodityOrServiceView_;
    std::shared_ptr<QRVDetailsThreeBtnView> topThreeBtnView_;
    std::shared_ptr<ui::Label> dayLab_;
    std::shared_ptr<ui::Label> shareMoneyLab_;
    std::shared_ptr<ui::Label> likesMoneyLab_;
    std::shared_ptr<QRVSetUpOtherBtn> toHomeBtn_;
    std::shared_ptr<QRVSetUpOtherBtn> addDayNumBtn_;
    std::shared_ptr<QRVNumAddOrReduceView> numAddOrReduceView_;
    std::shared_ptr<QRVSetUpOtherBtn> friendsShareBtn_;
    std::shared_ptr<QRVLabAndTextBtn> addRedPacketsMoneyBtn_;
    std::shared_ptr<QRVLabAndTextBtn> addRedPacketsNumBtn_;
    std::shared_ptr<QRVSetUpOtherBtn> orderPriceBtn_;
    std::shared_ptr<QRVPayBtn> wechatBtn_;
    std::shared_ptr<QRVPayBtn> aliPayBtn_;
};
