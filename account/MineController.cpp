/*
 * Builds the Mine tab's root screen from views that are created lazily, assembled in viewDidLoad,
 * constrained in layoutConstraints and bound to the login view model in bindReactive. Every
 * tappable button carries a numeric tag and sends its taps to topBtn. topBtn either pushes a
 * screen or starts a social login through the shared view model. On each appearance,
 * viewWillAppear checks UserManager and shows either the row of login buttons or the logged-in
 * head picture. showLoggedIn downloads that picture asynchronously and tracks the download in
 * headImageLoad_ so it can be replaced or cancelled.
 */
#include "account/MineController.h"

#include "account/QRVCollectionVC.h"
#include "account/QRVFootprintVC.h"
#include "account/QRVLoginVC.h"
#include "account/QRVMyFriendsVC.h"
#include "account/QRVMyHomepageVC.h"
#include "account/QRVMyReleaseVC.h"
#include "account/QRVMySelfSayVC.h"
#include "account/QRVSetUpVC.h"
#include "account/QRVSocialLoginFlow.h"
#include "commerce/QRVBusinessVC.h"
#include "commerce/QRVWalletVC.h"
#include "platform/foundation/Utf16.h"
#include "platform/images/ImageLoader.h"
#include "platform/reactive/SwitchToLatest.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/layout/ConstraintMaker.h"
#include "platform/ui/views/Image.h"
#include "platform/ui/views/Screen.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"
#include "shell/UserManager.h"

#include <utility>

namespace {

// Image name used by toLoginBtn and headImageBtn, and put back on the head picture when the user
// logs out.
constexpr const char* kDefaultHead = "tab_login_default";

} // namespace

bool MineController::isLoggedIn(const std::string& userHeadPic, const std::string& userNickName) {
    // Length is counted in UTF-16 units, not bytes. For example, "abcde" has 5 units and fails,
    // while a six-character Chinese string has 18 UTF-8 bytes but 6 units and passes. An empty
    // nickname fails whatever the address is.
    return foundation::utf16Length(userHeadPic) >= 6 && !userNickName.empty();
}

// One instance is shared by bindReactive's subscription and the social logins started in topBtn,
// so logins run from the buttons reach that subscription.
std::shared_ptr<QRVLoginViewModel> MineController::loginViewModel() {
    if (!loginViewModel_) {
        loginViewModel_ = ViewModel::create<QRVLoginViewModel>();
    }
    return loginViewModel_;
}

std::shared_ptr<ui::View> MineController::statusBarBGView() {
    if (!statusBarBGView_) {
        statusBarBGView_ = std::make_shared<ui::View>();
        statusBarBGView_->setBackgroundColor(Style::accent);
    }
    return statusBarBGView_;
}

std::shared_ptr<ui::ScrollView> MineController::myScView() {
    if (!myScView_) {
        myScView_ = std::make_shared<ui::ScrollView>();
        myScView_->setShowsVerticalScrollIndicator(false);
    }
    return myScView_;
}

std::shared_ptr<ui::View> MineController::headView() {
    if (!headView_) {
        headView_ = std::make_shared<ui::View>();
        headView_->setBackgroundColor(Style::accent);
    }
    return headView_;
}

// A radius of half the side makes the button round, as long as its size constraint uses the same
// side. That holds for 24 on meBtn and 58 on the others. Every button made here routes its taps to
// topBtn, which dispatches on the tag.
std::shared_ptr<ui::Button> MineController::headerButton(int tag, double side, const char* image) {
    auto button = std::make_shared<ui::Button>(ui::ButtonType::Custom);
    button->setTag(tag);
    button->setBackgroundImage(ui::Image::named(image), ui::ControlStateNormal);
    button->setCornerRadius(sp(side / 2));
    button->setClipsToBounds(true);
    button->addTarget(this, &MineController::topBtn, ui::ControlEventTouchUpInside);
    return button;
}

std::shared_ptr<ui::Button> MineController::meBtn() {
    if (!meBtn_) {
        meBtn_ = headerButton(101, 24, "button_top_setup");
    }
    return meBtn_;
}

std::shared_ptr<ui::View> MineController::loginBtnsView() {
    if (!loginBtnsView_) {
        loginBtnsView_ = std::make_shared<ui::View>();
        loginBtnsView_->setBackgroundColor(ui::Color::clear());
    }
    return loginBtnsView_;
}

