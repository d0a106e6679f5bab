/*
 * Fills the navigation bar for the search screen: a search button on the right, and a rounded
 * field inside a dark 250-by-24 container in the title place. The base controller's left button
 * and right view are hidden while the screen is shown.
 */
#include "feed/QRVSearchVC.h"

#include "platform/ui/controllers/NavigationItem.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"
#include "shell/widgets/QRVNavRightBtnView.h"

std::shared_ptr<ui::BarButtonItem> QRVSearchVC::rightBtn() {
    if (!rightBtn_) {
        // The action holds the controller weakly. The controller owns rightBtn_, which owns the
        // action, so a strong capture would keep both alive.
        auto weak = weakSelf<QRVSearchVC>();
        rightBtn_ = std::make_shared<ui::BarButtonItem>(ui::Image::named("button_top_search"),
                                                        ui::BarButtonItemStyle::Plain, [weak] {
                                                            if (auto self = weak.lock()) {
                                                                self->rightBtnClicks();
                                                            }
                                                        });
        rightBtn_->setTintColor(ui::Color::white());
    }
    return rightBtn_;
}

std::shared_ptr<ui::View> QRVSearchVC::titleView() {
    if (!titleView_) {
        titleView_ = std::make_shared<ui::View>(ui::Rect{0, 0, sp(250), sp(24)});
        titleView_->setBackgroundColor(Style::darkText);
    }
    return titleView_;
}

std::shared_ptr<ui::SearchBar> QRVSearchVC::searchBar() {
    if (!searchBar_) {
        // The field takes the container's frame so it covers it. Radius 12 is half its 24-point
        // height, which rounds its ends.
        searchBar_ = std::make_shared<ui::SearchBar>(titleView()->frame());
        searchBar_->setPlaceholder("请输入你想查询的内容");
        searchBar_->setCornerRadius(sp(12));
        searchBar_->setClipsToBounds(true);
    }
    return searchBar_;
}

void QRVSearchVC::viewDidLoad() {
    XQNavController::viewDidLoad();
    navigationItem()->setRightBarButtonItem(rightBtn());
    // The field goes into the container before the container becomes the title view.
    titleView()->addSubview(searchBar());
    navigationItem()->setTitleView(titleView());
}

void QRVSearchVC::viewWillAppear(bool animated) {
    XQNavController::viewWillAppear(animated);
    // These run after the base call, so they are the last hidden states set on each appearance.
    baseLeftBtn()->setHidden(true);
    rightBtnView()->setHidden(true);
}

void QRVSearchVC::viewWillDisappear(bool animated) {
    XQNavController::viewWillDisappear(animated);
    rightBtnView()->setHidden(true);
}
