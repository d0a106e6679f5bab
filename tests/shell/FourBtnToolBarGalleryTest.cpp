#include "platform/foundation/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/ui/controllers/Application.h"
#include "platform/ui/views/Screen.h"
#include "shell/widgets/QRVFourBtnToolBarView.h"
#include "tests/shell/WidgetGallery.h"
#include "tests/support/Snapshot.h"

#include <QColor>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Renders the bar at scale 2 on the first channel and after paging to the third; with
// QRV_SNAPSHOT_DIR set, writes channels.png and channels-third.png there.
TEST(FourBtnToolBarGalleryTest, Renders) {
    ui::Size saved = ui::Screen::main().bounds().size;
    ui::Application::shared().resetForTesting();
    ui::Application::shared().setStatusBarHidden(true);
    auto& loop = foundation::RunLoop::main();
    loop.reset();
    loop.useManualClock();
    auto window = testsupport::makeChannelBarGallery();
    auto bar = std::static_pointer_cast<QRVFourBtnToolBarView>(window->subviews().front());

    render::Renderer renderer;
    QImage image = renderer.render(*window, 2);
    ASSERT_EQ(image.size(), QSize(750, 1334));
    const QRgb accent = QColor(0, 200, 232).rgb();
    // The indicator under the first title, the grey band over the lists, a white list.
    EXPECT_EQ(image.pixelColor(2 * 46, 2 * 111).rgb(), accent);
    EXPECT_EQ(image.pixelColor(2 * 187, 2 * 119).rgb(), QColor(238, 238, 238).rgb());
    EXPECT_EQ(image.pixelColor(2 * 370, 2 * 600).rgb(), QColor(255, 255, 255).rgb());
    testsupport::writeSnapshot(image, "channels.png");

    bar->contentScrollView()->setContentOffset({750, 0});
    loop.advance(1);
    window->layoutIfNeeded();
    image = renderer.render(*window, 2);
    EXPECT_EQ(image.pixelColor(2 * 234, 2 * 111).rgb(), accent);
    EXPECT_NE(image.pixelColor(2 * 46, 2 * 111).rgb(), accent);
    testsupport::writeSnapshot(image, "channels-third.png");

    window.reset();
    loop.reset();
    ui::Screen::main().setSize(saved);
    ui::Application::shared().resetForTesting();
}

} // namespace
