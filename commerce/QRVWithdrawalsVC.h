/*
 * Declares the withdrawal controller. Each subview has a lazy getter paired with a setter, and
 * form rows come from formRow, which routes taps to tapBtns. A setter only swaps the stored
 * pointer, so a replacement must be set before viewDidLoad to be added and laid out.
 */
#pragma once

#include "commerce/QRVLabAndTextBtn.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "shell/XQNavController.h"
#include "shell/widgets/QRVPayOrTabbarView.h"

#include <memory>

// The withdrawal screen, "提现": the balance, the amount and the WeChat account twice, a QR picture
// with the account to add for a fast withdrawal, a warning, and a confirm bar. Nothing is checked
// or sent.
class QRVWithdrawalsVC : public XQNavController {
public:
    // Returns the stored scroll view, creating it on first call.
    std::shared_ptr<ui::ScrollView> myScView();
    // Replaces the stored view only; it is neither added nor constrained again.
    void setMyScView(std::shared_ptr<ui::ScrollView> view) { myScView_ = std::move(view); }
    std::shared_ptr<ui::View> priceView();
    void setPriceView(std::shared_ptr<ui::View> view) { priceView_ = std::move(view); }
    std::shared_ptr<ui::Label> priceLab();
    void setPriceLab(std::shared_ptr<ui::Label> label) { priceLab_ = std::move(label); }
    std::shared_ptr<ui::View> btnsView();
    void setBtnsView(std::shared_ptr<ui::View> view) { btnsView_ = std::move(view); }
    // On first call, also subscribes the font switch to the amount field's text.
    std::shared_ptr<QRVLabAndTextBtn> moneyBtn();
    void setMoneyBtn(std::shared_ptr<QRVLabAndTextBtn> row) { moneyBtn_ = std::move(row); }
    std::shared_ptr<QRVLabAndTextBtn> wechatBtn();
    void setWechatBtn(std::shared_ptr<QRVLabAndTextBtn> row) { wechatBtn_ = std::move(row); }
    std::shared_ptr<QRVLabAndTextBtn> confirmBtn();
    void setConfirmBtn(std::shared_ptr<QRVLabAndTextBtn> row) { confirmBtn_ = std::move(row); }
    std::shared_ptr<ui::ImageView> QRCodeView();
    void setQRCodeView(std::shared_ptr<ui::ImageView> view) { QRCodeView_ = std::move(view); }
    std::shared_ptr<ui::View> wechatInfoView();
    void setWechatInfoView(std::shared_ptr<ui::View> view) { wechatInfoView_ = std::move(view); }
    std::shared_ptr<ui::Label> wechatNum();
    void setWechatNum(std::shared_ptr<ui::Label> label) { wechatNum_ = std::move(label); }
    std::shared_ptr<ui::Label> remakLab();
    void setRemakLab(std::shared_ptr<ui::Label> label) { remakLab_ = std::move(label); }
    std::shared_ptr<QRVPayOrTabbarView> bottomBarView();
    void setBottomBarView(std::shared_ptr<QRVPayOrTabbarView> bar) {
        bottomBarView_ = std::move(bar);
    }

    // Every view must already be in place under mainView or the scroll view, as viewDidLoad
    // arranges. Constraints refer across parents, such as priceView to main.
    void layoutConstraints() override;
    // A row's tap: its field becomes first responder.
    void tapBtns(ui::Control& sender);

protected:
    // Adds the views in parent-before-child order, lays them out, then sets the WeChat note's line
    // spacing.
    void viewDidLoad() override;

private:
    // A form row whose tap focuses its field.
    std::shared_ptr<QRVLabAndTextBtn> formRow(const std::string& title, const std::string& details);

    // Null until its getter or setter runs.
    std::shared_ptr<ui::ScrollView> myScView_;
    std::shared_ptr<ui::View> priceView_;
    std::shared_ptr<ui::Label> priceLab_;
    std::shared_ptr<ui::View> btnsView_;
    // Made by formRow, so a tap on it focuses its details field.
    std::shared_ptr<QRVLabAndTextBtn> moneyBtn_;
    std::shared_ptr<QRVLabAndTextBtn> wechatBtn_;
    std::shared_ptr<QRVLabAndTextBtn> confirmBtn_;
    std::shared_ptr<ui::ImageView> QRCodeView_;
    std::shared_ptr<ui::View> wechatInfoView_;
    std::shared_ptr<ui::Label> wechatNum_;
    std::shared_ptr<ui::Label> remakLab_;
    std::shared_ptr<QRVPayOrTabbarView> bottomBarView_;
};
