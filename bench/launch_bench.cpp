// Launch to first frame, as a whole process and as the rendering of the launch screen alone.
#include "app/AppDelegate.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SecureStore.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Renderer.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::filesystem::path scratchFolder() {
    auto folder =
        std::filesystem::temp_directory_path() / ("qrv-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

// The application launched in this process on a fresh user-defaults folder.
std::shared_ptr<AppDelegate> launchedApp(const std::filesystem::path& folder) {
    foundation::UserDefaults::resetStandardForFolder(folder);
    foundation::SecureStore::useInMemoryForTesting();
    foundation::RunLoop::main().useManualClock();
    auto delegate = std::make_shared<AppDelegate>();
    delegate->didFinishLaunchingWithOptions(nlohmann::ordered_json::object());
    foundation::RunLoop::main().runUntilIdle();
    return delegate;
}

// `qrv --headless --snapshot FILE`, from exec to exit.
void BM_LaunchToFirstFrameProcess(benchmark::State& state) {
    auto folder = scratchFolder();
    std::string png = (folder / "launch.png").string();
    setenv("QRV_HOME", folder.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::string binary = QRV_BINARY;
    char* argv[] = {binary.data(), const_cast<char*>("--headless"), const_cast<char*>("--snapshot"),
                    png.data(), nullptr};
    for (auto _ : state) {
        pid_t pid;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("could not start qrv");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("qrv failed");
            break;
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LaunchToFirstFrameProcess)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Painting the launched tab bar screen at scale 2.
void BM_RenderLaunchScreen(benchmark::State& state) {
    auto folder = scratchFolder();
    auto delegate = launchedApp(folder);
    render::Renderer renderer;
    for (auto _ : state) {
        benchmark::DoNotOptimize(renderer.render(*delegate->window(), 2));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RenderLaunchScreen)->Unit(benchmark::kMillisecond);

// Writing the launch screen's snapshot, as --snapshot does.
void BM_WriteLaunchSnapshot(benchmark::State& state) {
    auto folder = scratchFolder();
    auto delegate = launchedApp(folder);
    const QImage frame = render::Renderer().render(*delegate->window(), 2);
    const std::string png = (folder / "launch.png").string();
    for (auto _ : state) {
        if (!render::writePng(frame, png)) {
            state.SkipWithError("could not write the snapshot");
            break;
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WriteLaunchSnapshot)->Unit(benchmark::kMillisecond);

} // namespace
