#include "platform/kits/SocialKit.h"

#include "platform/kits/KitCallLog.h"

namespace kits {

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
    platforms_[platform] = {appKey, appSecret, redirectUrl};
}

std::optional<SocialKit::PlatformConfig> SocialKit::platformConfig(Platform platform) const {
    auto it = platforms_.find(platform);
    if (it == platforms_.end()) {
        return std::nullopt;
    }
    return it->second;
}

void SocialKit::resetForTesting() {
    *this = SocialKit();
}

} // namespace kits
