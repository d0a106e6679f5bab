/*
 * Declares the page's views as shared pointers, each null until its getter first runs, and the two
 * steps that build the page. viewDidLoad adds every view and then calls layoutConstraints. A
 * getter called before viewDidLoad still makes its view, and that view is the one viewDidLoad
 * later adds.
 */
#pragma once

#include "commerce/QRVCommodityOrServiceView.h"
#include "commerce/QRVOrderUserInfoView.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/views/Label.h"
#include "shell/XQNavController.h"
#include "shell/widgets/QRVPayOrTabbarView.h"

#include <memory>

// The order details, "订单详情": the order number and time on a dark band, the commodity with its
// price line, the buyer, and a bar with the order's state and "改价" (which does nothing).
class QRVOrdersDeatilsVC : public XQNavController {
public:
    std::shared_ptr<ui::ScrollView> myScView();
    // The setters only store the pointer; a view set after viewDidLoad is neither added to the
    // page nor constrained by them.
    void setMyScView(std::shared_ptr<ui::ScrollView> view) { myScView_ = std::move(view); }
    std::shared_ptr<ui::View> ordersTopView();
    void setOrdersTopView(std::shared_ptr<ui::View> view) { ordersTopView_ = std::move(view); }
    std::shared_ptr<ui::Label> ordersTopLab();
    void setOrdersTopLab(std::shared_ptr<ui::Label> label) { ordersTopLab_ = std::move(label); }
    std::shared_ptr<ui::View> ordersInfoView();
    void setOrdersInfoView(std::shared_ptr<ui::View> view) { ordersInfoView_ = std::move(view); }
    std::shared_ptr<QRVCommodityOrServiceView> ordersImage();
    void setOrdersImage(std::shared_ptr<QRVCommodityOrServiceView> view) {
        ordersImage_ = std::move(view);
    }
    std::shared_ptr<ui::Label> infoLab();
    void setInfoLab(std::shared_ptr<ui::Label> label) { infoLab_ = std::move(label); }
    std::shared_ptr<QRVOrderUserInfoView> userInfoView();
    void setUserInfoView(std::shared_ptr<QRVOrderUserInfoView> view) {
        userInfoView_ = std::move(view);
    }
    std::shared_ptr<QRVPayOrTabbarView> tabbarView();
    void setTabbarView(std::shared_ptr<QRVPayOrTabbarView> bar) { tabbarView_ = std::move(bar); }

    // Relies on every view already sitting in its parent, which viewDidLoad arranges before
    // calling it.
    void layoutConstraints() override;

protected:
    void viewDidLoad() override;

private:
    // Empty until the matching getter is called.
    std::shared_ptr<ui::ScrollView> myScView_;
    std::shared_ptr<ui::View> ordersTopView_;
    std::shared_ptr<ui::Label> ordersTopLab_;
    std::shared_ptr<ui::View> ordersInfoView_;
    std::shared_ptr<QRVCommodityOrServiceView> ordersImage_;
    std::shared_ptr<ui::Label> infoLab_;
    std::shared_ptr<QRVOrderUserInfoView> userInfoView_;
    std::shared_ptr<QRVPayOrTabbarView> tabbarView_;
};
