#include "desktop/ApplicationMain.h"

#include "desktop/CommandLine.h"
#include "desktop/HeadlessRunner.h"
#include "desktop/PhoneWindow.h"
#include "desktop/RunLoopPump.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/views/Screen.h"

#include <QGuiApplication>
#include <algorithm>
#include <iostream>
#include <optional>

namespace desktop {

namespace {

bool hasDisplay() {
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

int runWindow(const CommandLine& line,
              const std::function<std::shared_ptr<ui::ApplicationDelegate>()>& makeDelegate) {
    auto delegate = makeDelegate();
    if (!delegate) {
        std::cerr << "qrv: no application delegate\n";
        return 1;
    }
    foundation::RunLoop::main().useRealClock();
    PhoneWindow window(delegate);
    RunLoopPump pump([&window] { window.refresh(); });
    delegate->didFinishLaunchingWithOptions(nlohmann::ordered_json::object());
    delegate->didBecomeActive();
    for (const auto& step : line.steps) {
        step.kind->handOver(*delegate, step.argument);
    }
    pump.pump();
    window.show();
    window.refresh();
    int code = QGuiApplication::exec();
    delegate->willTerminate();
    return code;
}

} // namespace

int ApplicationMain(int argc, char** argv,
                    std::function<std::shared_ptr<ui::ApplicationDelegate>()> makeDelegate) {
    std::string program = argc > 0 && argv[0] ? argv[0] : "qrv";
    std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    std::optional<CommandLine> line = CommandLine::parse(arguments);
    if (!line) {
        std::cerr << CommandLine::usage(program) << "\n";
        return 2;
    }
    if (!line->headless && !hasDisplay()) {
        std::cerr << "qrv: no display to open a window on; run with --headless\n";
        return 2;
    }
    ui::Screen::main().setSize(line->size);
    ui::Screen::main().setScale(line->scale);

    // Qt sees only the program name: the arguments are ours.
    int qtArgc = 1;
    char* qtArgv[] = {program.data(), nullptr};
    std::optional<QGuiApplication> application;
    if (!QCoreApplication::instance()) {
        if (line->headless && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        application.emplace(qtArgc, qtArgv);
    }
    if (line->headless) {
        HeadlessRunner runner(std::cout, std::cerr);
        return runner.run(*line, makeDelegate);
    }
    return runWindow(*line, makeDelegate);
}

} // namespace desktop
