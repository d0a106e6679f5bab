/*
 * Declares the Mine tab controller. Each public accessor creates its view on first call and caches
 * it in the field of the same name with a trailing underscore; later calls return that same
 * object. viewDidLoad adds the views, then calls the layoutConstraints and bindReactive overrides.
 * The private helpers give the header and grid buttons their shared look and their route to
 * topBtn. headImageLoad_ is the only state kept between appearances apart from the cached views.
 */
#pragma once

#include "account/QRVLoginViewModel.h"
#include "platform/foundation/Disposable.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/views/Button.h"
#include "shell/BaseController.h"
#include "shell/widgets/QRVMineSmartBtn.h"

#include <memory>
#include <string>

// The Mine tab's root screen: the settings button, the login buttons or the user's head picture
// with "我的主页", and the grid of nine personal entries.
class MineController : public BaseController {
public:
    // The user counts as logged in with a head-picture address of at least 6 UTF-16 units and a
    // nickname.
    static bool isLoggedIn(const std::string& userHeadPic, const std::string& userNickName);

    // Created on first call and shared by bindReactive and topBtn.
    std::shared_ptr<QRVLoginViewModel> loginViewModel();
    std::shared_ptr<ui::View> statusBarBGView();
    std::shared_ptr<ui::ScrollView> myScView();
    std::shared_ptr<ui::View> headView();
    std::shared_ptr<ui::Button> meBtn();
    std::shared_ptr<ui::View> loginBtnsView();
    std::shared_ptr<ui::Button> qqLoginBtn();
    std::shared_ptr<ui::Button> wechatLoginBtn();
    std::shared_ptr<ui::Button> toLoginBtn();
    std::shared_ptr<ui::Button> weiboLoginBtn();
    std::shared_ptr<ui::View> logged_In_View();
    // Shown only when logged in. It keeps the last downloaded picture until showLoggedOut resets
    // it.
    std::shared_ptr<ui::Button> headImageBtn();
    std::shared_ptr<ui::Button> myMainViewBtn();
    std::shared_ptr<QRVMineSmartBtn> walletBtn();
    std::shared_ptr<QRVMineSmartBtn> sellOutBtn();
    std::shared_ptr<QRVMineSmartBtn> buyBtn();
    std::shared_ptr<QRVMineSmartBtn> releaseBtn();
    std::shared_ptr<QRVMineSmartBtn> sayBtn();
    std::shared_ptr<QRVMineSmartBtn> friendBtn();
    std::shared_ptr<QRVMineSmartBtn> footprintBtn();
    std::shared_ptr<QRVMineSmartBtn> collectionBtn();
    std::shared_ptr<QRVMineSmartBtn> messageBtn();
    std::shared_ptr<ui::View> btnsBottomView();

    // Called once from viewDidLoad, after every view it constrains has been added.
    void layoutConstraints() override;
    void bindReactive() override;
    // Routes a tap by the button's tag.
    void topBtn(ui::Control& sender);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    // Makes a round image button of the given side with the given tag, routed to topBtn.
    std::shared_ptr<ui::Button> headerButton(int tag, double side, const char* image);
    // Makes a grid entry with the given title and icon, tagged and routed to topBtn.
    std::shared_ptr<QRVMineSmartBtn> gridButton(int tag, const char* title, const char* icoName);
    // The grid entries in grid order.
    std::vector<std::shared_ptr<QRVMineSmartBtn>> gridButtons();
    // Shows the head picture view and starts the head-picture download; showLoggedOut cancels it
    // and shows the login buttons.
    void showLoggedIn();
    void showLoggedOut();

    // Empty until loginViewModel is first called.
    std::shared_ptr<QRVLoginViewModel> loginViewModel_;
    std::shared_ptr<ui::View> statusBarBGView_;
    std::shared_ptr<ui::ScrollView> myScView_;
    std::shared_ptr<ui::View> headView_;
    std::shared_ptr<ui::Button> meBtn_;
    std::shared_ptr<ui::View> loginBtnsView_;
    std::shared_ptr<ui::Button> qqLoginBtn_;
    std::shared_ptr<ui::Button> wechatLoginBtn_;
    std::shared_ptr<ui::Button> toLoginBtn_;
    std::shared_ptr<ui::Button> weiboLoginBtn_;
    std::shared_ptr<ui::View> logged_In_View_;
    std::shared_ptr<ui::Button> headImageBtn_;
    std::shared_ptr<ui::Button> myMainViewBtn_;
    std::shared_ptr<QRVMineSmartBtn> walletBtn_;
    std::shared_ptr<QRVMineSmartBtn> sellOutBtn_;
    std::shared_ptr<QRVMineSmartBtn> buyBtn_;
    std::shared_ptr<QRVMineSmartBtn> releaseBtn_;
    std::shared_ptr<QRVMineSmartBtn> sayBtn_;
    std::shared_ptr<QRVMineSmartBtn> friendBtn_;
    std::shared_ptr<QRVMineSmartBtn> footprintBtn_;
    std::shared_ptr<QRVMineSmartBtn> collectionBtn_;
    std::shared_ptr<QRVMineSmartBtn> messageBtn_;
    std::shared_ptr<ui::View> btnsBottomView_;
    // The head picture's load while it runs.
    foundation::Disposable headImageLoad_;
};
