/*
 * Tests that tapping a business row reports the row's model to its delegate. TappableRow covers
 * the row with a button wired to toDetails. Listener, acting as data source, makes itself each
 * dequeued row's delegate through a weak reference and records every report. The fixture lays out
 * three 100-high rows in a window and taps a row by sending a touch begin and end at its centre.
 */
#include "platform/ui/controllers/Application.h"
#include "platform/ui/scroll/TableView.h"
#include "platform/ui/scroll/TableViewDataSource.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"
#include "shell/widgets/QRVBusinessBaseCell.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// A row as the lists build one: a white button over the row that reports the tap.
class TappableRow : public QRVBusinessBaseCell {
public:
    using QRVBusinessBaseCell::QRVBusinessBaseCell;
    static std::shared_ptr<TappableRow> make(const std::string& reuseIdentifier) {
        auto row = std::make_shared<TappableRow>(ui::TableViewCellStyle::Default, reuseIdentifier);
        row->supBtn = std::make_shared<ui::Button>(ui::ButtonType::Custom);
        row->supBtn->setBackgroundColor(ui::Color::white());
        // The row itself is the target, so a touch up inside calls its toDetails.
        row->supBtn->addTarget(row.get(), &QRVBusinessBaseCell::toDetails,
                               ui::ControlEventTouchUpInside);
        row->contentView()->addSubview(row->supBtn);
        return row;
    }
    void layoutSubviews() override {
        QRVBusinessBaseCell::layoutSubviews();
        // The button fills the content view, so a tap anywhere on the row lands on it.
        supBtn->setFrame(contentView()->bounds());
    }
    std::shared_ptr<ui::Button> supBtn;
};

// A list screen: hands out rows with itself as their listener and records what they report.
class Listener : public BusinessClickDelegate,
                 public ui::TableViewDataSource,
                 public std::enable_shared_from_this<Listener> {
public:
    // Three rows of 100 fit in the 667-high table, so all are laid out and can be tapped.
    int numberOfRowsInSection(ui::TableView&, int) override { return 3; }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                             ui::IndexPath) override {
        // The cast holds only because the business identifier is registered with the TappableRow
        // factory.
        auto row = std::static_pointer_cast<QRVBusinessBaseCell>(
            table.dequeueReusableCellWithIdentifier("business"));
        // A weak reference, which needs the listener to be owned by a shared_ptr; each
        // reconfiguration replaces the row's previous delegate.
        row->setDelegate(weak_from_this());
        return row;
    }
    void clickBusinessWithId(const std::shared_ptr<QRVBusinessModel>& model) override {
        reports.push_back(model);
    }
    std::vector<std::shared_ptr<QRVBusinessModel>> reports;
};

class BusinessBaseCellTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Shared application state is reset before and after each test, so nothing carries over
        // between them.
        ui::Application::shared().resetForTesting();
        window = std::make_shared<ui::Window>(ui::Rect{0, 0, 375, 667});
        table = std::make_shared<ui::TableView>();
        table->setFrame({0, 0, 375, 667});
        table->setRowHeight(100);
        table->registerClass("business",
                             [](const std::string& id) { return TappableRow::make(id); });
        window->addSubview(table);
    }
    void TearDown() override { ui::Application::shared().resetForTesting(); }
    void show(const std::shared_ptr<Listener>& listener) {
        table->setDataSource(listener);
        table->reloadData();
        window->layoutIfNeeded();
    }
    std::shared_ptr<TappableRow> row(int index) {
        return std::static_pointer_cast<TappableRow>(table->cellForRowAtIndexPath({0, index}));
    }
    void tapRow(int index) {
        ui::Rect frame = table->rectForRowAtIndexPath({0, index});
        // Converts the row's centre from table coordinates into the point sendTouch is given.
        ui::Point centre = table->convertPointToView({frame.midX(), frame.midY()}, nullptr);
        // Each tap starts 1 after the previous touch and ends 0.05 later, e.g. from 1 to 1.05,
        // then from 2.05 to 2.1.
        window->sendTouch(centre, ui::TouchPhase::Began, clock += 1);
        window->sendTouch(centre, ui::TouchPhase::Ended, clock += 0.05);
    }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::TableView> table;
    double clock = 0;
};

TEST_F(BusinessBaseCellTest, ATapReportsTheRowsItemToTheListenerThatLastConfiguredIt) {
    auto first = std::make_shared<Listener>();
    show(first);
    tapRow(0);
    ASSERT_EQ(first->reports.size(), 1u);
    EXPECT_EQ(first->reports[0], nullptr) << "a row without an item reports null";

    auto item = std::make_shared<QRVBusinessModel>();
    item->price_str = "58.00元";
    row(1)->setModel(item);
    tapRow(1);
    ASSERT_EQ(first->reports.size(), 2u);
    EXPECT_EQ(first->reports[1], item);

    // The rows go back to the pool and come out again for another screen.
    auto reused = row(1);
    auto second = std::make_shared<Listener>();
    show(second);
    tapRow(1);
    // After reconfiguration only the newest listener hears the tap.
    EXPECT_EQ(first->reports.size(), 2u);
    ASSERT_EQ(second->reports.size(), 1u);
    EXPECT_EQ(row(1), reused);
    EXPECT_EQ(second->reports[0], item) << "reuse keeps the item";
}

TEST_F(BusinessBaseCellTest, WithoutAListenerATapDoesNothing) {
    auto gone = std::make_shared<Listener>();
    show(gone);
    std::weak_ptr<Listener> watch = gone;
    // Drops the only strong reference, after which the rows' delegate must read null.
    gone.reset();
    EXPECT_TRUE(watch.expired()) << "the rows do not keep their listener";
    EXPECT_EQ(row(0)->delegate(), nullptr);
    tapRow(0);

    // A row never dequeued has no delegate, so calling toDetails directly has nobody to report to.
    auto never = TappableRow::make("");
    never->toDetails();
    EXPECT_EQ(never->delegate(), nullptr);
}

} // namespace
