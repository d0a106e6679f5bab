#pragma once

#include "feed/NewsClickDelegate.h"
#include "feed/QRVChannelTabController.h"
#include "shell/widgets/LMRollingBannerVC.h"

#include <memory>
#include <nlohmann/json.hpp>

// The Home tab's root screen, "首页": a rolling picture banner over the four news channels
// "推荐", "今日头条", "岚城日记" and "图片" on one page. A list scrolled downwards slides the
// page to its end, which collapses the banner.
class HomeController : public QRVChannelTabController, public NewsClickDelegate {
public:
    HomeController();

    // The page: the banner's view over the channel bar.
    std::shared_ptr<ui::ScrollView> homeScrollView();
    // Placeholder none, a turn every 5 seconds, white behind its pictures.
    std::shared_ptr<LMRollingBannerVC> rollingBanner();

    void layoutConstraints() override;
    std::shared_ptr<ui::ScrollView> pageScrollView() override { return homeScrollView(); }
    // The two bundle pictures, rolling; nothing when the banner already has pictures.
    void loadBannerViews();
    // Banner pages from data: an array of objects with "ImgPath" (the picture's address), "IsOpen"
    // (1 or true: a tap opens "Url" in the web page screen) and "Url". An item that is not an
    // object, whose "ImgPath" is not an http(s) address, or that opens a "Url" that is not one, is
    // left out; with no item left, five fixed pictures roll and taps do nothing. Nothing when the
    // banner already has pictures.
    void loadBannerImage(const nlohmann::ordered_json& items);

    // Any row of any channel opens a new article page; the row stays selected.
    void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    void clickNewsWithId(const std::shared_ptr<QRVHomeCellModel>&) override {}

protected:
    void viewDidLoad() override;

private:
    // Places the bar under the shown banner (placing the banner too), or at the page's top under
    // a hidden one; each call replaces the placement of the call before.
    void placeViews(bool bannerHidden);
    // Loads an address into a banner page through the image loader, progressively.
    static void loadRemoteImage(std::shared_ptr<ui::ImageView> imageView, const std::string& url,
                                std::shared_ptr<ui::Image> placeHolder);

    std::shared_ptr<ui::ScrollView> homeScrollView_;
    std::shared_ptr<LMRollingBannerVC> rollingBanner_;
};
