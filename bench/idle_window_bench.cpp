// The desktop window left alone for 10 s on the real clock, its run loop pumped by Qt's: the
// frames it paints and the CPU time the process takes, on the Home tab (its banner turns a page
// every 5 s), with a screen pushed over Home and with a publish screen on the overlay presented
// over the tabs. Run it in a window (DISPLAY set and QT_QPA_PLATFORM=xcb) or offscreen.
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
#include "publish/ReleaseController.h"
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

// What lies over Home while the window is left alone.
enum class Cover { None, Pushed, Presented };

void BM_IdleWindow(benchmark::State& state) {
    const auto cover = static_cast<Cover>(state.range(0));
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
    auto tabs =
        std::dynamic_pointer_cast<ui::TabBarController>(delegate->window()->rootViewController());
    if (cover == Cover::Pushed) {
        auto nav = std::dynamic_pointer_cast<ui::NavigationController>(tabs->viewControllers()[0]);
        auto screen = std::make_shared<ui::ViewController>();
        screen->view()->setBackgroundColor(ui::Color::white());
        nav->pushViewController(screen, true);
    } else if (cover == Cover::Presented) {
        auto overlay = ReleaseController::create();
        tabs->presentViewController(overlay, false);
        // The say post's screen, as its entry in the overlay's menu opens it.
        overlay->btnsClick(116);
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
    const char* const labels[] = {"Home", "a screen pushed over Home",
                                  "a publish screen presented over the tabs"};
    state.SetLabel(labels[state.range(0)]);
}
BENCHMARK(BM_IdleWindow)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kSecond);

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