std::shared_ptr<ui::Button> MineController::qqLoginBtn() {
    if (!qqLoginBtn_) {
        // Tags 102, 103, 104 and 116 select QQ, WeChat, the account login screen and Sina in
        // topBtn.
        qqLoginBtn_ = headerButton(102, 58, "tab_share_qq");
    }
    return qqLoginBtn_;
}

std::shared_ptr<ui::Button> MineController::wechatLoginBtn() {
    if (!wechatLoginBtn_) {
        wechatLoginBtn_ = headerButton(103, 58, "tab_share_wechat");
    }
    return wechatLoginBtn_;
}

std::shared_ptr<ui::Button> MineController::toLoginBtn() {
    if (!toLoginBtn_) {
        toLoginBtn_ = headerButton(104, 58, kDefaultHead);
    }
    return toLoginBtn_;
}

std::shared_ptr<ui::Button> MineController::weiboLoginBtn() {
    if (!weiboLoginBtn_) {
        weiboLoginBtn_ = headerButton(116, 58, "tab_share_weibo");
    }
    return weiboLoginBtn_;
}

std::shared_ptr<ui::View> MineController::logged_In_View() {
    if (!logged_In_View_) {
        logged_In_View_ = std::make_shared<ui::View>();
        logged_In_View_->setBackgroundColor(ui::Color::clear());
        // Starts hidden; viewWillAppear and the login subscription switch between this view and
        // loginBtnsView.
        logged_In_View_->setHidden(true);
    }
    return logged_In_View_;
}

std::shared_ptr<ui::Button> MineController::headImageBtn() {
    if (!headImageBtn_) {
        headImageBtn_ = headerButton(105, 58, kDefaultHead);
        headImageBtn_->setBackgroundColor(Style::accent);
    }
    return headImageBtn_;
}

std::shared_ptr<ui::Button> MineController::myMainViewBtn() {
    if (!myMainViewBtn_) {
        // Tag 106 opens the homepage. The corner radius below is half of the sp(25) height that
        // layoutConstraints gives this button.
        myMainViewBtn_ = std::make_shared<ui::Button>(ui::ButtonType::System);
        myMainViewBtn_->setTag(106);
        myMainViewBtn_->setTitle("我的主页", ui::ControlStateNormal);
        myMainViewBtn_->setTitleColor(Style::accent, ui::ControlStateNormal);
        myMainViewBtn_->titleLabel()->setFont(ui::Font::systemFont(sp(13)));
        myMainViewBtn_->setBackgroundColor(Style::pageBackground);
        myMainViewBtn_->setCornerRadius(sp(12.5));
        myMainViewBtn_->setClipsToBounds(true);
        myMainViewBtn_->addTarget(this, &MineController::topBtn, ui::ControlEventTouchUpInside);
    }
    return myMainViewBtn_;
}

std::shared_ptr<QRVMineSmartBtn> MineController::gridButton(int tag, const char* title,
                                                            const char* icoName) {
    // The grid buttons use tags 107 to 115, in the same order as gridButtons.
    auto button = QRVMineSmartBtn::initWithTitle(title, icoName);
    button->setTag(tag);
    button->addTarget(this, &MineController::topBtn, ui::ControlEventTouchUpInside);
    return button;
}

std::shared_ptr<QRVMineSmartBtn> MineController::walletBtn() {
    if (!walletBtn_) {
        walletBtn_ = gridButton(107, "钱包余额", "tab_my_1.png");
    }
    return walletBtn_;
}

std::shared_ptr<QRVMineSmartBtn> MineController::sellOutBtn() {
    if (!sellOutBtn_) {
        sellOutBtn_ = gridButton(108, "我卖出的", "tab_my_2.png");
    }
    return sellOutBtn_;
}

std::shared_ptr<QRVMineSmartBtn> MineController::buyBtn() {
    if (!buyBtn_) {
        buyBtn_ = gridButton(109, "我买到的", "tab_my_3.png");
    }
    return buyBtn_;
}

std::shared_ptr<QRVMineSmartBtn> MineController::releaseBtn() {
    if (!releaseBtn_) {
        releaseBtn_ = gridButton(110, "我发布的", "tab_my_4.png");
    }
    return releaseBtn_;
}

