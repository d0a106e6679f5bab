/*
 * Holds the social kit's one configuration: log switch, app key and per-platform settings, each
 * recorded to the kit call log when set. Returning URLs are accepted only when their scheme
 * matches one derived from the QQ or Weibo app key configured at the moment of the call, so
 * setPlatform must come first. Profile requests go to a replaceable provider; by default they fail
 * asynchronously on the main loop.
 */
#include "platform/kits/SocialKit.h"

#include "platform/foundation/RunLoop.h"
#include "platform/kits/KitCallLog.h"
#include "platform/kits/ReturningURL.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <vector>

namespace kits {

namespace {

// Lower-cases byte by byte; the unsigned char cast keeps negative bytes valid for tolower.
std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// "qq" + the decimal id in hexadecimal, at least 8 digits; nothing for an id that is not a
// decimal number.
std::optional<std::string> qqHexScheme(const std::string& appId) {
    std::uint64_t id = 0;
    // It rejects any sign, values beyond 64 bits and, through the end check, trailing text such as
    // "12a".
    auto [end, error] = std::from_chars(appId.data(), appId.data() + appId.size(), id);
    if (appId.empty() || error != std::errc() || end != appId.data() + appId.size()) {
        return std::nullopt;
    }
    char hex[24];
    // Lower-case hex padded to 8 digits: "255" gives "qq000000ff".
    std::snprintf(hex, sizeof hex, "%08" PRIx64, id);
    return "qq" + std::string(hex);
}

} // namespace

SocialKit& SocialKit::shared() {
    static SocialKit kit;
    return kit;
}

void SocialKit::openLog(bool enabled) {
    KitCallLog::shared().record(enabled ? "social.openLog true" : "social.openLog false");
    logOpen_ = enabled;
}

void SocialKit::setAppKey(const std::string& appKey) {
    KitCallLog::shared().record("social.setAppKey");
    appKey_ = appKey;
}

void SocialKit::setPlatform(Platform platform, const std::string& appKey,
                            const std::string& appSecret, const std::string& redirectUrl) {
    KitCallLog::shared().record("social.setPlatform " + std::to_string(static_cast<int>(platform)));
    // Setting a platform again overwrites all three values.
    platforms_[platform] = {appKey, appSecret, redirectUrl};
}

std::optional<SocialKit::PlatformConfig> SocialKit::platformConfig(Platform platform) const {
    auto it = platforms_.find(platform);
    if (it == platforms_.end()) {
        return std::nullopt;
    }
    return it->second;
}

void SocialKit::getUserInfoWithPlatform(Platform platform, UserInfoCompletion completion) {
    KitCallLog::shared().record("social.getUserInfo " + std::to_string(static_cast<int>(platform)));
    if (userInfoProvider_) {
        // The provider then owns answering; nothing else calls the completion.
        userInfoProvider_(platform, std::move(completion));
        return;
    }
    // Posted rather than called, so the caller's completion never runs inside
    // getUserInfoWithPlatform.
    foundation::dispatchAsyncMain([completion = std::move(completion)] {
        completion(std::nullopt, Error{notInstalledError, "the platform's app is not installed"});
    });
}

void SocialKit::setUserInfoProviderForTesting(UserInfoProvider provider) {
    userInfoProvider_ = std::move(provider);
}

bool SocialKit::handleOpenURL(const std::optional<ReturningURL>& url) {
    // The three overloads differ only in the form name logged; their extra arguments are ignored.
    return accepts(url, "plain");
}

bool SocialKit::handleOpenURL(const std::optional<ReturningURL>& url, const std::string&,
                              const nlohmann::ordered_json&) {
    return accepts(url, "sourceApplication");
}

bool SocialKit::handleOpenURL(const std::optional<ReturningURL>& url,
                              const nlohmann::ordered_json&) {
    return accepts(url, "options");
}

bool SocialKit::accepts(const std::optional<ReturningURL>& parts, const char* form) const {
    // Logged before the null check, so text that was not a URL shows an empty host.
    KitCallLog::shared().record(std::string("social.handleOpenURL form=") + form +
                                " host=" + (parts ? parts->host : ""));
    if (!parts) {
        return false;
    }
    std::vector<std::string> schemes;
    // An empty or unset QQ key contributes no scheme; a non-decimal key yields only the "tencent"
    // form.
    if (auto qq = platformConfig(Platform::QQ); qq && !qq->appKey.empty()) {
        schemes.push_back("tencent" + lowered(qq->appKey));
        if (auto hex = qqHexScheme(qq->appKey)) {
            schemes.push_back(*hex);
        }
    }
    if (auto weibo = platformConfig(Platform::Sina); weibo && !weibo->appKey.empty()) {
        schemes.push_back("wb" + lowered(weibo->appKey));
    }
    // Candidates are lower case and compared exactly with the scheme, which ReturningURL documents
    // as lower case.
    return std::find(schemes.begin(), schemes.end(), parts->scheme) != schemes.end();
}

void SocialKit::resetForTesting() {
    *this = SocialKit();
}

} // namespace kits
