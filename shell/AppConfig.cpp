/*
 * Supplies the application's identity and one shared settings object. The object layers the
 * environment, a config.json in the user defaults folder, and the built-in values below it. Each
 * named getter in the header reads one key through that lookup.
 */
#include "shell/AppConfig.h"

#include "platform/foundation/UserDefaults.h"

namespace {

// Made-up values of the forms the services use.
foundation::Config::Values builtInValues() {
    // The lowest layer of the lookup. A key without an entry here and without an environment or
    // file value reads as "".
    return {
        {"wechatAppId", "wx3f9a0c6e1b7d2485"},
        {"wechatAppSecret", "5c77782a296d32b5726da71497015100"},
        {"socialAppKey", "6dfceb3f264b565381291a4e"},
        {"qqAppId", "1104839265"},
        {"qqRedirectUrl", "http://www.example.com/qrv/qq-login.html"},
        {"weiboAppKey", "2748106395"},
        {"weiboAppSecret", "e0da323af21e57763f4cc6c0cfebb5b7"},
        {"weiboRedirectUrl", "https://api.example.com/qrv/weibo/callback"},
        {"pushAppKey", "8b048b2630106e83fcbc6a56"},
        {"pushChannel", "Publish channel"},
        {"apiBaseUrl", "http://localhost:8080/dOzirev/"},
        {"wechatApiBaseUrl", "https://api.wechat.example.com"},
        {"geocoderUrl", "https://nominatim.openstreetmap.org"},
        {"articlePageUrl", "https://www.example.com/hot/posts.html"},
        {"storePageUrl", "https://www.example.com/posts/hot/7"},
        {"storePictureUrl", "https://www.example.com/qrv/store.jpg"},
    };
}

} // namespace

foundation::AppIdentity AppConfig::identity() {
    return {
        .name = "QRV",
        .version = "0.1",
        .programName = "qrv",
        .environmentPrefix = "QRV_",
        .identifier = "org.qrv",
        .resourceFolder = QRV_RESOURCE_DIR,
    };
}

AppConfig& AppConfig::shared() {
    // Constructed on the first call, from the user defaults folder, and kept until the program
    // exits.
    static AppConfig config(foundation::UserDefaults::defaultFolder());
    return config;
}

AppConfig::AppConfig(const std::filesystem::path& folder)
    : config_(folder / "config.json", identity().environmentPrefix, builtInValues()) {}
