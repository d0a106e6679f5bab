#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace foundation {

// Application identifiers, keys, secrets and the API server's address, read as settings.
//
// A key's value is the environment variable QRV_<UPPER_SNAKE_KEY> when set and not empty,
// else the string under the key in config.json (beside defaults.json), else the built-in
// default. Nothing here prints or lists the values.
class Config {
public:
    static Config& shared();
    // Reads `folder`/config.json; a broken file is reported once on stderr and ignored.
    explicit Config(const std::filesystem::path& folder);

    // "" for a key that has no value anywhere.
    std::string value(std::string_view key) const;
    // "wechatAppId" -> "QRV_WECHAT_APP_ID".
    static std::string environmentName(std::string_view key);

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
    // A Nominatim-compatible reverse-geocoding service.
    std::string geocoderUrl() const { return value("geocoderUrl"); }
    // "latitude,longitude" in degrees, used where no location service runs; none by default.
    std::string fixedLocation() const { return value("fixedLocation"); }

private:
    std::map<std::string, std::string, std::less<>> file_;
};

} // namespace foundation
