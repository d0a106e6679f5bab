// The constraint builder on a 60-row form: making the constraints and the first layout,
// re-solving after the container is resized, and updating one constant.
#include "platform/ui/layout/ConstraintMaker.h"
#include "platform/ui/views/View.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

using layout::ConstraintMaker;
using ui::Rect;
using ui::Size;
using ui::View;

// Sixty rows chained top to bottom, so the last row's position depends on every row before it.
constexpr int kRows = 60;
// Left, right, top and height per row.
constexpr int kConstraintsPerRow = 4;

// Stands for a label: a fixed intrinsic size, without measuring text.
class LabelLike : public View {
public:
    explicit LabelLike(Size size) : size_(size) {}
    Size intrinsicContentSize() const override { return size_; }

private:
    Size size_;
};

struct Form {
    std::shared_ptr<View> container = std::make_shared<View>(Rect{0, 0, 375, 3000});
    std::vector<std::shared_ptr<View>> rows;

    Form() {
        for (int i = 0; i < kRows; ++i) {
            std::shared_ptr<View> row;
            // Even rows are plain views and odd rows are LabelLike, so half the rows carry an
            // intrinsic size beside their explicit constraints.
            if (i % 2 == 0) {
                row = std::make_shared<View>();
            } else {
                row = std::make_shared<LabelLike>(Size{100.0 + 3 * i, 21});
            }
            container->addSubview(row);
            rows.push_back(row);
        }
    }

    void makeConstraints() {
        for (int i = 0; i < kRows; ++i) {
            rows[i]->makeConstraints([&](ConstraintMaker& make) {
                // Each row gets a 16-point inset on both sides and a fixed height of 44. Row 0
                // hangs 20 below the container's top, and every later row hangs 8 below the
                // previous row's bottom.
                make.left().right().equalTo(container).inset(16);
                if (i == 0) {
                    make.top().equalTo(container).offset(20);
                } else {
                    make.top().equalTo(layout::bottom(rows[i - 1])).offset(8);
                }
                make.height().equalTo(44);
            });
        }
    }
};

void BM_MakeAndFirstLayout(benchmark::State& state) {
    for (auto _ : state) {
        // Timing pauses around building and destroying the Form, so only making the constraints
        // and the first layout are measured. A new Form each iteration means every pass starts
        // from views that have no constraints.
        state.PauseTiming();
        auto form = std::make_unique<Form>();
        state.ResumeTiming();
        form->makeConstraints();
        form->container->layoutIfNeeded();
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
    state.counters["per_constraint"] = benchmark::Counter(
        kRows * kConstraintsPerRow,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MakeAndFirstLayout);

void BM_ResizeContainer(benchmark::State& state) {
    Form form;
    form.makeConstraints();
    form.container->layoutIfNeeded();
    bool wide = false;
    for (auto _ : state) {
        // Alternating between 375 and 414 makes every iteration's frame differ from the last, so
        // each layout has a real width change to solve.
        wide = !wide;
        form.container->setFrame({0, 0, wide ? 414.0 : 375.0, 3000});
        form.container->layoutIfNeeded();
    }
    // Reading the last row's frame keeps the layout result observed; that row sits at the end of
    // the 59-link top chain.
    benchmark::DoNotOptimize(form.rows.back()->frame());
}
BENCHMARK(BM_ResizeContainer);

void BM_UpdateOneConstant(benchmark::State& state) {
    Form form;
    form.makeConstraints();
    form.container->layoutIfNeeded();
    bool tall = false;
    for (auto _ : state) {
        // Alternating between 60 and 44 changes row 10's height on every pass, and through the top
        // chain that shifts rows 11 to 59.
        tall = !tall;
        form.rows[10]->updateConstraints(
            [&](ConstraintMaker& make) { make.height().equalTo(tall ? 60 : 44); });
        form.container->layoutIfNeeded();
    }
    benchmark::DoNotOptimize(form.rows.back()->frame());
}
BENCHMARK(BM_UpdateOneConstant);

// After the first layout, nothing changes, so this measures what layoutIfNeeded costs when there
// is nothing to solve.
void BM_LayoutWithoutChanges(benchmark::State& state) {
    Form form;
    form.makeConstraints();
    form.container->layoutIfNeeded();
    for (auto _ : state) {
        form.container->layoutIfNeeded();
    }
}
BENCHMARK(BM_LayoutWithoutChanges);

} // namespace
