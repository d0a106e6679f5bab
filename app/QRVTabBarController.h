#pragma once

#include "platform/ui/controllers/TabBarController.h"

class HomeController;
class DiscovererController;
class ReleaseController;
class FriendsController;
class MineController;

// The window's root: five tabs; a tap on Publish presents a new Publish overlay instead.
class QRVTabBarController : public ui::TabBarController, public ui::TabBarControllerDelegate {
public:
    std::shared_ptr<HomeController> home();
    void setHome(std::shared_ptr<HomeController> c) { home_ = std::move(c); }
    std::shared_ptr<DiscovererController> disc();
    void setDisc(std::shared_ptr<DiscovererController> c) { disc_ = std::move(c); }
    // Carries the Publish tab's item; never shown.
    std::shared_ptr<ReleaseController> rele();
    void setRele(std::shared_ptr<ReleaseController> c) { rele_ = std::move(c); }
    std::shared_ptr<FriendsController> fridend();
    void setFridend(std::shared_ptr<FriendsController> c) { fridend_ = std::move(c); }
    std::shared_ptr<MineController> mine();
    void setMine(std::shared_ptr<MineController> c) { mine_ = std::move(c); }
    // The thin grey line along the top of the tab bar.
    std::shared_ptr<ui::View> topLine();
    void setTopLine(std::shared_ptr<ui::View> v) { topLine_ = std::move(v); }

    // Styles the child's tab item and appends the child as the next tab.
    void setupChildController(const std::shared_ptr<ui::ViewController>& child,
                              const std::string& imageName, const std::string& selectedImage,
                              const std::string& title);

    bool shouldSelectViewController(ui::TabBarController& tabBarController,
                                    ui::ViewController& viewController) override;

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<HomeController> home_;
    std::shared_ptr<DiscovererController> disc_;
    std::shared_ptr<ReleaseController> rele_;
    std::shared_ptr<FriendsController> fridend_;
    std::shared_ptr<MineController> mine_;
    std::shared_ptr<ui::View> topLine_;
};
