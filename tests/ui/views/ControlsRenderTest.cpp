/*
 * Renders small windows with render::Renderer and checks chosen pixels against expected colours.
 * It also checks render::dumpTree's text for page controls, switches and progress views. Each
 * pixel case builds its views into a new 60 x 60 white window and renders at the case's scale, so
 * expected positions are in pixels: points times scale. The fixture resets the shared Application
 * and hides the status bar before each test, and resets it again after.
 */
#include "platform/render/Renderer.h"
#include "platform/render/TreeDump.h"
#include "platform/ui/controllers/Application.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/PageControl.h"
#include "platform/ui/views/ProgressView.h"
#include "platform/ui/views/Switch.h"
#include "platform/ui/views/Window.h"

#include <QColor>
#include <QImage>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace {

using foundation::Color;
using foundation::Rect;

constexpr Color red = Color::rgb(255, 0, 0);
constexpr Color green = Color::rgb(0, 255, 0);
constexpr Color blue = Color::rgb(0, 0, 255);
constexpr Color white = Color::white();

::testing::AssertionResult near(QColor actual, Color expected, int tolerance = 3) {
    // The colour's alpha is a fraction, scaled to 0 to 255 to match QColor's integer channels.
    // Each channel may differ by up to tolerance, 3 by default.
    int e[] = {expected.red, expected.green, expected.blue, qRound(expected.alpha * 255)};
    int a[] = {actual.red(), actual.green(), actual.blue(), actual.alpha()};
    for (int i = 0; i < 4; ++i) {
        if (std::abs(e[i] - a[i]) > tolerance) {
            return ::testing::AssertionFailure()
                   << "got rgba(" << a[0] << "," << a[1] << "," << a[2] << "," << a[3] << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

std::shared_ptr<ui::View> viewAt(Rect frame, Color color) {
    auto view = std::make_shared<ui::View>(frame);
    view->setBackgroundColor(color);
    return view;
}

// A 40 x 20 view, red on its left half and blue on its right.
std::shared_ptr<ui::View> twoHalves(Rect frame) {
    auto view = std::make_shared<ui::View>(frame);
    // The halves are subviews placed from the parent's origin, so turning the parent turns both.
    view->addSubview(viewAt({0, 0, frame.width() / 2, frame.height()}, red));
    view->addSubview(viewAt({frame.width() / 2, 0, frame.width() / 2, frame.height()}, blue));
    return view;
}

// An arrow-like picture: w x h pixels, red on the left half, blue on the right.
std::shared_ptr<ui::Image> twoHalvesImage(int w, int h) {
    auto pixels = std::make_shared<ui::Image::Pixels>();
    pixels->width = w;
    pixels->height = h;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Pixels are stored row by row: x < w / 2 is red (0xffff0000) and the rest blue, so
            // width 40 gives 20 red then 20 blue columns.
            pixels->argb.push_back(x < w / 2 ? 0xffff0000u : 0xff0000ffu);
        }
    }
    // Scale 1, so the image is w x h points.
    return std::make_shared<ui::Image>(pixels, 1, "arrow");
}

class ControlsRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Application is shared by all tests; resetting it here and in TearDown keeps one test's
        // settings from reaching the next.
        ui::Application::shared().resetForTesting();
        ui::Application::shared().setStatusBarHidden(true);
    }
    void TearDown() override { ui::Application::shared().resetForTesting(); }
};

struct PixelCase {
    std::string name;
    std::function<void(ui::Window&)> build;
    double scale;
    // Pixel positions and the colours expected there.
    std::vector<std::pair<QPoint, Color>> expected;
};

