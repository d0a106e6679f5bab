#include "platform/foundation/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/views/Window.h"
#include "tests/render/ManualClockTest.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

namespace {

using foundation::Color;
using foundation::Point;
using foundation::Rect;

// The bar's dark grey at 0.35 over a colour.
QColor overlaid(QColor under) {
    auto mix = [](int channel) { return qRound(channel * 0.65 + 34 * 0.35); };
    return QColor(mix(under.red()), mix(under.green()), mix(under.blue()));
}

::testing::AssertionResult near(QColor actual, QColor expected) {
    int a[] = {actual.red(), actual.green(), actual.blue()};
    int e[] = {expected.red(), expected.green(), expected.blue()};
    for (int i = 0; i < 3; ++i) {
        if (std::abs(a[i] - e[i]) > 3) {
            return ::testing::AssertionFailure()
                   << "got rgb(" << a[0] << "," << a[1] << "," << a[2] << "), expected rgb(" << e[0]
                   << "," << e[1] << "," << e[2] << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// A white scroll view 100 x 200 at (20, 40) of a white window, over content 400 x 800 whose
// lower half is red; painted at scale 2 on a manual clock.
class ScrollIndicatorRenderTest : public ManualClockTest {
protected:
    void SetUp() override {
        ManualClockTest::SetUp();
        window->setBackgroundColor(Color::white());
        scrollView->setBackgroundColor(Color::white());
        scrollView->setContentSize({400, 800});
        auto red = std::make_shared<ui::View>(Rect{0, 400, 400, 400});
        red->setBackgroundColor(Color::rgb(255, 0, 0));
        scrollView->addSubview(red);
        window->addSubview(scrollView);
    }

    // The colour at a point of the window.
    QColor at(Point p) {
        QImage image = renderer.render(*window, 2);
        return image.pixelColor(static_cast<int>(p.x * 2), static_cast<int>(p.y * 2));
    }

    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(Rect{0, 0, 140, 280});
    std::shared_ptr<ui::ScrollView> scrollView =
        std::make_shared<ui::ScrollView>(Rect{20, 40, 100, 200});
    render::Renderer renderer;
};

// The vertical bar runs from x 115 to 117.5 in the window along a track from y 42.5, 190 long;
// the horizontal one from y 235 to 237.5 along a track from x 22.5, 90 long. Each shows its
// fraction of the content over whatever lies under it, and neither moves with the content.
TEST_F(ScrollIndicatorRenderTest, BarsShowWhereTheContentIsAndFadeAfterIt) {
    struct Case {
        const char* name;
        Point offset;
        Point vertical, horizontal, clear;
        QColor underVertical, underHorizontal, underClear;
    };
    const QColor white(Qt::white);
    const QColor red(Qt::red);
    // One after another, each moving the content.
    const std::vector<Case> cases = {
        {"halfway", {150, 300}, {116.25, 150}, {70, 236.25}, {116.25, 60}, red, red, white},
        {"top left", {0, 0}, {116.25, 60}, {40, 236.25}, {116.25, 120}, white, white, white},
        {"bottom right", {300, 600}, {116.25, 210}, {100, 236.25}, {116.25, 100}, red, red, red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scrollView->setContentOffset(c.offset);
        EXPECT_TRUE(near(at(c.vertical), overlaid(c.underVertical)));
        EXPECT_TRUE(near(at(c.horizontal), overlaid(c.underHorizontal)));
        EXPECT_TRUE(near(at(c.clear), c.underClear));

        foundation::RunLoop::main().advance(0.625);
        QColor halfway = at(c.vertical);
        EXPECT_FALSE(near(halfway, overlaid(c.underVertical)));
        EXPECT_FALSE(near(halfway, c.underVertical));

        foundation::RunLoop::main().advance(1);
        EXPECT_TRUE(near(at(c.vertical), c.underVertical));
        EXPECT_TRUE(near(at(c.horizontal), c.underHorizontal));
    }
}

TEST_F(ScrollIndicatorRenderTest, FlagsOffDrawNothing) {
    scrollView->setShowsVerticalScrollIndicator(false);
    scrollView->setShowsHorizontalScrollIndicator(false);
    scrollView->setContentOffset({0, 0});
    scrollView->setContentOffset({0, 10});
    EXPECT_TRUE(near(at({116.25, 60}), Qt::white));
    EXPECT_TRUE(near(at({40, 236.25}), Qt::white));
}

} // namespace
