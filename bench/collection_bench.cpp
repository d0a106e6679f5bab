// Scrolling a grid one frame at a time: the cost of a step and the cells alive, for 100 and for
// 10,000 items.

#include "platform/ui/collection/CollectionView.h"
#include "platform/ui/collection/CollectionViewCell.h"
#include "platform/ui/collection/CollectionViewDataSource.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr double kHeight = 667;

// One section of items, every cell dequeued.
class Items : public ui::CollectionViewDataSource {
public:
    explicit Items(int count) : count_(count) {}
    int numberOfItemsInSection(ui::CollectionView&, int) override { return count_; }
    std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& view,
                                                                   ui::IndexPath path) override {
        auto cell = view.dequeueReusableCellWithReuseIdentifier("item", path);
        cell->setTag(path.item());
        return cell;
    }

private:
    int count_;
};

// A phone-sized grid of 100 x 100 items, three a row.
void BM_CollectionScrollStep(benchmark::State& state) {
    auto items = std::make_shared<Items>(static_cast<int>(state.range(0)));
    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    layout->setItemSize({100, 100});
    auto view = std::make_shared<ui::CollectionView>(foundation::Rect{0, 0, 375, kHeight}, layout);
    view->registerClass(
        "item", [](const std::string&) { return std::make_shared<ui::CollectionViewCell>(); });
    view->setDataSource(items);
    view->layoutIfNeeded();
    const double end = view->contentSize().height - kHeight;
    // About a flick's speed: 11 points a frame, back and forth over the content.
    double y = 0;
    double step = 11;
    std::size_t mostAlive = 0;
    for (auto _ : state) {
        if (y + step < 0 || y + step > end) {
            step = -step;
        }
        y += step;
        view->setContentOffset({0, y});
        mostAlive = std::max(mostAlive, view->subviews().size());
    }
    state.counters["cellsAlive"] = static_cast<double>(mostAlive);
    state.counters["cellsVisible"] = static_cast<double>(view->visibleCells().size());
}
BENCHMARK(BM_CollectionScrollStep)->Arg(100)->Arg(10000);

} // namespace
