// Arbitrary bytes as a returning URL through the application delegate's three entries, with
// delegates on both bridges. The entries never crash, forms A and B give the same answer, what
// the social kit takes form C takes too, and the kits' call log shows no query.
#include "LaunchedApplication.h"
#include "platform/kits/KitCallLog.h"
#include "shell/AlipayManager.h"
#include "shell/WXApiManager.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

class Receiver : public WXApiManagerDelegate, public AliPayManagerDelegate {
public:
    bool managerDidRecvAuthResponse(const kits::SendAuthResp&) override { return true; }
    bool managerDidRecvPayResponse(const kits::PayResp&) override { return true; }
    bool managerDidRecvLaunchFromWXReq(const kits::LaunchFromWXReq&) override { return true; }
    void AlipayPayResponse(const nlohmann::ordered_json& resultDic) override {
        if (!resultDic.contains("resultStatus")) {
            std::abort();
        }
    }
};

// The launched application with delegates on both bridges.
struct Application : LaunchedApplication {
    Application() : LaunchedApplication("routing-fuzz") {
        WXApiManager::sharedManager()->setDelegate(receiver);
        AlipayManager::sharedManager()->setDelegate(receiver);
    }

    std::shared_ptr<Receiver> receiver = std::make_shared<Receiver>();
};

Application& application() {
    static Application app;
    return app;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    application();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Application& app = application();
    const std::string url(reinterpret_cast<const char*>(data), size);
    auto& log = kits::KitCallLog::shared();
    log.clear();

    bool a = app.delegate->openURLWithOptions(url, nlohmann::ordered_json::object());
    bool b = app.delegate->openURL(url, "fuzz", nlohmann::ordered_json::object());
    bool c = app.delegate->handleOpenURL(url);
    foundation::RunLoop::main().runUntilIdle();
    if (a != b || (a && !c)) {
        std::abort();
    }
    for (const auto& line : log.calls()) {
        if (line.find('?') != std::string::npos || line.find('\n') != std::string::npos) {
            std::abort();
        }
    }
    return 0;
}
