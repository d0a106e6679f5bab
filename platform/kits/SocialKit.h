#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace kits {

// The social login and share kit for QQ and Weibo: its app key, per-platform settings and the
// URLs by which QQ and Weibo return to the application.
class SocialKit {
public:
    // The kit's own platform numbers.
    enum class Platform { Sina = 0, QQ = 4 };

    // What setPlatform was given for one platform.
    struct PlatformConfig {
        std::string appKey;
        std::string appSecret;
        std::string redirectUrl;
    };

    static SocialKit& shared();

    void openLog(bool enabled);
    void setAppKey(const std::string& appKey);
    void setPlatform(Platform platform, const std::string& appKey, const std::string& appSecret,
                     const std::string& redirectUrl);

    // Whether a returning URL is the kit's own, in the three forms the platform hands URLs over.
    // The kit's schemes (any case) are, for QQ, "tencent" + the QQ app id and "QQ" + the id in
    // hexadecimal, at least 8 digits; for Weibo, "wb" + the Weibo app key.
    bool handleOpenURL(const std::string& url);
    bool handleOpenURL(const std::string& url, const std::string& sourceApplication,
                       const nlohmann::ordered_json& annotation);
    bool handleOpenURL(const std::string& url, const nlohmann::ordered_json& options);

    bool isLogOpen() const { return logOpen_; }
    const std::string& appKey() const { return appKey_; }
    std::optional<PlatformConfig> platformConfig(Platform platform) const;

    void resetForTesting();

private:
    bool accepts(const std::string& url, const char* form) const;

    bool logOpen_ = false;
    std::string appKey_;
    std::map<Platform, PlatformConfig> platforms_;
};

} // namespace kits
