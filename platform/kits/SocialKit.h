#pragma once

#include <map>
#include <optional>
#include <string>

namespace kits {

// The social login and share kit for QQ and Weibo: its app key and per-platform settings.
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

    bool isLogOpen() const { return logOpen_; }
    const std::string& appKey() const { return appKey_; }
    std::optional<PlatformConfig> platformConfig(Platform platform) const;

    void resetForTesting();

private:
    bool logOpen_ = false;
    std::string appKey_;
    std::map<Platform, PlatformConfig> platforms_;
};

} // namespace kits
