/*
 * Checks the large picture button that the content editor's blocks use: a photo view filling the
 * button, under an overlay with a camera icon above a prompt image. Sizes scale with k = screen
 * width / 375, and each test places the button through the WidgetHost fixture before reading
 * frames in window coordinates. The tests cover layout at three widths, the initial look, a
 * missing prompt image, taps landing on any part, and how a photo of another shape is scaled to
 * fill and cropped, checked by rendering the window.
 */
#include "platform/render/Renderer.h"
#include "platform/ui/views/Screen.h"
#include "shell/widgets/QRVReleaseBigImageBtn.h"
#include "tests/shell/WidgetHost.h"

#include <QColor>
#include <QImage>

namespace {

using testsupport::frameInWindow;
using testsupport::sameRect;

class ReleaseBigImageBtnTest : public testsupport::WidgetHost {
protected:
    // A button across the window at y = 100, 218 sp high, as the content editor's blocks have.
    std::shared_ptr<QRVReleaseBigImageBtn> placed(const std::string& prompt = "prompt_cover") {
        auto button = QRVReleaseBigImageBtn::initWithPromptImageStr(prompt);
        // A height of 218k keeps the block's shape across widths: 218 at 375 and 218 × 1.104 ≈
        // 240.67 at 414.
        const double k = ui::Screen::main().bounds().width() / 375;
        place(button, {0, 100, ui::Screen::main().bounds().width(), 218 * k});
        return button;
    }
};

TEST_F(ReleaseBigImageBtnTest, TheOverlaySitsAtAFixedDistanceFromTheTopAndScalesWithTheWidth) {
    for (double width : {320.0, 375.0, 414.0}) {
        SCOPED_TRACE(width);
        useWidth(width);
        const double k = width / 375;
        auto button = placed();
        EXPECT_TRUE(sameRect(frameInWindow(*button->photoImageView()), frameInWindow(*button)));
        const double overlayLeft = (width - 87 * k) / 2;
        // The overlay top is measured from the button's top at y = 100, so it sits at 170 at 375
        // and at 100 + 59.73 = 159.73 at 320.
        const double overlayTop = 100 + 70 * k;
        EXPECT_TRUE(sameRect(frameInWindow(*button->addPhotoView()),
                             {overlayLeft, overlayTop, 87 * k, 72 * k}));
        EXPECT_TRUE(sameRect(frameInWindow(*button->cameraImageView()),
                             {(width - 24 * k) / 2, overlayTop, 24 * k, 24 * k}));
        // The prompt fills the overlay's lower 35k, starting 37k down, which leaves 13k between
        // the 24k camera and the prompt.
        EXPECT_TRUE(sameRect(frameInWindow(*button->promptView()),
                             {overlayLeft, overlayTop + 37 * k, 87 * k, 35 * k}));
    }
}

TEST_F(ReleaseBigImageBtnTest, ANewButtonShowsGreyWithTheCameraAboveThePrompt) {
    auto button = placed();
    EXPECT_EQ(button->backgroundColor(), ui::Color::grey(238));
    // Subview order sets what covers what: the photo is first and the overlay last, on top of it.
    EXPECT_EQ(button->subviews().front(), button->photoImageView()) << "the photo lies under";
    EXPECT_EQ(button->subviews().back(), button->addPhotoView());
    ASSERT_TRUE(button->cameraImageView()->image());
    EXPECT_EQ(button->cameraImageView()->image()->name(), "button_upload_picture");
    ASSERT_TRUE(button->promptView()->image());
    EXPECT_EQ(button->promptView()->image()->name(), "prompt_cover");
    EXPECT_FALSE(button->photoImageView()->image());
    EXPECT_TRUE(button->currentTitle().empty());
    EXPECT_FALSE(button->currentImage());
}

TEST_F(ReleaseBigImageBtnTest, AnUnknownPromptNameLeavesTheLowerPartGreyAndKeepsTheCamera) {
    auto button = placed("no_such_image");
    EXPECT_FALSE(button->promptView()->image());
    EXPECT_TRUE(button->cameraImageView()->image());
}

TEST_F(ReleaseBigImageBtnTest, EveryPartOfTheAreaAnswersATapWithTheOwnersAction) {
    auto button = placed();
    int taps = 0;
    button->addTarget([&](ui::Control&) { ++taps; }, ui::ControlEventTouchUpInside);
    for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{
             button, button->addPhotoView(), button->cameraImageView(), button->promptView()}) {
        const int before = taps;
        // Each tap must count exactly once on the owner's target, whichever part it lands on, the
        // overlay's views included.
        tap(part);
        EXPECT_EQ(taps, before + 1) << part->className();
    }
}

TEST_F(ReleaseBigImageBtnTest, APhotoOfAnotherShapeFillsTheAreaAndIsCroppedAtItsEdges) {
    useWidth(375);
    auto button = QRVReleaseBigImageBtn::initWithPromptImageStr("prompt_cover");
    place(button, {50, 100, 200, 150});
    const ui::Color red = ui::Color::rgb(255, 0, 0);
    for (ui::Size size : {ui::Size{600, 100}, ui::Size{100, 600}}) {
        SCOPED_TRACE(size.width);
        // The overlay is hidden so that the centre sample sees the photo rather than the camera
        // icon.
        button->addPhotoView()->setHidden(true);
        button->photoImageView()->setImage(ui::Image::withColor(red, size));
        render::Renderer renderer;
        QImage image = renderer.render(*window, 1);
        // The area is 200 × 150 at (50, 100); a 600 × 100 photo must be scaled by 1.5 to 900 × 150
        // and cropped at the sides, and a 100 × 600 one scaled by 2 to 200 × 1200 and cropped top
        // and bottom, with red still reaching every sampled point.
        for (QPoint inside : {QPoint(51, 101), QPoint(248, 248), QPoint(150, 175)}) {
            EXPECT_EQ(QColor(image.pixel(inside)), QColor(255, 0, 0)) << inside.x();
        }
        // Points two pixels outside each edge must not be red, so the cropped overflow is not
        // drawn past the button.
        for (QPoint outside :
             {QPoint(48, 175), QPoint(252, 175), QPoint(150, 98), QPoint(150, 252)}) {
            EXPECT_NE(QColor(image.pixel(outside)), QColor(255, 0, 0)) << outside.x();
        }
    }
}

} // namespace
