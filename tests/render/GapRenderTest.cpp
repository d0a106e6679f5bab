#include "platform/render/Renderer.h"
#include "platform/ui/controllers/Application.h"
#include "platform/ui/views/Window.h"

#include <QImage>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using foundation::Color;
using foundation::Rect;

constexpr Color grey = Color::grey(200);
constexpr Color white = Color::white();

// Rows 9.5 points apart from y 3, the way lists stack them.
double rowTop(int row) {
    return 3 + 9.5 * row;
}
constexpr int kRows = 9;

std::shared_ptr<ui::View> box(Rect frame, Color colour) {
    auto view = std::make_shared<ui::View>(frame);
    view->setBackgroundColor(colour);
    return view;
}

// A grey window 200 x 100 with four columns of white rows and a line of white boxes:
// - x 4 to 46: rows 9 high, half a point apart;
// - x 54 to 96: rows 9.5 high, touching;
// - x 104 to 146: touching clear cells 9.5 high, each filled by a row that ends half a point
//   above the cell's bottom;
// - x 154 to 196: the same, each row starting half a point below the cell's top;
// - y 90 to 97: three boxes side by side, half a point apart.
void buildLists(ui::Window& window) {
    window.setBackgroundColor(grey);
    for (int row = 0; row < kRows; ++row) {
        window.addSubview(box({4, rowTop(row), 42, 9}, white));
        window.addSubview(box({54, rowTop(row), 42, 9.5}, white));
        for (auto [x, inner] :
             {std::pair{104.0, Rect{0, 0, 42, 9}}, {154.0, Rect{0, 0.5, 42, 9}}}) {
            auto cell = std::make_shared<ui::View>(Rect{x, rowTop(row), 42, 9.5});
            cell->addSubview(box(inner, white));
            window.addSubview(cell);
        }
    }
    for (Rect frame : {Rect{4, 90, 25.5, 7}, Rect{30, 90, 25.5, 7}, Rect{56, 90, 40, 7}}) {
        window.addSubview(box(frame, white));
    }
}

// The runs of white pixels from `from` to `to` along a line of the image: a column at `x`, or a
// row at `y`.
std::vector<std::pair<int, int>> whiteRuns(const QImage& image, Qt::Orientation along, int at,
                                           int from, int to) {
    std::vector<std::pair<int, int>> runs;
    for (int i = from; i < to; ++i) {
        const QColor c = along == Qt::Vertical ? image.pixelColor(at, i) : image.pixelColor(i, at);
        if (c != QColor(Qt::white)) {
            continue;
        }
        if (!runs.empty() && runs.back().second == i) {
            runs.back().second = i + 1;
        } else {
            runs.push_back({i, i + 1});
        }
    }
    return runs;
}

class GapRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Application::shared().resetForTesting();
        ui::Application::shared().setStatusBarHidden(true);
    }
    void TearDown() override { ui::Application::shared().resetForTesting(); }

    render::Renderer renderer;
};

// At scales where half a point is less than a pixel, every gap of half a point between white
// rows still shows a grey line, touching rows show none, and no row moves by a pixel or more.
TEST_F(GapRenderTest, EveryGapOfHalfAPointKeepsAPixelAtAnyScale) {
    struct Line {
        const char* name;
        Qt::Orientation along;
        // Where the line runs across, and from where to where along, in points.
        double at;
        double from;
        double to;
        // The white spans expected along it, in points.
        std::vector<std::pair<double, double>> spans;
    };
    std::vector<std::pair<double, double>> apart;
    std::vector<std::pair<double, double>> belowTops;
    for (int row = 0; row < kRows; ++row) {
        apart.push_back({rowTop(row), rowTop(row) + 9});
        belowTops.push_back({rowTop(row) + 0.5, rowTop(row) + 9.5});
    }
    const std::vector<Line> lines = {
        {"rows half a point apart", Qt::Vertical, 25, 0, 90, apart},
        {"touching rows", Qt::Vertical, 75, 0, 90, {{rowTop(0), rowTop(kRows)}}},
        {"rows ending above their cells' bottoms", Qt::Vertical, 125, 0, 90, apart},
        {"rows starting below their cells' tops", Qt::Vertical, 175, 0, 90, belowTops},
        {"boxes side by side", Qt::Horizontal, 93.5, 0, 200, {{4, 29.5}, {30, 55.5}, {56, 96}}},
    };
    auto window = std::make_shared<ui::Window>(Rect{0, 0, 200, 100});
    buildLists(*window);
    for (double scale : {1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 3.0}) {
        const QImage image = renderer.render(*window, scale);
        for (const Line& line : lines) {
            SCOPED_TRACE(testing::Message() << line.name << " at scale " << scale);
            const auto runs =
                whiteRuns(image, line.along, static_cast<int>(line.at * scale),
                          static_cast<int>(line.from * scale), static_cast<int>(line.to * scale));
            EXPECT_EQ(runs.size(), line.spans.size());
            if (runs.size() != line.spans.size()) {
                continue;
            }
            for (std::size_t i = 0; i < runs.size(); ++i) {
                EXPECT_LE(std::abs(runs[i].first - line.spans[i].first * scale), 1) << i;
                EXPECT_LE(std::abs(runs[i].second - line.spans[i].second * scale), 1) << i;
            }
        }
    }
}

} // namespace
