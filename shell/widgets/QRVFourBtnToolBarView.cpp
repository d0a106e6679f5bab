/*
 * Builds a channel switcher: a white strip of four QRVSmartBtn buttons with an accent indicator
 * under the selected one, over a paging scroll area that holds one table per channel.
 * initWithCount runs its steps in order: add the views, constrain them, then add the tables inside
 * the scroll area. A tap on a channel button scrolls the area. Each scroll of the area rounds its
 * offset to a page and feeds a page tag back into loadNewsList, which recolours the titles and
 * animates the indicator. The tables use this view as data source and delegate, and it forwards
 * their rows, cells, heights, selections and scrolls to the holder's objects.
 */
#include "shell/widgets/QRVFourBtnToolBarView.h"

#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/layout/ConstraintMaker.h"
#include "platform/ui/scroll/TableViewCell.h"
#include "platform/ui/views/Screen.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"

#include <cmath>

namespace {

// There are four channel buttons whatever count is; count sets how many tables exist and so which
// channels can be reached.
constexpr int kChannels = 4;
// Tags of the channel buttons and of the pages reached: first + channel.
constexpr int kFirstBtnTag = 111;
constexpr int kFirstPageTag = 1111;
constexpr double kDefaultRowHeight = 40;

struct Channel {
    const char* title;
    const char* ico;
};
constexpr Channel kDefaultChannels[kChannels] = {
    {"推荐", "tab_home_1"},
    {"今日头条", "tab_home_2"},
    {"岚城日记", "tab_home_3"},
    {"图片", "tab_home_4"},
};

double screenWidth() {
    return ui::Screen::main().bounds().width();
}

double screenHeight() {
    return ui::Screen::main().bounds().height();
}

} // namespace

std::shared_ptr<QRVFourBtnToolBarView> QRVFourBtnToolBarView::initWithCount(int count,
                                                                            double navTabHeight) {
    auto bar =
        std::make_shared<QRVFourBtnToolBarView>(foundation::Passkey<QRVFourBtnToolBarView>());
    bar->count_ = count;
    bar->allHeight_ = navTabHeight;
    // Clearing first keeps tabArr_ to exactly the tables that addTableViewWithCount appends, in
    // channel order.
    bar->tabArr_.clear();
    // The constraints below refer to views added here, so this step comes first. The tables come
    // last because they are constrained inside the scroll area.
    bar->addSubViews();
    bar->subsLayoutConstraintsWith(navTabHeight);
    bar->addTableViewWithCount(count);
    bar->bindReactive();
    return bar;
}

std::shared_ptr<ui::View> QRVFourBtnToolBarView::btnsView() {
    if (!btnsView_) {
        btnsView_ = std::make_shared<ui::View>();
        btnsView_->setBackgroundColor(ui::Color::white());
    }
    return btnsView_;
}

std::shared_ptr<QRVSmartBtn> QRVFourBtnToolBarView::firstBtn() {
    if (!firstBtn_) {
        firstBtn_ = makeBtn(0);
        // Channel 0 starts selected, so its title starts in the accent colour to match the
        // indicator pinned under it.
        firstBtn_->setTypeLabTitleColor(Style::accent);
    }
    return firstBtn_;
}

std::shared_ptr<QRVSmartBtn> QRVFourBtnToolBarView::secondBtn() {
    if (!secondBtn_) {
        secondBtn_ = makeBtn(1);
    }
    return secondBtn_;
}

std::shared_ptr<QRVSmartBtn> QRVFourBtnToolBarView::thirdBtn() {
    if (!thirdBtn_) {
        thirdBtn_ = makeBtn(2);
    }
    return thirdBtn_;
}

std::shared_ptr<QRVSmartBtn> QRVFourBtnToolBarView::fourthBtn() {
    if (!fourthBtn_) {
        fourthBtn_ = makeBtn(3);
    }
    return fourthBtn_;
}

std::shared_ptr<ui::View> QRVFourBtnToolBarView::moveView() {
    if (!moveView_) {
        moveView_ = std::make_shared<ui::View>();
        moveView_->setBackgroundColor(Style::accent);
    }
    return moveView_;
}

std::shared_ptr<ui::ScrollView> QRVFourBtnToolBarView::contentScrollView() {
    if (!contentScrollView_) {
        contentScrollView_ = std::make_shared<ui::ScrollView>();
        contentScrollView_->setBackgroundColor(Style::pageBackground);
        contentScrollView_->setPagingEnabled(true);
        contentScrollView_->setBounces(false);
        // The bar becomes the scroll delegate, so scrollViewDidScroll sees this area's scrolls.
        contentScrollView_->setDelegate(sharedSelf<QRVFourBtnToolBarView>());
    }
    return contentScrollView_;
}

