/*
 * Sets the app's identity and version string, then runs ApplicationMain with a factory for the app
 * delegate and returns its result.
 */
#include "app/AppDelegate.h"
#include "desktop/ApplicationMain.h"
#include "platform/ui/controllers/Application.h"
#include "shell/AppConfig.h"

int main(int argc, char** argv) {
    foundation::AppIdentity::set(AppConfig::identity());
    ui::Application::shared().setBundleShortVersionString(QRV_VERSION);
    return desktop::ApplicationMain(argc, argv, [] { return std::make_shared<AppDelegate>(); });
}
