/*
 * Tests the hand-off between the channel lists inside QRVFourBtnToolBarView and an outer vertical
 * page. PageHolder is the bar's delegate and data source. It answers each list scroll by animating
 * the page to its end when the list moved down and back to its top when it moved up. build
 * constrains the banner and the bar inside the page, so the page's content height is the banner
 * plus the bar. The test drags a list at two screen sizes and checks where the page, strip, icons
 * and lists come to rest.
 */
#include "platform/ui/layout/ConstraintMaker.h"
#include "platform/ui/views/Screen.h"
#include "shell/ScaledPoints.h"
#include "tests/shell/ChannelBarHost.h"
#include "tests/shell/WidgetHost.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ChannelBarHost;
using testsupport::ChannelBarOwner;
using testsupport::frameInWindow;

// A tab's page: a 199 sp banner over the bar in a vertical scroll view between a 64-point top
// and a 49-point bottom bar. A list scrolled down slides the page to its end, one scrolled up
// back to its top.
class PageHolder : public ChannelBarOwner {
public:
    // The base class is called first so that scrolls are still recorded. The direction comes from
    // comparing y with the previous call's, and page must have been set before any scroll arrives.
    void tableViewScroll(ui::Point offset) override {
        ChannelBarOwner::tableViewScroll(offset);
        bool down = lastOffsetY < offset.y;
        lastOffsetY = offset.y;
        auto scroll = page.lock();
        // At 375 × 667 the page is 554 high and its content 827, so its end is 273.
        double contentY = scroll->contentSize().height - scroll->bounds().height();
        scroll->setContentOffset({0, down ? contentY : 0}, true);
    }

    std::weak_ptr<ui::ScrollView> page;
    double lastOffsetY = 0;
};

class FourBtnToolBarHandOffTest : public ChannelBarHost {
protected:
    void build() {
        double width = ui::Screen::main().bounds().width();
        double height = ui::Screen::main().bounds().height();
        page = std::make_shared<ui::ScrollView>(ui::Rect{0, 64, width, height - kNavTabHeight});
        window->addSubview(page);
        auto banner = std::make_shared<ui::View>();
        banner->setBackgroundColor(ui::Color::grey(200));
        bar = QRVFourBtnToolBarView::initWithCount(4, kNavTabHeight);
        page->addSubview(banner);
        page->addSubview(bar);
        banner->makeConstraints([&](layout::ConstraintMaker& make) {
            make.top().left().equalTo(page);
            make.width().equalTo(page);
            make.height().equalTo(sp(199));
        });
        bar->makeConstraints([&](layout::ConstraintMaker& make) {
            make.top().equalTo(layout::bottom(banner));
            make.left().equalTo(page);
            make.width().equalTo(page);
            make.bottom().equalTo(page);
        });
        holder = std::make_shared<PageHolder>();
        holder->page = page;
        bar->setDelegate(holder);
        bar->setTabDelegate(holder);
        bar->setTabDataSource(holder);
        window->layoutIfNeeded();
    }

    std::shared_ptr<ui::ScrollView> page;
    std::shared_ptr<QRVFourBtnToolBarView> bar;
    std::shared_ptr<PageHolder> holder;
};

// Scrolled to its end, the page keeps the strip's lower 38 sp (titles and indicator) in view
// above the lists, which fill the rest of it; the icons go.
TEST_F(FourBtnToolBarHandOffTest, ListScrollsMoveThePageBetweenItsEnds) {
    struct Case {
        ui::Size screen;
        double contentHeight;
        double end;
    };
    // Content height is sp(199) plus the bar's strip and paging area: 199 + 112 + 516 = 827. At
    // 414 it is 219.696 + 123.648 + 581.048 = 924.392, with an end of 924.392 − 623 = 301.392.
    const Case cases[] = {{{375, 667}, 827, 273}, {{414, 736}, 924.392, 301.392}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.width);
        useScreen(c.screen);
        build();
        EXPECT_NEAR(page->contentSize().height, c.contentHeight, 1e-6);
        double pageTop = 64;
        double pageBottom = 64 + page->bounds().height();

        double x = c.screen.width / 2;
        // Dragging up 150 points raises the list's offset, so the holder sends the page to its
        // end.
        drag({x, pageBottom - 40}, {x, pageBottom - 190});
        settle();
        EXPECT_GT(bar->tabArr()[0]->contentOffset().y, 0);
        EXPECT_NEAR(page->contentOffset().y, c.end, 1e-6);
        // The bar's top lands at 64 + 199 − 273 = −10, so the strip's bottom is −10 + 112 = 102,
        // which is 64 + 38.
        EXPECT_NEAR(frameInWindow(*bar->btnsView()).maxY(), pageTop + sp(38), 1e-6);
        EXPECT_LE(frameInWindow(*bar->firstBtn()->icoImg()).maxY(), pageTop + 1e-6);
        EXPECT_GE(frameInWindow(*bar->firstBtn()->typeLab()).minY(), pageTop);
        EXPECT_GE(frameInWindow(*bar->moveView()).minY(), pageTop);
        EXPECT_NEAR(frameInWindow(*bar->contentScrollView()).maxY(), pageBottom, 1e-6);

        // Dragging down lowers the list's offset, which sends the page back to 0. The paging area
        // and the selected channel must stay untouched.
        drag({x, pageBottom - 200}, {x, pageBottom - 150});
        settle();
        EXPECT_EQ(page->contentOffset().y, 0);
        EXPECT_EQ(bar->contentScrollView()->contentOffset().x, 0);
        EXPECT_EQ(selectedChannels(*bar), std::vector<int>{0});
        for (ui::Point offset : holder->scrolls) {
            EXPECT_EQ(offset.x, 0);
        }
    }
}

} // namespace
