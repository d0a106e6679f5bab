#include "platform/kits/WeChatKit.h"

#include "platform/kits/KitCallLog.h"

namespace kits {

WeChatKit& WeChatKit::shared() {
    static WeChatKit kit;
    return kit;
}

bool WeChatKit::registerApp(const std::string& appId) {
    KitCallLog::shared().record("wechat.registerApp");
    if (appId.empty()) {
        return false;
    }
    appId_ = appId;
    return true;
}

void WeChatKit::resetForTesting() {
    *this = WeChatKit();
}

} // namespace kits
