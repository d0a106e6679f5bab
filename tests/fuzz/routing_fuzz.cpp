// Arbitrary bytes as a returning URL through the application delegate's three entries, with
// delegates on both bridges. The entries never crash, forms A and B give the same answer, what
// the social kit takes form C takes too, and the kits' call log shows no query.
#include "app/AppDelegate.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SecureStore.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/kits/KitCallLog.h"
#include "platform/ui/views/Screen.h"
#include "shell/AlipayManager.h"
#include "shell/WXApiManager.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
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

// A launched application on a folder of its own, for the whole run.
struct Application {
    Application() {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        std::string pattern =
            (std::filesystem::temp_directory_path() / "qrv-routing-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::abort();
        }
        home = pattern;
        foundation::UserDefaults::resetStandardForFolder(home);
        foundation::SecureStore::useInMemoryForTesting();
        foundation::RunLoop::main().useManualClock();
        ui::Screen::main().setSize({375, 667});
        delegate = std::make_shared<AppDelegate>();
        delegate->didFinishLaunchingWithOptions(nlohmann::ordered_json::object());
        foundation::RunLoop::main().runUntilIdle();
        WXApiManager::sharedManager()->setDelegate(receiver);
        AlipayManager::sharedManager()->setDelegate(receiver);
    }
    ~Application() {
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }

    std::filesystem::path home;
    std::shared_ptr<AppDelegate> delegate;
    std::shared_ptr<Receiver> receiver = std::make_shared<Receiver>();
};

Application& application() {
    static Application app;
    return app;
}

} // namespace

// Launching before the first input keeps what the fonts keep for the whole run out of the
// inputs' leak checks.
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