std::shared_ptr<QRVMineSmartBtn> MineController::sayBtn() {
    if (!sayBtn_) {
        sayBtn_ = gridButton(111, "我的说说", "tab_my_5.png");
    }
    return sayBtn_;
}

std::shared_ptr<QRVMineSmartBtn> MineController::friendBtn() {
    if (!friendBtn_) {
        friendBtn_ = gridButton(112, "我的朋友", "tab_my_6.png");
    }
    return friendBtn_;
}

std::shared_ptr<QRVMineSmartBtn> MineController::footprintBtn() {
    if (!footprintBtn_) {
        footprintBtn_ = gridButton(113, "足迹", "tab_my_7.png");
    }
    return footprintBtn_;
}

std::shared_ptr<QRVMineSmartBtn> MineController::collectionBtn() {
    if (!collectionBtn_) {
        collectionBtn_ = gridButton(114, "收藏", "tab_my_8.png");
    }
    return collectionBtn_;
}

std::shared_ptr<QRVMineSmartBtn> MineController::messageBtn() {
    if (!messageBtn_) {
        messageBtn_ = gridButton(115, "消息", "tab_my_9.png");
    }
    return messageBtn_;
}

// layoutConstraints uses the position in this vector to place each button, three per row.
// Reordering the list therefore moves buttons in the grid. Each accessor returns its cached
// button, so repeated calls give the same objects.
std::vector<std::shared_ptr<QRVMineSmartBtn>> MineController::gridButtons() {
    return {walletBtn(), sellOutBtn(),   buyBtn(),        releaseBtn(), sayBtn(),
            friendBtn(), footprintBtn(), collectionBtn(), messageBtn()};
}

std::shared_ptr<ui::View> MineController::btnsBottomView() {
    if (!btnsBottomView_) {
        btnsBottomView_ = std::make_shared<ui::View>();
        btnsBottomView_->setBackgroundColor(ui::Color::white());
    }
    return btnsBottomView_;
}

// Subviews are added before layoutConstraints because the constraints relate views to one another.
// wechatLoginBtn is not added here; layoutConstraints adds it only when WeChat is not hidden.
void MineController::viewDidLoad() {
    BaseController::viewDidLoad();
    mainView()->addSubview(statusBarBGView());
    mainView()->addSubview(myScView());
    myScView()->addSubview(headView());
    headView()->addSubview(meBtn());
    headView()->addSubview(loginBtnsView());
    headView()->addSubview(logged_In_View());
    loginBtnsView()->addSubview(qqLoginBtn());
    loginBtnsView()->addSubview(toLoginBtn());
    loginBtnsView()->addSubview(weiboLoginBtn());
    logged_In_View()->addSubview(headImageBtn());
    logged_In_View()->addSubview(myMainViewBtn());
    for (const auto& button : gridButtons()) {
        myScView()->addSubview(button);
    }
    myScView()->addSubview(btnsBottomView());
    layoutConstraints();
    bindReactive();
}

