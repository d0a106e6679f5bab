#pragma once

#include "feed/QRVChannelTabController.h"

#include <memory>

// The Discover tab's root screen, "发现": the four sub-tabs "推荐", "发现秘密", "有去处" and "逛街"
// on one page. A list scrolled downwards slides the page to its end, which scrolls the icons of
// the channel strip out of view.
class DiscovererController : public QRVChannelTabController {
public:
    DiscovererController();

    // The page: the channel bar alone.
    std::shared_ptr<ui::ScrollView> homeSc();

    void layoutConstraints() override;
    std::shared_ptr<ui::ScrollView> pageScrollView() override { return homeSc(); }

    // Any row of any sub-tab opens a new store details page; the row stays selected.
    void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<ui::ScrollView> homeSc_;
};