TEST_F(ControlsRenderTest, PaintsTurnedViewsSwitchesAndDots) {
    constexpr double pi = std::numbers::pi;
    const std::vector<PixelCase> cases = {
        {"half turn swaps the halves",
         [=](ui::Window& w) {
             auto v = twoHalves({10, 20, 40, 20});
             // At scale 2 the frame covers pixels 20 to 99 across and 40 to 79 down, centred at
             // (60, 60). A half turn puts blue on the left and red on the right, with the seam
             // between pixels 59 and 60. Pixels just outside the frame stay white.
             v->setTransform(ui::Transform::rotation(pi));
             w.addSubview(v);
         },
         2,
         {{{22, 42}, blue},
          {{97, 77}, red},
          {{59, 60}, blue},
          {{60, 60}, red},
          {{19, 60}, white},
          {{100, 60}, white},
          {{60, 39}, white},
          {{60, 80}, white}}},
        {"a turned picture turns exactly",
         [=](ui::Window& w) {
             auto arrow = std::make_shared<ui::ImageView>(twoHalvesImage(40, 20));
             arrow->setFrame({10, 20, 40, 20});
             // At scale 1, the picture's 40 x 20 pixels turned by pi give blue in x 10 to 29 and
             // red in x 30 to 49, in every row from 20 to 39.
             arrow->setTransform(ui::Transform::rotation(pi));
             w.addSubview(arrow);
         },
         1,
         {{{10, 20}, blue}, {{29, 39}, blue}, {{30, 20}, red}, {{49, 39}, red}}},
        {"quarter turn stands the view up",
         [=](ui::Window& w) {
             auto v = twoHalves({10, 20, 40, 20});
             // A quarter turn about the centre (30, 30) makes the view 20 wide and 40 tall,
             // covering x 20 to 40 and y 10 to 50. The red left half goes on top at y 15 and the
             // blue below at y 45; (15, 30) and (45, 30) stay white.
             v->setTransform(ui::Transform::rotation(pi / 2));
             w.addSubview(v);
         },
         1,
         {{{30, 15}, red}, {{30, 45}, blue}, {{15, 30}, white}, {{45, 30}, white}}},
        {"switch off",
         [](ui::Window& w) {
             auto s = std::make_shared<ui::Switch>();
             // At scale 2 the switch covers pixels 8 to 109 across and 20 to 81 down, with row 51
             // through its middle. Off, the ends show the blue outline, the track is white and the
             // thumb is at the left.
             s->setFrame({4, 10, 51, 31});
             s->setOnTintColor(green);
             s->setTintColor(blue);
             s->setThumbTintColor(red);
             w.addSubview(s);
         },
         2,
         // Outline at the left and right ends, white track, thumb at the left end.
         {{{9, 51}, blue}, {{107, 51}, blue}, {{90, 51}, white}, {{35, 51}, red}}},
        {"switch on",
         [](ui::Window& w) {
             auto s = std::make_shared<ui::Switch>();
             s->setFrame({4, 10, 51, 31});
             s->setOnTintColor(green);
             s->setTintColor(blue);
             s->setThumbTintColor(red);
             // On, the track takes the on tint and the thumb moves to the right end, around pixel
             // 76.
             s->setOn(true);
             w.addSubview(s);
         },
         2,
         {{{9, 51}, green}, {{24, 51}, green}, {{76, 51}, red}, {{107, 51}, green}}},
        {"page dots",
         [](ui::Window& w) {
             w.setBackgroundColor(Color::black());
             auto dots = std::make_shared<ui::PageControl>(Rect{0, 10, 60, 37});
             dots->setNumberOfPages(3);
             // Pages count from 0, so page 1 of 3 makes the middle dot the current one.
             dots->setCurrentPage(1);
             dots->setPageIndicatorTintColor(blue);
             dots->setCurrentPageIndicatorTintColor(red);
             w.addSubview(dots);
         },
         1,
         // Row of 39 points from x = 10.5; dots centred at 14, 30 and 46, y = 28.5.
         {{{14, 28}, blue}, {{30, 28}, red}, {{46, 28}, blue}, {{22, 28}, Color::black()}}},
        {"progress bar at 35 percent",
         [](ui::Window& w) {
             auto bar = std::make_shared<ui::ProgressView>();
             // 0.35 of 60 points is 21 points, or 42 pixels at scale 2: pixel 41 is green and 43
             // blue. The 2-point bar covers pixel rows 40 to 43, so row 45 is white.
             bar->setFrame({0, 20, 60, 2});
             bar->setProgressTintColor(green);
             bar->setTrackTintColor(blue);
             bar->setProgress(0.35);
             w.addSubview(bar);
         },
         2,
         // 21 of 60 points in the progress tint, the rest in the track's; nothing below.
         {{{41, 41}, green}, {{43, 41}, blue}, {{119, 41}, blue}, {{60, 45}, white}}},
    };
    // One renderer serves every case; each case gets its own window.
    render::Renderer renderer;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = std::make_shared<ui::Window>(Rect{0, 0, 60, 60});
        window->setBackgroundColor(white);
        c.build(*window);
        QImage image = renderer.render(*window, c.scale);
        for (const auto& [pixel, colour] : c.expected) {
            EXPECT_TRUE(near(image.pixelColor(pixel), colour))
                << "at (" << pixel.x() << ", " << pixel.y() << ")";
        }
    }
}

TEST_F(ControlsRenderTest, TreeShowsPagesAndSwitchStates) {
    auto root = std::make_shared<ui::View>(Rect{0, 0, 375, 667});
    auto dots = std::make_shared<ui::PageControl>();
    dots->setNumberOfPages(5);
    dots->setCurrentPage(2);
    // sizeToFit gives the five-dot control the 71 x 37 frame shown below. The switches have 51 x
    // 31 frames with no frame set, and the progress view, never sized, stays 0 x 0.
    dots->sizeToFit();
    root->addSubview(dots);
    auto on = std::make_shared<ui::Switch>();
    on->setOn(true);
    root->addSubview(on);
    root->addSubview(std::make_shared<ui::Switch>());
    auto bar = std::make_shared<ui::ProgressView>();
    bar->setProgress(0.5);
    root->addSubview(bar);
    // Each line gives the class name and frame, then a state, with children indented two spaces.
    // The page shown counts from 1, so setCurrentPage(2) prints page 3/5; switches print on or
    // off, and progress prints as a fraction.
    EXPECT_EQ(render::dumpTree(*root), "View (0,0,375,667)\n"
                                       "  PageControl (0,0,71,37) page 3/5\n"
                                       "  Switch (0,0,51,31) on\n"
                                       "  Switch (0,0,51,31) off\n"
                                       "  ProgressView (0,0,0,0) 0.5\n");
}

} // namespace
