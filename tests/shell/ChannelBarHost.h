#pragma once

#include "platform/ui/views/Window.h"
#include "shell/widgets/QRVFourBtnToolBarView.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// A holder of a four-channel bar that answers per channel and writes down what it hears.
class ChannelBarOwner : public TableDataSource,
                        public TableDelegate,
                        public FourBtnToolBarViewTabScrollDelegate {
public:
    struct Selection {
        int channel;
        int row;
        bool operator==(const Selection&) const = default;
    };

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    // A cell reading "channel c row r", both from 1.
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                             ui::IndexPath indexPath) override;
    std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView,
                                                  ui::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;
    void tableViewScroll(ui::Point offset) override;

    // Rows of each channel.
    std::vector<int> rows{20, 20, 20, 20};
    double rowHeight = 30;
    std::vector<Selection> selections;
    std::vector<ui::Point> scrolls;
};

// A window the size of the main screen on the run loop's manual clock, for one bar; the screen
// size and the loop come back after each test.
class ChannelBarHost : public ::testing::Test {
protected:
    // Status, navigation and tab bars of a tab's root screen.
    static constexpr double kNavTabHeight = 20 + 44 + 49;

    void SetUp() override;
    void TearDown() override;

    // Makes the main screen that size and gives a fresh window of it.
    void useScreen(ui::Size size);
    // A bar of count tables at the top of the window, as high as its content.
    std::shared_ptr<QRVFourBtnToolBarView> placeBar(int count = 4);
    // The bar's own height: the strip and the paging area.
    static double barHeight();

    // Moves the clock on, running what falls due, and lays the window out.
    void advance(double seconds);
    // Long enough for every scroll and indicator animation to end.
    void settle() { advance(1); }
    void send(ui::Point point, ui::TouchPhase phase);
    // A finger down and up at the centre of the view.
    void tap(const std::shared_ptr<ui::View>& view);
    // A finger down at from, moved to to in frame-long steps and lifted there after resting.
    void drag(ui::Point from, ui::Point to, int steps = 10);

    // The channels whose titles show as selected.
    static std::vector<int> selectedChannels(QRVFourBtnToolBarView& bar);
    // The indicator lies at the strip's bottom, as wide as the channel's title and centred
    // under its button.
    static ::testing::AssertionResult indicatorUnder(QRVFourBtnToolBarView& bar, int channel);
    static std::shared_ptr<QRVSmartBtn> channelBtn(QRVFourBtnToolBarView& bar, int channel);

    std::shared_ptr<ui::Window> window;

private:
    ui::Size savedSize_;
};

} // namespace testsupport
