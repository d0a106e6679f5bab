#include "tests/shell/WidgetGallery.h"

#include "platform/render/Renderer.h"
#include "platform/ui/controllers/Application.h"
#include "platform/ui/views/Screen.h"
#include "tests/support/Snapshot.h"

#include <QColor>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Renders the gallery at scale 2; with QRV_SNAPSHOT_DIR set, writes it there as gallery.png.
TEST(WidgetGalleryTest, Renders) {
    ui::Size saved = ui::Screen::main().bounds().size;
    ui::Application::shared().resetForTesting();
    ui::Application::shared().setStatusBarHidden(true);
    auto window = testsupport::makeWidgetGallery();

    render::Renderer renderer;
    QImage image = renderer.render(*window, 2);
    ASSERT_EQ(image.size(), QSize(750, 2400));
    // The follow pill's accent and the store bar's orange phone button, at their centres.
    EXPECT_EQ(image.pixelColor(2 * 306, 2 * 37).rgb(), QColor(0, 200, 232).rgb());
    EXPECT_EQ(image.pixelColor(2 * 310, 2 * 561 + 1).rgb(), QColor(255, 128, 0).rgb());
    // The push row's switch, on in the accent colour, and a related item's orange picture.
    EXPECT_EQ(image.pixelColor(2 * 330, 2 * 727).rgb(), QColor(0, 200, 232).rgb());
    EXPECT_EQ(image.pixelColor(2 * 51, 2 * 1036).rgb(), QColor(255, 128, 0).rgb());

    testsupport::writeSnapshot(image, "gallery.png");
    window.reset();
    ui::Screen::main().setSize(saved);
    ui::Application::shared().resetForTesting();
}

} // namespace
