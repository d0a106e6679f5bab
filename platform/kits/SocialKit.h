#pragma once

#include "platform/kits/ReturningURL.h"

#include <functional>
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

    // A platform's profile of the user who authorized; a field the platform left out is none.
    struct UserInfo {
        std::optional<std::string> uid;
        std::optional<std::string> name;
        std::optional<std::string> iconurl;
        std::optional<std::string> unionGender; // "男" or "女"
    };
    struct Error {
        int code = 0;
        std::string message;
    };
    // Exactly one of the two is set.
    using UserInfoCompletion =
        std::function<void(const std::optional<UserInfo>&, const std::optional<Error>&)>;
    // Runs a platform's authorization and answers once, on the main loop.
    using UserInfoProvider = std::function<void(Platform, UserInfoCompletion)>;

    // Neither QQ nor Weibo can authorize on this desktop: the default provider answers with
    // this error on the next turn of the main loop.
    static constexpr int notInstalledError = 2008;

    static SocialKit& shared();

    void openLog(bool enabled);
    void setAppKey(const std::string& appKey);
    void setPlatform(Platform platform, const std::string& appKey, const std::string& appSecret,
                     const std::string& redirectUrl);

    // Whether a returning URL is the kit's own, in the three forms the platform hands URLs over.
    // The kit's schemes (any case) are, for QQ, "tencent" + the QQ app id and "QQ" + the id in
    // hexadecimal, at least 8 digits; for Weibo, "wb" + the Weibo app key.
    // The URL comes parsed; nothing when it was not a URL.
    bool handleOpenURL(const std::optional<ReturningURL>& url);
    bool handleOpenURL(const std::optional<ReturningURL>& url, const std::string& sourceApplication,
                       const nlohmann::ordered_json& annotation);
    bool handleOpenURL(const std::optional<ReturningURL>& url,
                       const nlohmann::ordered_json& options);

    // Asks the platform for the user's profile through its own authorization.
    void getUserInfoWithPlatform(Platform platform, UserInfoCompletion completion);
    // Replaces who answers getUserInfoWithPlatform, for tests; an empty one restores the default.
    void setUserInfoProviderForTesting(UserInfoProvider provider);

    bool isLogOpen() const { return logOpen_; }
    const std::string& appKey() const { return appKey_; }
    std::optional<PlatformConfig> platformConfig(Platform platform) const;

    void resetForTesting();

private:
    bool accepts(const std::optional<ReturningURL>& parts, const char* form) const;

    bool logOpen_ = false;
    std::string appKey_;
    std::map<Platform, PlatformConfig> platforms_;
    UserInfoProvider userInfoProvider_;
};

} // namespace kits