void MineController::layoutConstraints() {
    auto screen = view();
    // With height 20 and its bottom 20 above mainView's top, the bar spans from 40 to 20 points
    // above mainView.
    statusBarBGView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.left().right().equalTo(screen);
        make.height().equalTo(20);
        make.bottom().equalTo(layout::top(mainView())).offset(-20);
    });
    // remakeConstraints drops any constraints mainView already has before pinning it to the
    // screen's edges.
    mainView()->remakeConstraints(
        [&](layout::ConstraintMaker& make) { make.edges().equalTo(screen); });
    myScView()->makeConstraints(
        [&](layout::ConstraintMaker& make) { make.edges().equalTo(mainView()); });
    headView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(myScView());
        make.left().right().equalTo(mainView());
        // Inside this sp(208) header, the login row spans sp(89) to sp(147). logged_In_View ends
        // at 208 − 42 = sp(166) and, at sp(144) high, starts at sp(22).
        make.height().equalTo(sp(208));
    });
    meBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.size().equalTo(ui::Size{sp(24), sp(24)});
        make.top().equalTo(headView()).offset(sp(30));
        make.right().equalTo(mainView()).offset(-sp(16));
    });
    loginBtnsView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(headView()).offset(sp(89));
        make.centerX().equalTo(headView());
        make.left().right().equalTo(mainView());
        make.height().equalTo(sp(58));
    });

    auto row = loginBtnsView();
    const ui::Size buttonSize{sp(58), sp(58)};
    // With WeChat hidden, three buttons are used: QQ is centred, Weibo sits 35 to its left and the
    // account login button 35 to its right. Otherwise four buttons are used, and QQ and Weibo sit
    // 17.5 either side of the centre, 35 apart. The full row is then 4 × 58 + 3 × 35 = sp(337)
    // wide.
    if (UserManager::share()->isWeChatAppHide()) {
        qqLoginBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
            make.size().equalTo(buttonSize);
            make.top().equalTo(row);
            make.centerX().equalTo(row);
        });
        weiboLoginBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
            make.size().equalTo(buttonSize);
            make.centerY().equalTo(qqLoginBtn());
            make.right().equalTo(layout::left(qqLoginBtn())).offset(-sp(35));
        });
        toLoginBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
            make.size().equalTo(buttonSize);
            make.centerY().equalTo(qqLoginBtn());
            make.left().equalTo(layout::right(qqLoginBtn())).offset(sp(35));
        });
    } else {
        // This is the only place the WeChat button enters the view tree, so it never appears when
        // WeChat is hidden.
        row->addSubview(wechatLoginBtn());
        qqLoginBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
            make.size().equalTo(buttonSize);
            make.top().equalTo(row);
            make.right().equalTo(layout::centerX(row)).offset(-sp(17.5));
        });
        weiboLoginBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
            make.size().equalTo(buttonSize);
            make.centerY().equalTo(row);
            make.left().equalTo(layout::centerX(row)).offset(sp(17.5));
        });
        wechatLoginBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
            make.size().equalTo(buttonSize);
            make.centerY().equalTo(qqLoginBtn());
            make.right().equalTo(layout::left(qqLoginBtn())).offset(-sp(35));
        });
        toLoginBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
            make.size().equalTo(buttonSize);
            make.centerY().equalTo(qqLoginBtn());
            make.left().equalTo(layout::right(weiboLoginBtn())).offset(sp(35));
        });
    }

    logged_In_View()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.centerX().equalTo(headView());
        make.bottom().equalTo(headView()).offset(-sp(42));
        make.width().equalTo(sp(90));
        make.height().equalTo(sp(144));
    });
    headImageBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.size().equalTo(buttonSize);
        make.centerX().equalTo(logged_In_View());
        // The head picture sits 19 above the homepage button: 58 + 19 + 25 = sp(102) of the view's
        // sp(144) height.
        make.bottom().equalTo(layout::top(myMainViewBtn())).offset(-sp(19));
    });
    myMainViewBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.left().right().bottom().equalTo(logged_In_View());
        make.centerX().equalTo(logged_In_View());
        make.height().equalTo(sp(25));
    });

    const auto grid = gridButtons();
    walletBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
        // Each cell is one third of the screen width, which is not scaled, and sp(104) high. All
        // later buttons copy this size.
        make.size().equalTo(ui::Size{ui::Screen::main().bounds().width() / 3, sp(104)});
        make.top().equalTo(layout::bottom(headView()));
        make.left().equalTo(mainView());
    });
    // A button whose index is a multiple of 3 starts a new row under grid[i − 3] at the left edge.
    // Any other button sits to the right of grid[i − 1]. For example, index 3 (sayBtn) goes under
    // walletBtn and index 4 to the right of sayBtn. Starting at 1 means i − 3 is never negative.
    for (std::size_t i = 1; i < grid.size(); ++i) {
        grid[i]->makeConstraints([&](layout::ConstraintMaker& make) {
            make.size().equalTo(walletBtn());
            if (i % 3 == 0) {
                make.top().equalTo(layout::bottom(grid[i - 3]));
                make.left().equalTo(mainView());
            } else {
                make.left().equalTo(layout::right(grid[i - 1]));
                make.centerY().equalTo(grid[i - 1]);
            }
        });
    }
    // footprintBtn (index 6) starts the third grid row. Pinning this view below it and sp(40)
    // above the scroll view's bottom closes the vertical chain from headView down, which fixes the
    // scrolled content's height.
    btnsBottomView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(layout::bottom(footprintBtn()));
        make.left().right().equalTo(mainView());
        make.height().equalTo(sp(35));
        make.bottom().equalTo(myScView()).offset(-sp(40));
    });
}

