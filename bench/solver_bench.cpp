// The constraint solver on a 60-view form: building and solving it, re-solving after the
// container is resized, and changing one constant.
#include "platform/layout/Solver.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <vector>

namespace {

using layout::Constraint;
using layout::Expression;
using layout::Relation;
using layout::Solver;
using layout::SolverResult;
using layout::Strength;
using layout::Variable;

// Even indices are rows and odd ones labels, so 60 views give 30 of each.
constexpr int kViews = 60;

struct Frame {
    Variable x;
    Variable y;
    Variable width;
    Variable height;
};

// Even views are full-width rows of a fixed height; odd views are labels pinned on the left
// that hug their intrinsic size at 250 and resist compression at 750. All are stacked with
// an 8-point spacing inside a container whose size is edited.
struct Form {
    // The container's origin is pinned at 0, 0 and its width and height are edit variables, so
    // only its size moves.
    Frame container;
    std::vector<Frame> views = std::vector<Frame>(kViews);

    // Builds a fresh list on each call: 2 for the container, 4 per row and 7 per label, 2 + 30 * 4
    // + 30 * 7 = 332 constraints.
    std::vector<Constraint> constraints() const {
        std::vector<Constraint> cs;
        auto add = [&](const Expression& a, Relation r, const Expression& b,
                       Strength s = Strength::required()) { cs.emplace_back(a, r, b, s); };
        const Expression right = container.x + container.width;
        add(container.x, Relation::Equal, 0);
        add(container.y, Relation::Equal, 0);
        for (int i = 0; i < kViews; ++i) {
            const Frame& v = views[i];
            add(v.x, Relation::Equal, container.x + 16);
            if (i == 0) {
                add(v.y, Relation::Equal, container.y + 20);
            } else {
                // Each view's top is 8 below the previous bottom; the first row is at y 20 with
                // height 44, so the label after it sits at y 72.
                add(v.y, Relation::Equal, views[i - 1].y + views[i - 1].height + 8);
            }
            if (i % 2 == 0) {
                add(v.x + v.width, Relation::Equal, right - 16);
                add(v.height, Relation::Equal, 44);
            } else {
                // Labels widen with their index, from 103 for view 1 to 277 for view 59.
                const double intrinsicWidth = 100 + 3 * i;
                // Only a required upper bound on the right edge, so a narrow container can squeeze
                // a label: at width 200 the room is 200 - 32 = 168, so every label from view 23
                // on, with 100 + 3 * 23 = 169 > 168, loses its 750 lower bound.
                add(v.x + v.width, Relation::LessOrEqual, right - 16);
                add(v.width, Relation::LessOrEqual, intrinsicWidth, Strength::defaultLow());
                add(v.width, Relation::GreaterOrEqual, intrinsicWidth, Strength::defaultHigh());
                add(v.height, Relation::LessOrEqual, 21, Strength::defaultLow());
                add(v.height, Relation::GreaterOrEqual, 21, Strength::defaultHigh());
            }
        }
        return cs;
    }

    // Edit variables and their suggestions come before the constraints; any rejected constraint
    // ends the program, and the list is handed back so a caller can find one of them in the
    // solver.
    std::vector<Constraint> addTo(Solver& solver) const {
        (void)solver.addEditVariable(container.width, Strength(999));
        (void)solver.addEditVariable(container.height, Strength(999));
        (void)solver.suggestValue(container.width, 375);
        (void)solver.suggestValue(container.height, 667);
        std::vector<Constraint> cs = constraints();
        for (const Constraint& c : cs) {
            if (solver.addConstraint(c) != SolverResult::Ok) {
                std::abort();
            }
        }
        // The values read through value() are taken after this call.
        solver.updateVariables();
        return cs;
    }
};

void BM_BuildForm(benchmark::State& state) {
    const Form form;
    // Counted once outside the loop so the counter costs no timed work.
    const auto count = static_cast<double>(form.constraints().size());
    for (auto _ : state) {
        // A new solver each iteration times adding and solving from empty together.
        Solver solver;
        (void)form.addTo(solver);
        benchmark::DoNotOptimize(form.views.back().y.value());
    }
    state.counters["constraints"] = count;
    // An iteration-invariant rate multiplies the count by the iterations over the time, and
    // inverting it gives the time per constraint.
    state.counters["per_constraint"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildForm)->Unit(benchmark::kMicrosecond);

void BM_ResizeForm(benchmark::State& state) {
    const Form form;
    Solver solver;
    (void)form.addTo(solver);
    // Phone sizes, and one narrow enough to compress the labels.
    const double sizes[][2] = {{375, 667}, {414, 896}, {320, 568}, {200, 400}};
    std::size_t next = 0;
    for (auto _ : state) {
        // Cycling through the four sizes means each iteration suggests a size different from the
        // last.
        const auto& size = sizes[next++ % 4];
        (void)solver.suggestValue(form.container.width, size[0]);
        (void)solver.suggestValue(form.container.height, size[1]);
        solver.updateVariables();
        benchmark::DoNotOptimize(form.views.back().width.value());
    }
}
BENCHMARK(BM_ResizeForm)->Unit(benchmark::kMicrosecond);

void BM_ChangeConstant(benchmark::State& state) {
    // The first row's height moves every view below it.
    const Form form;
    Solver solver;
    const Variable& firstHeight = form.views.front().height;
    Constraint height = [&] {
        // Takes the first constraint whose expression has a single term on the first row's height,
        // which is its required height of 44; none found ends the program.
        for (const Constraint& c : form.addTo(solver)) {
            const auto& terms = c.expression().terms();
            if (terms.size() == 1 && terms.front().variable == firstHeight) {
                return c;
            }
        }
        std::abort();
    }();
    double value = 44;
    for (auto _ : state) {
        // Alternating 44 and 60 moves every view below the first row by 16 points each iteration.
        value = value == 44 ? 60 : 44;
        Constraint next(firstHeight, Relation::Equal, value);
        if (solver.replaceConstraint(height, next) != SolverResult::Ok) {
            std::abort();
        }
        // Keeping the replacement means the next iteration removes the constraint now in the
        // solver.
        height = next;
        solver.updateVariables();
        benchmark::DoNotOptimize(form.views.back().y.value());
    }
}
BENCHMARK(BM_ChangeConstant)->Unit(benchmark::kMicrosecond);

} // namespace
