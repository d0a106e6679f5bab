// The desktop window left alone for 10 s on the real clock, its run loop pumped by Qt's: the
// frames it paints and the CPU time the process takes, on the Home tab (its banner turns a page
// every 5 s) and with a screen pushed over Home. Run it in a window (DISPLAY set and
// QT_QPA_PLATFORM=xcb) or offscreen.
#include "app/AppDelegate.h"
#include "bench/LaunchedApp.h"
#include "desktop/PhoneWindow.h"
#include "desktop/RunLoopPump.h"
#include "platform/foundation/AppIdentity.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SecureStore.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/TabBarController.h"
#include "platform/ui/controllers/ViewController.h"
#include "shell/AppConfig.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

// Counts the frames it paints.
class CountingWindow : public desktop::PhoneWindow {
public:
    using desktop::PhoneWindow::PhoneWindow;
    int frames = 0;

protected:
    void paintEvent(QPaintEvent* event) override {
        ++frames;
        desktop::PhoneWindow::paintEvent(event);
    }
};

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs Qt's event loop for `seconds`.
void runFor(double seconds) {
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

void BM_IdleWindow(benchmark::State& state) {
    const bool covered = state.range(0) != 0;
    // Launched on the real clock, as the program launches.
    foundation::UserDefaults::resetStandardForFolder(scratchFolder("idle-window-bench"));
    foundation::SecureStore::useInMemoryForTesting();
    foundation::RunLoop::main().useRealClock();
    auto delegate = std::make_shared<AppDelegate>();
    CountingWindow window(delegate);
    desktop::RunLoopPump pump([&window] { window.refresh(); });
    delegate->didFinishLaunchingWithOptions(nlohmann::ordered_json::object());
    delegate->didBecomeActive();
    window.show();
    if (covered) {
        auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(
            delegate->window()->rootViewController());
        auto nav = std::dynamic_pointer_cast<ui::NavigationController>(tabs->viewControllers()[0]);
        auto screen = std::make_shared<ui::ViewController>();
        screen->view()->setBackgroundColor(ui::Color::white());
        nav->pushViewController(screen, true);
    }
    pump.pump();
    window.refresh();
    // The first frames and the push.
    runFor(1);
    for (auto _ : state) {
        window.frames = 0;
        const double cpu = cpuSeconds();
        runFor(10);
        state.counters["frames"] = window.frames;
        state.counters["cpu_s"] = cpuSeconds() - cpu;
    }
    state.SetLabel(covered ? "a screen over Home" : "Home");
}
BENCHMARK(BM_IdleWindow)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication application(argc, argv);
    foundation::AppIdentity::set(AppConfig::identity());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
