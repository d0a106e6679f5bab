#include "platform/ui/scroll/TableViewCell.h"
#include "platform/ui/views/Label.h"
#include "tests/shell/ChannelBarHost.h"
#include "tests/shell/WidgetHost.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ChannelBarHost;
using testsupport::ChannelBarOwner;
using testsupport::frameInWindow;

class FourBtnToolBarForwardingTest : public ChannelBarHost {
protected:
    void SetUp() override {
        ChannelBarHost::SetUp();
        bar = placeBar();
    }

    void hold(const std::shared_ptr<ChannelBarOwner>& holder) {
        bar->setDelegate(holder);
        bar->setTabDelegate(holder);
        bar->setTabDataSource(holder);
    }
    void reloadAll() {
        for (const auto& table : bar->tabArr()) {
            table->reloadData();
        }
        window->layoutIfNeeded();
    }
    std::shared_ptr<ui::TableView> table(int channel) const { return bar->tabArr()[channel]; }
    // A finger down and up on a row of the first channel's table.
    void tapRow(int row) {
        auto t = table(0);
        ui::Rect frame = frameInWindow(*t->cellForRowAtIndexPath({0, row}));
        send({frame.midX(), frame.midY()}, ui::TouchPhase::Began);
        advance(0.05);
        send({frame.midX(), frame.midY()}, ui::TouchPhase::Ended);
        advance(0.05);
    }

    std::shared_ptr<QRVFourBtnToolBarView> bar;
};

// Each table asks the holder, which tells the channels apart by the table's tag.
TEST_F(FourBtnToolBarForwardingTest, TablesAskTheHolderByChannel) {
    auto holder = std::make_shared<ChannelBarOwner>();
    holder->rows = {3, 5, 0, 20};
    hold(holder);
    reloadAll();

    for (int channel = 0; channel < 4; ++channel) {
        SCOPED_TRACE(channel);
        EXPECT_EQ(table(channel)->numberOfRowsInSection(0), holder->rows[channel]);
    }
    EXPECT_EQ(table(1)->rectForRowAtIndexPath({0, 4}).height(), 30);
    EXPECT_EQ(table(0)->cellForRowAtIndexPath({0, 2})->textLabel()->text(), "channel 1 row 3");

    tapRow(1);
    EXPECT_EQ(holder->selections, (std::vector<ChannelBarOwner::Selection>{{0, 1}}));
}

// A table scroll, by code as well as by a finger, reaches the holder with the table's offset and
// leaves the channel as it was.
TEST_F(FourBtnToolBarForwardingTest, TableScrollsReachTheHolder) {
    auto holder = std::make_shared<ChannelBarOwner>();
    hold(holder);
    reloadAll();

    table(1)->setContentOffset({0, 120});
    ASSERT_FALSE(holder->scrolls.empty());
    EXPECT_EQ(holder->scrolls.back(), (ui::Point{0, 120}));

    holder->scrolls.clear();
    drag({200, 500}, {200, 400});
    ASSERT_FALSE(holder->scrolls.empty());
    EXPECT_EQ(holder->scrolls.back(), table(0)->contentOffset());
    EXPECT_GT(holder->scrolls.back().y, 0);
    EXPECT_EQ(holder->scrolls.back().x, 0);

    settle();
    EXPECT_EQ(bar->contentScrollView()->contentOffset(), (ui::Point{0, 0}));
    EXPECT_EQ(bar->contentPageC()->currentPage(), 0);
    EXPECT_EQ(selectedChannels(*bar), std::vector<int>{0});
    EXPECT_TRUE(indicatorUnder(*bar, 0));
}

// Without a data source the tables are empty; without a table delegate rows are 40 high and a
// tap only selects the row.
TEST_F(FourBtnToolBarForwardingTest, AnswersDefaultsWithoutReceivers) {
    reloadAll();
    EXPECT_EQ(table(0)->numberOfRowsInSection(0), 0);
    auto cell = bar->cellForRowAtIndexPath(*table(0), {0, 0});
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), "");

    auto holder = std::make_shared<ChannelBarOwner>();
    bar->setTabDataSource(holder);
    reloadAll();
    EXPECT_EQ(table(0)->rectForRowAtIndexPath({0, 3}), (ui::Rect{0, 120, 375, 40}));
    tapRow(0);
    EXPECT_EQ(table(0)->indexPathForSelectedRow(), (ui::IndexPath{0, 0}));
    EXPECT_TRUE(holder->selections.empty());
}

// The bar does not keep its holder: once the holder has gone, the tables fall back to the
// defaults and their scrolls go nowhere.
TEST_F(FourBtnToolBarForwardingTest, GoneReceiversHearNothing) {
    auto holder = std::make_shared<ChannelBarOwner>();
    hold(holder);
    reloadAll();
    std::weak_ptr<ChannelBarOwner> weak = holder;
    holder.reset();
    ASSERT_TRUE(weak.expired());
    EXPECT_FALSE(bar->delegate());
    EXPECT_FALSE(bar->tabDelegate());
    EXPECT_FALSE(bar->tabDataSource());

    table(0)->setContentOffset({0, 50});
    reloadAll();
    EXPECT_EQ(table(0)->numberOfRowsInSection(0), 0);
    EXPECT_EQ(bar->heightForRowAtIndexPath(*table(0), {0, 0}), 40);
    EXPECT_EQ(selectedChannels(*bar), std::vector<int>{0});
}

// A holder replaced by another hears nothing more.
TEST_F(FourBtnToolBarForwardingTest, ReplacedReceiversHearNothing) {
    auto first = std::make_shared<ChannelBarOwner>();
    auto second = std::make_shared<ChannelBarOwner>();
    hold(first);
    reloadAll();
    hold(second);
    table(0)->setContentOffset({0, 50});
    tapRow(2);
    EXPECT_TRUE(first->scrolls.empty());
    EXPECT_TRUE(first->selections.empty());
    EXPECT_EQ(second->scrolls.size(), 1u);
    EXPECT_EQ(second->selections.size(), 1u);
}

} // namespace
