#pragma once

#include "platform/foundation/AppIdentity.h"
#include "platform/foundation/Config.h"

#include <filesystem>
#include <string>
#include <string_view>

// The application's name for the toolkit, and its identifiers, keys, secrets and the API
// server's address, read as settings.
//
// A key's value is the environment variable QRV_<UPPER_SNAKE_KEY> when set and not empty,
// else the string under the key in config.json (beside defaults.json), else the built-in
// default. Nothing here prints or lists the values.
class AppConfig {
public:
    // What the toolkit calls the application: "QRV/0.1", $QRV_HOME, ~/.config/qrv, ...
    static foundation::AppIdentity identity();

    static AppConfig& shared();
    // Reads `folder`/config.json; a broken or unreadable file is reported once on stderr.
    explicit AppConfig(const std::filesystem::path& folder);

    // "" for a key that has no value anywhere.
    std::string value(std::string_view key) const { return config_.value(key); }
    // "wechatAppId" -> "QRV_WECHAT_APP_ID".
    std::string environmentName(std::string_view key) const { return config_.environmentName(key); }

    std::string wechatAppId() const { return value("wechatAppId"); }
    std::string wechatAppSecret() const { return value("wechatAppSecret"); }
    std::string socialAppKey() const { return value("socialAppKey"); }
    std::string qqAppId() const { return value("qqAppId"); }
    std::string qqRedirectUrl() const { return value("qqRedirectUrl"); }
    std::string weiboAppKey() const { return value("weiboAppKey"); }
    std::string weiboAppSecret() const { return value("weiboAppSecret"); }
    std::string weiboRedirectUrl() const { return value("weiboRedirectUrl"); }
    std::string pushAppKey() const { return value("pushAppKey"); }
    std::string pushChannel() const { return value("pushChannel"); }
    std::string apiBaseUrl() const { return value("apiBaseUrl"); }
    // WeChat's open API, without a trailing slash.
    std::string wechatApiBaseUrl() const { return value("wechatApiBaseUrl"); }
    // A Nominatim-compatible reverse geocoder.
    std::string geocoderUrl() const { return value("geocoderUrl"); }
    // "latitude,longitude" used when no location service answers; none by default.
    std::string fixedLocation() const { return value("fixedLocation"); }
    // The web page and the picture of the store page.
    std::string storePageUrl() const { return value("storePageUrl"); }
    std::string storePictureUrl() const { return value("storePictureUrl"); }
    // The folder the photo picker shows; "" for the user's pictures folder.
    std::string picturesFolder() const { return value("picturesFolder"); }
    // The web page the article page shows as its body.
    std::string articlePageUrl() const { return value("articlePageUrl"); }

private:
    foundation::Config config_;
};
