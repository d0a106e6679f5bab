#pragma once

#include "platform/foundation/Passkey.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/scroll/TableView.h"
#include "platform/ui/scroll/TableViewDataSource.h"
#include "platform/ui/scroll/TableViewDelegate.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/PageControl.h"
#include "shell/widgets/FourBtnToolBarViewTabScrollDelegate.h"
#include "shell/widgets/QRVSmartBtn.h"
#include "shell/widgets/TableDataSource.h"
#include "shell/widgets/TableDelegate.h"

#include <memory>
#include <vector>

// A strip of four channel buttons with an indicator under the selected one, over a horizontally
// paging area of one table per channel; the tables' data, heights, selections and scrolls go to
// the holder.
class QRVFourBtnToolBarView : public ui::View,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate {
public:
    explicit QRVFourBtnToolBarView(foundation::Passkey<QRVFourBtnToolBarView>) {}
    // A bar of count channel tables for a screen whose status, navigation and tab bars take
    // navTabHeight of the screen's height.
    static std::shared_ptr<QRVFourBtnToolBarView> initWithCount(int count, double navTabHeight);
    std::string className() const override { return "QRVFourBtnToolBarView"; }

    int count() const { return count_; }
    double allHeight() const { return allHeight_; }

    std::shared_ptr<ui::View> btnsView();
    void setBtnsView(std::shared_ptr<ui::View> view) { btnsView_ = std::move(view); }
    std::shared_ptr<QRVSmartBtn> firstBtn();
    void setFirstBtn(std::shared_ptr<QRVSmartBtn> button) { firstBtn_ = std::move(button); }
    std::shared_ptr<QRVSmartBtn> secondBtn();
    void setSecondBtn(std::shared_ptr<QRVSmartBtn> button) { secondBtn_ = std::move(button); }
    std::shared_ptr<QRVSmartBtn> thirdBtn();
    void setThirdBtn(std::shared_ptr<QRVSmartBtn> button) { thirdBtn_ = std::move(button); }
    std::shared_ptr<QRVSmartBtn> fourthBtn();
    void setFourthBtn(std::shared_ptr<QRVSmartBtn> button) { fourthBtn_ = std::move(button); }
    std::shared_ptr<ui::View> moveView();
    void setMoveView(std::shared_ptr<ui::View> view) { moveView_ = std::move(view); }
    std::shared_ptr<ui::ScrollView> contentScrollView();
    void setContentScrollView(std::shared_ptr<ui::ScrollView> view) {
        contentScrollView_ = std::move(view);
    }
    std::shared_ptr<ui::PageControl> contentPageC();
    void setContentPageC(std::shared_ptr<ui::PageControl> control) {
        contentPageC_ = std::move(control);
    }
    std::shared_ptr<ui::Button> pageBtn();
    void setPageBtn(std::shared_ptr<ui::Button> button) { pageBtn_ = std::move(button); }
    // The channel tables in channel order.
    const std::vector<std::shared_ptr<ui::TableView>>& tabArr() const { return tabArr_; }
    void setTabArr(std::vector<std::shared_ptr<ui::TableView>> tables) {
        tabArr_ = std::move(tables);
    }

    std::shared_ptr<FourBtnToolBarViewTabScrollDelegate> delegate() const {
        return delegate_.lock();
    }
    void setDelegate(std::weak_ptr<FourBtnToolBarViewTabScrollDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    std::shared_ptr<TableDelegate> tabDelegate() const { return tabDelegate_.lock(); }
    void setTabDelegate(std::weak_ptr<TableDelegate> delegate) {
        tabDelegate_ = std::move(delegate);
    }
    std::shared_ptr<TableDataSource> tabDataSource() const { return tabDataSource_.lock(); }
    void setTabDataSource(std::weak_ptr<TableDataSource> dataSource) {
        tabDataSource_ = std::move(dataSource);
    }

    // The channel switch, by the sender's tag: 111 + k pages to channel k, 1111 + k shows
    // channel k as selected; a channel the bar has no table for and any other tag do nothing.
    void loadNewsList(ui::Button& sender);

    // Tables' scrolls go to the delegate; the paging area's select the page it shows.
    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             ui::IndexPath indexPath) override;
    std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView,
                                                  ui::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

    void addSubViews();
    void subsLayoutConstraintsWith(double navTabHeight);
    void addTableViewWithCount(int count);
    // Lays the views side by side in the container, each a screen wide and as tall as the
    // screen below the holder's bars and the strip, 15 sp below the container's top.
    void makeEqualWidthViews(const std::vector<std::shared_ptr<ui::View>>& views,
                             const std::shared_ptr<ui::View>& containerView, double LRpadding,
                             double viewPadding);
    void bindReactive() {}

private:
    // The channel button of tag 111 + index, coloured, tagged and wired to loadNewsList.
    std::shared_ptr<QRVSmartBtn> makeBtn(int index);
    std::shared_ptr<QRVSmartBtn> btnAt(int index);
    // Ties the indicator under the channel button: as wide as its title, centred on it.
    void pinMoveViewTo(int index);

    int count_ = 0;
    double allHeight_ = 0;
    // The channel the indicator's constraints follow.
    int moveViewIndex_ = 0;
    std::shared_ptr<ui::View> btnsView_;
    std::shared_ptr<QRVSmartBtn> firstBtn_;
    std::shared_ptr<QRVSmartBtn> secondBtn_;
    std::shared_ptr<QRVSmartBtn> thirdBtn_;
    std::shared_ptr<QRVSmartBtn> fourthBtn_;
    std::shared_ptr<ui::View> moveView_;
    std::shared_ptr<ui::ScrollView> contentScrollView_;
    std::shared_ptr<ui::PageControl> contentPageC_;
    std::shared_ptr<ui::Button> pageBtn_;
    std::vector<std::shared_ptr<ui::TableView>> tabArr_;
    std::weak_ptr<FourBtnToolBarViewTabScrollDelegate> delegate_;
    std::weak_ptr<TableDelegate> tabDelegate_;
    std::weak_ptr<TableDataSource> tabDataSource_;
};