void MineController::bindReactive() {
    // switchToLatest passes on only the results of the newest execution of the third-party login
    // command. Only a successful result switches the header. The weak capture keeps the
    // subscription from holding the controller alive.
    reactive::switchToLatest(loginViewModel()->thirdLogInCommand().executionSignals())
        .subscribe([weak = weakSelf<MineController>()](const nlohmann::ordered_json& answer) {
            auto self = weak.lock();
            if (self && QRVLoginViewModel::succeeded(answer)) {
                self->showLoggedIn();
            }
        })
        .disposedBy(disposables());
}

void MineController::viewWillAppear(bool animated) {
    // The navigation bar stays hidden while this screen shows; viewWillDisappear brings it back.
    BaseController::viewWillAppear(animated);
    if (auto nav = navigationController()) {
        nav->setNavigationBarHidden(true, true);
    }
    auto store = UserManager::share();
    if (isLoggedIn(store->userHeadPic(), store->userNickName())) {
        showLoggedIn();
    } else {
        showLoggedOut();
    }
}

void MineController::viewWillDisappear(bool animated) {
    BaseController::viewWillDisappear(animated);
    if (auto nav = navigationController()) {
        nav->setNavigationBarHidden(false, true);
    }
}

void MineController::showLoggedIn() {
    loginBtnsView()->setHidden(true);
    logged_In_View()->setHidden(false);
    const std::string url = UserManager::share()->userHeadPic();
    // Clears the old picture first, so a previous user's image is not shown while the new one
    // loads.
    headImageBtn()->setBackgroundImage(nullptr, ui::ControlStateNormal);
    std::weak_ptr<ui::Button> button = headImageBtn();
    // The earlier load is dropped after this one starts, so the same address keeps its download.
    auto earlier = std::exchange(
        headImageLoad_,
        images::ImageLoader::shared().load(url, [button, url](std::shared_ptr<ui::Image> image) {
            auto target = button.lock();
            // The result is dropped if the button is gone, the load failed, or the stored address
            // has changed since the load began (for example, after a logout or a different login).
            if (target && image && UserManager::share()->userHeadPic() == url) {
                target->setBackgroundImage(std::move(image), ui::ControlStateNormal);
            }
        }));
    earlier.dispose();
}

void MineController::showLoggedOut() {
    // Cancels any pending head-picture load, so it cannot set an image after logout.
    headImageLoad_.dispose();
    logged_In_View()->setHidden(true);
    loginBtnsView()->setHidden(false);
    headImageBtn()->setBackgroundImage(ui::Image::named(kDefaultHead), ui::ControlStateNormal);
}

void MineController::topBtn(ui::Control& sender) {
    switch (sender.tag()) {
    case 101:
        push(std::make_shared<QRVSetUpVC>());
        break;
    case 102:
        QRVSocialLoginFlow::logInWithPlatform(kits::SocialKit::Platform::QQ, loginViewModel());
        break;
    case 103:
        QRVSocialLoginFlow::logInWithWechat(weak_from_this(), loginViewModel());
        break;
    case 104:
        push(std::make_shared<QRVLoginVC>());
        break;
    case 106:
        push(std::make_shared<QRVMyHomepageVC>());
        break;
    case 107:
        push(std::make_shared<QRVWalletVC>());
        break;
    case 108:
    // Sold and bought orders share one screen and differ only in the title they pass.
    case 109: {
        auto orders = std::make_shared<QRVBusinessVC>();
        orders->setTitleStr(sender.tag() == 108 ? "我卖出的" : "我买到的");
        push(orders);
        break;
    }
    case 110:
        push(std::make_shared<QRVMyReleaseVC>());
        break;
    case 111:
        push(std::make_shared<QRVMySelfSayVC>());
        break;
    case 112:
        push(std::make_shared<QRVMyFriendsVC>());
        break;
    case 113:
        push(std::make_shared<QRVFootprintVC>());
        break;
    case 114:
        push(std::make_shared<QRVCollectionVC>());
        break;
    case 116:
        QRVSocialLoginFlow::logInWithPlatform(kits::SocialKit::Platform::Sina, loginViewModel());
        break;
    // Tags with no case here, such as 105 and 115, do nothing.
    default:
        break;
    }
}