std::shared_ptr<ui::PageControl> QRVFourBtnToolBarView::contentPageC() {
    if (!contentPageC_) {
        contentPageC_ = std::make_shared<ui::PageControl>();
        contentPageC_->setNumberOfPages(3);
        contentPageC_->setPageIndicatorTintColor(ui::Color::white());
        contentPageC_->setCurrentPageIndicatorTintColor(Style::pageIndicator);
        contentPageC_->setHidden(true);
        contentPageC_->setUserInteractionEnabled(false);
    }
    return contentPageC_;
}

std::shared_ptr<ui::Button> QRVFourBtnToolBarView::pageBtn() {
    if (!pageBtn_) {
        pageBtn_ = std::make_shared<ui::Button>();
        // Its tag is overwritten on every page change. It is not added to any view here and is
        // only passed to loadNewsList as the sender.
        pageBtn_->setTag(1);
    }
    return pageBtn_;
}

std::shared_ptr<QRVSmartBtn> QRVFourBtnToolBarView::makeBtn(int index) {
    const Channel& channel = kDefaultChannels[index];
    auto button = QRVSmartBtn::initWithTitle(channel.title, channel.ico);
    button->setTag(kFirstBtnTag + index);
    button->addTarget(this, &QRVFourBtnToolBarView::loadNewsList, ui::ControlEventTouchUpInside);
    return button;
}

std::shared_ptr<QRVSmartBtn> QRVFourBtnToolBarView::btnAt(int index) {
    switch (index) {
    case 0:
        return firstBtn();
    case 1:
        return secondBtn();
    case 2:
        return thirdBtn();
    // Any index other than 0 to 2 falls to the fourth button.
    default:
        return fourthBtn();
    }
}

void QRVFourBtnToolBarView::addSubViews() {
    addSubview(btnsView());
    for (int index = 0; index < kChannels; ++index) {
        btnsView()->addSubview(btnAt(index));
    }
    btnsView()->addSubview(moveView());
    addSubview(contentScrollView());
    addSubview(contentPageC());
}

void QRVFourBtnToolBarView::subsLayoutConstraintsWith(double navTabHeight) {
    auto self = shared_from_this();
    btnsView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().left().right().equalTo(self);
        make.height().equalTo(sp(112));
    });
    firstBtn()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().left().equalTo(btnsView());
        make.bottom().equalTo(btnsView()).offset(-sp(2));
        // Each button is a quarter of the screen width. The other three chain off the previous
        // button's right edge and copy firstBtn's size and centre, which fills the strip.
        make.width().equalTo(screenWidth() / 4);
    });
    for (int index = 1; index < kChannels; ++index) {
        std::shared_ptr<ui::View> previous = btnAt(index - 1);
        btnAt(index)->makeConstraints([&](layout::ConstraintMaker& make) {
            make.left().equalTo(layout::right(previous));
            make.width().height().centerY().equalTo(firstBtn());
        });
    }
    pinMoveViewTo(0);
    contentScrollView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(layout::bottom(btnsView()));
        make.left().right().bottom().equalTo(self);
        // The area takes the screen height less the holder's bars and sp(38); for example, 812 −
        // 132 − sp(38) = 680 − sp(38).
        make.height().equalTo(screenHeight() - navTabHeight - sp(38));
    });
    contentPageC()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.height().equalTo(sp(20));
        make.centerX().equalTo(self);
        make.bottom().equalTo(self).offset(-sp(40));
    });
}

void QRVFourBtnToolBarView::pinMoveViewTo(int index) {
    auto button = btnAt(index);
    // remakeConstraints replaces the indicator's earlier constraints, so it can be re-pinned under
    // another button without clashing with the old ones; moveViewIndex_ records which button it is
    // under.
    moveView()->remakeConstraints([&](layout::ConstraintMaker& make) {
        make.height().equalTo(sp(2));
        make.bottom().equalTo(btnsView());
        make.width().equalTo(layout::width(button->typeLab()));
        make.centerX().equalTo(button);
    });
    moveViewIndex_ = index;
}

void QRVFourBtnToolBarView::addTableViewWithCount(int count) {
    auto self = sharedSelf<QRVFourBtnToolBarView>();
    std::vector<std::shared_ptr<ui::View>> tables;
    for (int index = 0; index < count; ++index) {
        auto table = std::make_shared<ui::TableView>(ui::TableViewStyle::Plain);
        table->setBackgroundColor(ui::Color::white());
        table->setBounces(false);
        table->setDataSource(self);
        table->setDelegate(self);
        // The table's tag is its channel index, which matches its position in tabArr_.
        table->setTag(index);
        tabArr_.push_back(table);
        tables.push_back(table);
    }
    // Zero padding lays the tables edge to edge, so page k starts at k screen widths, the offset
    // that loadNewsList scrolls to.
    makeEqualWidthViews(tables, contentScrollView(), 0, 0);
}

