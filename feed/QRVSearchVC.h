#pragma once

#include "platform/ui/controllers/BarButtonItem.h"
#include "platform/ui/text/SearchBar.h"
#include "shell/XQNavController.h"

#include <memory>

// The search screen: a search field in the navigation bar's title place and a search button at
// its right end; the page under them stays empty and nothing is searched.
class QRVSearchVC : public XQNavController {
public:
    // The search button at the right end of the navigation bar.
    std::shared_ptr<ui::BarButtonItem> rightBtn();
    // The field in the title place, inside its rounded grey container.
    std::shared_ptr<ui::SearchBar> searchBar();
    std::shared_ptr<ui::View> titleView();

    void rightBtnClicks() {}

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    std::shared_ptr<ui::BarButtonItem> rightBtn_;
    std::shared_ptr<ui::SearchBar> searchBar_;
    std::shared_ptr<ui::View> titleView_;
};
