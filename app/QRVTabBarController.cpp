/*
 * Builds the application's root tab bar: five child controllers, each made lazily by its getter
 * and held in a member, become tabs in the order viewDidLoad adds them. Each of the other four is
 * wrapped in its own navigation controller. The Publish controller is added bare, so its tab item
 * carries no navigation stack. The controller registers itself as its own tab bar delegate, so
 * every tab tap goes through shouldSelectViewController. There a tap on the Publish tab presents a
 * freshly created Publish controller modally instead of switching to that tab.
 */
#include "app/QRVTabBarController.h"

#include "account/MineController.h"
#include "feed/DiscovererController.h"
#include "feed/FriendsController.h"
#include "feed/HomeController.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/TabBar.h"
#include "platform/ui/controllers/TabBarItem.h"
#include "platform/ui/views/Screen.h"
#include "publish/ReleaseController.h"
#include "shell/Style.h"

using ui::Color;

// Creates the controller on first use and returns the same one afterwards; a controller passed to
// setHome before viewDidLoad is used instead.
std::shared_ptr<HomeController> QRVTabBarController::home() {
    if (!home_) {
        home_ = std::make_shared<HomeController>();
    }
    return home_;
}

std::shared_ptr<DiscovererController> QRVTabBarController::disc() {
    if (!disc_) {
        disc_ = std::make_shared<DiscovererController>();
    }
    return disc_;
}

std::shared_ptr<ReleaseController> QRVTabBarController::rele() {
    if (!rele_) {
        // Made through its factory rather than make_shared, unlike the other tabs.
        rele_ = ReleaseController::create();
    }
    return rele_;
}

std::shared_ptr<FriendsController> QRVTabBarController::fridend() {
    if (!fridend_) {
        fridend_ = std::make_shared<FriendsController>();
    }
    return fridend_;
}

std::shared_ptr<MineController> QRVTabBarController::mine() {
    if (!mine_) {
        mine_ = std::make_shared<MineController>();
    }
    return mine_;
}

std::shared_ptr<ui::View> QRVTabBarController::topLine() {
    if (!topLine_) {
        topLine_ =
            std::make_shared<ui::View>(ui::Rect{0, 0, ui::Screen::main().bounds().width(), 0.5});
        topLine_->setBackgroundColor(Style::lineGrey);
    }
    return topLine_;
}

void QRVTabBarController::viewDidLoad() {
    TabBarController::viewDidLoad();
    auto bar = tabBar();
    bar->setClipsToBounds(true);
    bar->setBackgroundColor(Style::barBackground);
    // Passed as a weak pointer, so the controller does not come to own itself by being its own
    // delegate.
    setDelegate(std::weak_ptr<ui::TabBarControllerDelegate>(sharedSelf<QRVTabBarController>()));
    bar->addSubview(topLine());

    // Only the Publish controller skips this wrapper, because shouldSelectViewController
    // recognises its tab by comparing against rele_ itself.
    auto wrap = [](std::shared_ptr<ui::ViewController> root) {
        return std::make_shared<ui::NavigationController>(std::move(root));
    };
    // The order of these calls is the order of the tabs, which puts Publish third of five.
    setupChildController(wrap(home()), "button_home.png", "button_home_selected.png", "首页");
    setupChildController(wrap(disc()), "button_find.png", "button_find_selected.png", "发现");
    setupChildController(rele(), "button_release.png", "button_release_selected.png", "发布");
    setupChildController(wrap(fridend()), "button_friends.png", "button_friends_selected.png",
                         "朋友圈");
    setupChildController(wrap(mine()), "button_my.png", "button_my_selected.png", "我的");
}

void QRVTabBarController::setupChildController(const std::shared_ptr<ui::ViewController>& child,
                                               const std::string& imageName,
                                               const std::string& selectedImage,
                                               const std::string& title) {
    auto item = child->tabBarItem();
    // Unselected titles use the secondary text colour and the tab font; selected titles switch to
    // the accent colour.
    item->setTitleTextAttributes(
        {.foregroundColor = Style::secondaryText, .font = Style::tabTitleFont()},
        ui::ControlStateNormal);
    item->setTitleTextAttributes({.foregroundColor = Style::accent, .font = std::nullopt},
                                 ui::ControlStateSelected);
    item->setTitle(title);
    // Insets of -3 at the top and 3 at the bottom move the icon up 3 points without changing its
    // size. The title is likewise lifted 4 points.
    item->setImageInsets({-3, 0, 3, 0});
    item->setTitlePositionAdjustment({0, -4});
    // Rendering mode AlwaysOriginal keeps the image's own colours instead of tinting it. An image
    // name that does not load yields nullptr, and that is what the item is given.
    auto original = [](const std::string& name) {
        auto image = ui::Image::named(name);
        return image ? image->withRenderingMode(ui::ImageRenderingMode::AlwaysOriginal) : nullptr;
    };
    item->setImage(original(imageName));
    item->setSelectedImage(original(selectedImage));
    addChildViewController(child);
}

bool QRVTabBarController::shouldSelectViewController(ui::TabBarController& tabBarController,
                                                     ui::ViewController& viewController) {
    // Every other tab, and every tap before the Publish controller exists, selects normally.
    if (!rele_ || &viewController != rele_.get()) {
        return true;
    }
    // Each tap presents a new Publish controller, and returning false keeps the current tab
    // selected.
    tabBarController.presentViewController(ReleaseController::create(), true);
    return false;
}