void QRVFourBtnToolBarView::makeEqualWidthViews(const std::vector<std::shared_ptr<ui::View>>& views,
                                                const std::shared_ptr<ui::View>& containerView,
                                                double LRpadding, double viewPadding) {
    std::shared_ptr<ui::View> previous;
    for (const auto& view : views) {
        containerView->addSubview(view);
        view->makeConstraints([&](layout::ConstraintMaker& make) {
            make.top().equalTo(containerView).offset(sp(15));
            make.bottom().equalTo(containerView);
            // Only the first view gets an explicit width and height. Each later view copies the
            // previous width and starts viewPadding after the previous right edge.
            if (!previous) {
                make.left().equalTo(containerView).offset(LRpadding);
                make.width().equalTo(screenWidth());
                make.height().equalTo(screenHeight() - allHeight_ - sp(53));
            } else {
                make.left().equalTo(layout::right(previous)).offset(viewPadding);
                make.width().equalTo(previous);
            }
        });
        previous = view;
    }
    // Tying the last view's right edge to the container gives the scroll content its width: count
    // screen widths in all, for example 3 × 375 = 1125. With no views, nothing is tied.
    if (previous) {
        previous->makeConstraints(
            [&](layout::ConstraintMaker& make) { make.right().equalTo(containerView); });
    }
}

void QRVFourBtnToolBarView::loadNewsList(ui::Button& sender) {
    int tag = sender.tag();
    // A channel button: tag 113 gives channel 2 and, when count_ exceeds 2, an animated scroll to
    // x = 2 × screenWidth. The colours and the indicator change later, when that scroll reports
    // page 2.
    if (tag >= kFirstBtnTag && tag < kFirstBtnTag + kChannels) {
        int channel = tag - kFirstBtnTag;
        if (channel < count_) {
            contentScrollView()->setContentOffset({channel * screenWidth(), 0}, true);
        }
        return;
    }
    // Any tag outside both ranges is ignored, and so is a page for which no table exists.
    if (tag < kFirstPageTag || tag >= kFirstPageTag + kChannels) {
        return;
    }
    int channel = tag - kFirstPageTag;
    if (channel >= count_) {
        return;
    }
    for (int index = 0; index < kChannels; ++index) {
        // All four titles are recoloured, so the previous selection loses the accent.
        btnAt(index)->setTypeLabTitleColor(index == channel ? Style::accent : Style::secondaryText);
    }
    // The indicator is already under this channel, so the colours are set but there is nothing to
    // animate.
    if (channel == moveViewIndex_) {
        return;
    }
    // Settling pending layout first means only the indicator's move is animated, inside the block
    // where it is re-pinned and laid out.
    layoutIfNeeded();
    ui::AnimationOptions options;
    options.curve = ui::AnimationCurve::EaseOut;
    options.spring = ui::Spring{1.0, 3.0};
    ui::animate(0.25, options, [&] {
        pinMoveViewTo(channel);
        layoutIfNeeded();
    });
}

void QRVFourBtnToolBarView::scrollViewDidScroll(ui::ScrollView& scrollView) {
    // The tables share this delegate, so their scrolls arrive here too. They go to the holder's
    // delegate with the table's offset and stop there.
    if (auto* table = dynamic_cast<ui::TableView*>(&scrollView)) {
        if (auto receiver = delegate()) {
            receiver->tableViewScroll(table->contentOffset());
        }
        return;
    }
    if (&scrollView != contentScrollView_.get()) {
        return;
    }
    // The nearest page wins. On a 375-wide screen, an offset of 560 gives 1.49 and so page 1; an
    // offset of 750 gives page 2, which is sent to loadNewsList as tag 1113.
    auto page = static_cast<int>(std::lround(scrollView.contentOffset().x / screenWidth()));
    contentPageC()->setCurrentPage(page);
    if (page >= 0 && page < kChannels) {
        pageBtn()->setTag(kFirstPageTag + page);
        loadNewsList(*pageBtn());
    }
}

int QRVFourBtnToolBarView::numberOfRowsInSection(ui::TableView& tableView, int section) {
    // Without a data source every table is empty. Without a table delegate, rows are
    // kDefaultRowHeight tall and selections are dropped.
    if (auto receiver = tabDataSource()) {
        return receiver->numberOfRowsInSection(tableView, section);
    }
    return 0;
}

std::shared_ptr<ui::TableViewCell>
QRVFourBtnToolBarView::cellForRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) {
    if (auto receiver = tabDataSource()) {
        return receiver->cellForRowAtIndexPath(tableView, indexPath);
    }
    // A blank cell is still returned when no data source is set.
    return std::make_shared<ui::TableViewCell>();
}

std::optional<double> QRVFourBtnToolBarView::heightForRowAtIndexPath(ui::TableView& tableView,
                                                                     ui::IndexPath indexPath) {
    if (auto receiver = tabDelegate()) {
        return receiver->heightForRowAtIndexPath(tableView, indexPath);
    }
    return kDefaultRowHeight;
}

void QRVFourBtnToolBarView::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                    ui::IndexPath indexPath) {
    if (auto receiver = tabDelegate()) {
        receiver->didSelectRowAtIndexPath(tableView, indexPath);
    }
}
