// Launch to first frame, as a whole process and as the rendering of the launch screen alone.
#include "app/AppDelegate.h"
#include "bench/LaunchedApp.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Renderer.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// What one run of a program cost: its CPU time (user and system, all threads) and wall time.
struct Cost {
    double cpuSeconds = 0;
    double wallSeconds = 0;
};

double seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
}

double childCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs the program to its end; nothing when it could not start or did not exit with 0.
std::optional<Cost> run(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (auto& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const double cpuBefore = childCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    pid_t pid;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return std::nullopt;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return Cost{childCpuSeconds() - cpuBefore, wall.count()};
}

// The environment of a headless qrv on a folder of its own.
void headlessEnvironment(const std::filesystem::path& folder) {
    setenv("QRV_HOME", folder.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

// `qrv --headless --snapshot FILE`, from exec to exit.
void BM_LaunchToFirstFrameProcess(benchmark::State& state) {
    auto folder = scratchFolder("bench");
    headlessEnvironment(folder);
    const std::string png = (folder / "launch.png").string();
    for (auto _ : state) {
        if (!run({QRV_BINARY, "--headless", "--snapshot", png})) {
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

// `qrv --headless --snapshot FILE` beside the minimal Qt program that paints the same screen and
// writes the same PNG on one thread, taking turns: CPU time (user + system) and wall time of each
// per launch, and qrv's CPU time as a multiple of the minimal program's.
void BM_LaunchCpuBesideMinimalQt(benchmark::State& state) {
    auto folder = scratchFolder("bench");
    headlessEnvironment(folder);
    const std::string png = (folder / "launch.png").string();
    const std::string minimalPng = (folder / "minimal.png").string();
    Cost qrv;
    Cost minimal;
    for (auto _ : state) {
        auto one = run({QRV_BINARY, "--headless", "--snapshot", png});
        auto other = run({MINIMAL_SNAPSHOT_BINARY, minimalPng});
        if (!one || !other) {
            state.SkipWithError("a snapshot program failed");
            break;
        }
        qrv.cpuSeconds += one->cpuSeconds;
        qrv.wallSeconds += one->wallSeconds;
        minimal.cpuSeconds += other->cpuSeconds;
        minimal.wallSeconds += other->wallSeconds;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["qrv_cpu_ms"] = qrv.cpuSeconds / runs * 1e3;
    state.counters["minimal_cpu_ms"] = minimal.cpuSeconds / runs * 1e3;
    state.counters["qrv_wall_ms"] = qrv.wallSeconds / runs * 1e3;
    state.counters["minimal_wall_ms"] = minimal.wallSeconds / runs * 1e3;
    state.counters["cpu_ratio"] = minimal.cpuSeconds > 0 ? qrv.cpuSeconds / minimal.cpuSeconds : 0;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LaunchCpuBesideMinimalQt)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20)
    ->Repetitions(5);

// Painting the launched tab bar screen at scale 2.
void BM_RenderLaunchScreen(benchmark::State& state) {
    auto folder = scratchFolder("bench");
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
    auto folder = scratchFolder("bench");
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
