/*
 * Implements the channel bar test host and the owner that stands in for a bar's data source and
 * delegates. The tables in the bar are told apart by their tags, which the owner uses as the
 * channel index for row counts, cell text and recorded selections. The host keeps its window on
 * the run loop's manual clock, so time only moves through advance. Every touch helper is built
 * from send and advance.
 */
#include "tests/shell/ChannelBarHost.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/controllers/Application.h"
#include "platform/ui/scroll/TableViewCell.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/views/Screen.h"
#include "shell/ScaledPoints.h"
#include "tests/shell/WidgetHost.h"

namespace testsupport {

int ChannelBarOwner::numberOfRowsInSection(ui::TableView& tableView, int) {
    // at throws for a tag past the end of rows, which fails the test instead of reading out of
    // range.
    return rows.at(tableView.tag());
}

std::shared_ptr<ui::TableViewCell> ChannelBarOwner::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                          ui::IndexPath indexPath) {
    auto cell = std::make_shared<ui::TableViewCell>();
    // Tag and row are zero-based, so the text counts both from 1: tag 0, row 0 reads channel 1 row
    // 1.
    cell->textLabel()->setText("channel " + std::to_string(tableView.tag() + 1) + " row " +
                               std::to_string(indexPath.row + 1));
    return cell;
}

std::optional<double> ChannelBarOwner::heightForRowAtIndexPath(ui::TableView&, ui::IndexPath) {
    // Every row of every channel gets the same height.
    return rowHeight;
}

void ChannelBarOwner::didSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) {
    selections.push_back({tableView.tag(), indexPath.row});
}

void ChannelBarOwner::tableViewScroll(ui::Point offset) {
    scrolls.push_back(offset);
}

void ChannelBarHost::SetUp() {
    // The size is saved before useScreen changes it, so TearDown can put it back.
    savedSize_ = ui::Screen::main().bounds().size;
    ui::Application::shared().resetForTesting();
    auto& loop = foundation::RunLoop::main();
    loop.reset();
    loop.useManualClock();
    useScreen({375, 667});
}

void ChannelBarHost::TearDown() {
    // The window goes first, then the loop's pending work, and only then are the screen size and
    // application state restored.
    window.reset();
    foundation::RunLoop::main().reset();
    ui::Screen::main().setSize(savedSize_);
    ui::Application::shared().resetForTesting();
}

void ChannelBarHost::useScreen(ui::Size size) {
    ui::Screen::main().setSize(size);
    window = std::make_shared<ui::Window>(ui::Rect{{0, 0}, size});
    window->setBackgroundColor(ui::Color::white());
}

std::shared_ptr<QRVFourBtnToolBarView> ChannelBarHost::placeBar(int count) {
    auto bar = QRVFourBtnToolBarView::initWithCount(count, kNavTabHeight);
    // The bar spans the screen's width and is as high as barHeight.
    bar->setFrame({0, 0, ui::Screen::main().bounds().width(), barHeight()});
    window->addSubview(bar);
    window->layoutIfNeeded();
    return bar;
}

double ChannelBarHost::barHeight() {
    // The screen height left after the status, navigation and tab bars, less sp(38) and plus
    // sp(112), so it follows the screen's height.
    return sp(112) + ui::Screen::main().bounds().height() - kNavTabHeight - sp(38);
}

void ChannelBarHost::advance(double seconds) {
    auto& loop = foundation::RunLoop::main();
    // Work already queued runs at the current time first, then the clock jumps and whatever fell
    // due runs, and the window is laid out so frames read afterwards are current.
    loop.runUntilIdle();
    loop.advance(seconds);
    loop.runUntilIdle();
    window->layoutIfNeeded();
}

void ChannelBarHost::send(ui::Point point, ui::TouchPhase phase) {
    window->sendTouch(point, phase, foundation::RunLoop::main().now());
}

void ChannelBarHost::tap(const std::shared_ptr<ui::View>& view) {
    ui::Rect frame = frameInWindow(*view);
    // Touches go to the centre of the view's frame in window coordinates.
    ui::Point centre{frame.midX(), frame.midY()};
    send(centre, ui::TouchPhase::Began);
    // The finger stays down 0.05 s before lifting.
    advance(0.05);
    send(centre, ui::TouchPhase::Ended);
}

void ChannelBarHost::drag(ui::Point from, ui::Point to, int steps) {
    send(from, ui::TouchPhase::Began);
    for (int i = 1; i <= steps; ++i) {
        advance(1.0 / 60);
        // t goes from 1/steps up to 1, so the last move lands exactly on to.
        double t = static_cast<double>(i) / steps;
        send({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, ui::TouchPhase::Moved);
    }
    // The finger rests 0.2 s at to before it lifts.
    advance(0.2);
    send(to, ui::TouchPhase::Ended);
}

std::shared_ptr<QRVSmartBtn> ChannelBarHost::channelBtn(QRVFourBtnToolBarView& bar, int channel) {
    switch (channel) {
    case 0:
        return bar.firstBtn();
    case 1:
        return bar.secondBtn();
    case 2:
        return bar.thirdBtn();
    default:
        // Any channel other than 0 to 2 gives the fourth button.
        return bar.fourthBtn();
    }
}

std::vector<int> ChannelBarHost::selectedChannels(QRVFourBtnToolBarView& bar) {
    std::vector<int> selected;
    for (int channel = 0; channel < 4; ++channel) {
        ui::Color colour = channelBtn(bar, channel)->typeLab()->textColor();
        // Selected titles have this colour and unselected ones grey 136; any other colour fails
        // the test without stopping it.
        if (colour == ui::Color::rgb(0, 200, 232)) {
            selected.push_back(channel);
        } else if (colour != ui::Color::grey(136)) {
            ADD_FAILURE() << "channel " << channel << " has a title of neither colour";
        }
    }
    return selected;
}

::testing::AssertionResult ChannelBarHost::indicatorUnder(QRVFourBtnToolBarView& bar, int channel) {
    auto button = channelBtn(bar, channel);
    ui::Rect title = button->typeLab()->frame();
    ui::Rect strip = bar.btnsView()->bounds();
    // The title's width, centred on the button's midX, and sp(2) high against the strip's bottom.
    ui::Rect expected{button->frame().midX() - title.width() / 2, strip.height() - sp(2),
                      title.width(), sp(2)};
    return sameRect(bar.moveView()->frame(), expected);
}

} // namespace testsupport
