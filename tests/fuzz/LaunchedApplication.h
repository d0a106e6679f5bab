#pragma once

#include "app/AppDelegate.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SecureStore.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/views/Screen.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

// The application launched once for a whole fuzz run, on a user-defaults folder of its own
// and the manual clock. Made before the first input, it keeps what the fonts hold for the whole
// run out of the inputs' leak checks.
struct LaunchedApplication {
    explicit LaunchedApplication(const std::string& name) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("qrv-" + name + "-XXXXXX")).string();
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
    }
    ~LaunchedApplication() {
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }
    LaunchedApplication(const LaunchedApplication&) = delete;
    LaunchedApplication& operator=(const LaunchedApplication&) = delete;

    std::filesystem::path home;
    std::shared_ptr<AppDelegate> delegate;
};
