#include "tests/publish/ReleaseOverlayFixture.h"

#include "platform/render/PngWriter.h"
#include "platform/render/Renderer.h"
#include "platform/ui/controllers/TabBar.h"
#include "platform/ui/controllers/TabBarButton.h"
#include "platform/ui/views/Screen.h"

#include <cstdlib>
#include <filesystem>

namespace publishtest {

void ReleaseOverlayFixture::launchAt(double width) {
    ui::Screen::main().setSize({width, 667 * width / 375});
    launch();
}

std::shared_ptr<QRVTabBarController> ReleaseOverlayFixture::tabs() const {
    return std::dynamic_pointer_cast<QRVTabBarController>(window()->rootViewController());
}

void ReleaseOverlayFixture::tapTab(std::size_t index) {
    tap(tabs()->tabBar()->buttons().at(index));
}

std::shared_ptr<ReleaseController> ReleaseOverlayFixture::openOverlay() {
    tapTab(2);
    return std::dynamic_pointer_cast<ReleaseController>(tabs()->presentedViewController());
}

void ReleaseOverlayFixture::pushOnHome(const std::shared_ptr<ui::ViewController>& screen) {
    auto nav = std::dynamic_pointer_cast<ui::NavigationController>(tabs()->viewControllers()[0]);
    nav->pushViewController(screen, true);
    settle();
}

ui::Rect ReleaseOverlayFixture::frameInWindow(const std::shared_ptr<ui::View>& view) {
    return view->convertRectToView(view->bounds(), nullptr);
}

void ReleaseOverlayFixture::snapshot(const std::string& name) {
    const char* dir = std::getenv("QRV_SNAPSHOT_DIR");
    if (!dir || !*dir) {
        return;
    }
    render::Renderer renderer;
    QImage image = renderer.render(*window(), 2);
    EXPECT_TRUE(render::writePng(image, (std::filesystem::path(dir) / (name + ".png")).string()));
}

} // namespace publishtest
