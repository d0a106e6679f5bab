/*
 * Provides the benchmark helpers that make a per-process scratch folder and launch the application
 * delegate in-process. Storage and clock substitutes are installed before the delegate exists.
 */
#include "bench/LaunchedApp.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SecureStore.h"
#include "platform/foundation/UserDefaults.h"

#include <unistd.h>

std::filesystem::path scratchFolder(const std::string& name) {
    // The process id in the name keeps concurrent benchmark processes apart; create_directories
    // accepts a folder that already exists.
    auto folder =
        std::filesystem::temp_directory_path() / ("qrv-" + name + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

std::shared_ptr<AppDelegate> launchedApp(const std::filesystem::path& folder) {
    foundation::UserDefaults::resetStandardForFolder(folder);
    foundation::SecureStore::useInMemoryForTesting();
    foundation::RunLoop::main().useManualClock();
    auto delegate = std::make_shared<AppDelegate>();
    delegate->didFinishLaunchingWithOptions(nlohmann::ordered_json::object());
    // Runs the work queued during launch, on the manual clock, until nothing is pending.
    foundation::RunLoop::main().runUntilIdle();
    return delegate;
}
