// Scrolling a table: the cells it makes for 100,000 rows, and the cost of one scroll step for
// 1,000 and for 100,000 rows; with self-sizing rows, a scroll step that measures the rows coming
// on screen and the measuring again of every row on screen.

#include "platform/ui/layout/ConstraintMaker.h"
#include "platform/ui/scroll/TableView.h"
#include "platform/ui/scroll/TableViewCell.h"
#include "platform/ui/scroll/TableViewDataSource.h"
#include "platform/ui/views/Label.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

constexpr double kHeight = 667;

// One section of rows, every cell dequeued.
class Rows : public ui::TableViewDataSource {
public:
    explicit Rows(int count) : count_(count) {}
    int numberOfRowsInSection(ui::TableView&, int) override { return count_; }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                             ui::IndexPath path) override {
        auto cell = table.dequeueReusableCellWithIdentifier("row", path);
        cell->setTag(path.row);
        return cell;
    }

private:
    int count_;
};

// A phone-sized table of rows 44 high whose factory counts the cells it makes.
struct Table {
    explicit Table(int count) : rows(std::make_shared<Rows>(count)) {
        table->registerClass("row", [this](const std::string& identifier) {
            ++created;
            return std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, identifier);
        });
        table->setDataSource(rows);
        table->layoutIfNeeded();
    }
    double end() const { return table->contentSize().height - kHeight; }

    std::shared_ptr<Rows> rows;
    std::shared_ptr<ui::TableView> table = std::make_shared<ui::TableView>(
        foundation::Rect{0, 0, 375, kHeight}, ui::TableViewStyle::Plain);
    int created = 0;
};

// 100,000 rows, top to bottom in 10,000 steps of 440 points: cells made against the most on
// screen at once.
void BM_ScrollTopToBottom(benchmark::State& state) {
    constexpr int kRows = 100000;
    constexpr int kSteps = 10000;
    int created = 0;
    std::size_t mostVisible = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Table t(kRows);
        state.ResumeTiming();
        for (int i = 1; i <= kSteps; ++i) {
            t.table->setContentOffset({0, t.end() * i / kSteps});
            mostVisible = std::max(mostVisible, t.table->indexPathsForVisibleRows().size());
        }
        created = t.created;
    }
    state.counters["cellsCreated"] = created;
    state.counters["mostVisible"] = static_cast<double>(mostVisible);
    state.counters["step"] = benchmark::Counter(
        kSteps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    if (created >= static_cast<int>(mostVisible) + 4) {
        state.SkipWithError("made more cells than fit on screen plus 4");
    }
}
BENCHMARK(BM_ScrollTopToBottom)->Unit(benchmark::kMillisecond);

// One step of 11 points (a quarter row), back and forth over the whole table: the same work
// per step whatever the number of rows.
void BM_ScrollStep(benchmark::State& state) {
    Table t(static_cast<int>(state.range(0)));
    double y = 0;
    double step = 11;
    for (auto _ : state) {
        if (y + step < 0 || y + step > t.end()) {
            step = -step;
        }
        y += step;
        t.table->setContentOffset({0, y});
    }
    state.counters["cellsCreated"] = t.created;
}
BENCHMARK(BM_ScrollStep)->Arg(1000)->Arg(100000);

// Self-sizing rows of one to three lines of text, a label pinned inside each content view.
class Texts : public ui::TableViewDataSource {
public:
    explicit Texts(int count) : count_(count) {}
    int numberOfRowsInSection(ui::TableView&, int) override { return count_; }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                             ui::IndexPath path) override {
        auto cell = table.dequeueReusableCellWithIdentifier("text", path);
        auto label = std::static_pointer_cast<ui::Label>(cell->contentView()->subviews().at(0));
        std::string text;
        for (int i = 0; i <= path.row % 3; ++i) {
            text += "一行放不下的文字，在表格的宽度里折成好几行，这一行就长高了。";
        }
        label->setText(text);
        return cell;
    }

private:
    int count_;
};

struct SelfSizingTable {
    explicit SelfSizingTable(int count) : texts(std::make_shared<Texts>(count)) {
        table->registerClass("text", [](const std::string& identifier) {
            auto cell =
                std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, identifier);
            auto content = cell->contentView();
            auto label = std::make_shared<ui::Label>();
            label->setNumberOfLines(0);
            content->addSubview(label);
            label->makeConstraints([&](layout::ConstraintMaker& make) {
                make.top().equalTo(content).offset(10);
                make.bottom().equalTo(content).offset(-10);
                make.left().equalTo(content).offset(15);
                make.right().equalTo(content).offset(-15);
            });
            return cell;
        });
        table->setRowHeight(ui::TableView::automaticDimension);
        table->setEstimatedRowHeight(60);
        table->setDataSource(texts);
        table->layoutIfNeeded();
    }
    double end() const { return table->contentSize().height - kHeight; }

    std::shared_ptr<Texts> texts;
    std::shared_ptr<ui::TableView> table = std::make_shared<ui::TableView>(
        foundation::Rect{0, 0, 375, kHeight}, ui::TableViewStyle::Plain);
};

// One step of 30 points through 10,000 self-sizing rows, down to the end and back: each row
// coming on screen is measured.
void BM_SelfSizingScrollStep(benchmark::State& state) {
    SelfSizingTable t(10000);
    double y = 0;
    double step = 30;
    for (auto _ : state) {
        if (y + step < 0 || y + step > t.end()) {
            step = -step;
        }
        y += step;
        t.table->setContentOffset({0, y});
    }
}
BENCHMARK(BM_SelfSizingScrollStep)->Unit(benchmark::kMicrosecond);

// Every self-sizing row on screen measured again, as after a row's text changed.
void BM_RemeasureRowsOnScreen(benchmark::State& state) {
    SelfSizingTable t(1000);
    for (auto _ : state) {
        t.table->beginUpdates();
        t.table->endUpdates();
        t.table->layoutIfNeeded();
    }
    state.counters["rowsOnScreen"] =
        static_cast<double>(t.table->indexPathsForVisibleRows().size());
}
BENCHMARK(BM_RemeasureRowsOnScreen)->Unit(benchmark::kMicrosecond);

} // namespace
