/*
 * Starts the desktop program: it parses the arguments, picks a Qt platform, sets the main screen's
 * size and scale, and creates the Qt application if none exists. It then runs either the headless
 * runner or a window showing the phone screen, and returns that run's exit code. runWindow gives
 * the delegate its launch and activation calls before handing over the command-line steps. It then
 * pumps the run loop once and shows the window.
 */
#include "desktop/ApplicationMain.h"

#include "desktop/CommandLine.h"
#include "desktop/HeadlessRunner.h"
#include "desktop/PhoneWindow.h"
#include "desktop/RunLoopPump.h"
#include "desktop/WindowPlatform.h"
#include "platform/foundation/FreedMemory.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WorkPool.h"
#include "platform/ui/views/Screen.h"

#include <QGuiApplication>
#include <algorithm>
#include <iostream>
#include <optional>

namespace desktop {

namespace {

int runWindow(const CommandLine& line,
              const std::function<std::shared_ptr<ui::ApplicationDelegate>()>& makeDelegate) {
    // A factory that returns null ends the run with exit code 1.
    auto delegate = makeDelegate();
    if (!delegate) {
        std::cerr << "qrv: no application delegate\n";
        return 1;
    }
    foundation::RunLoop::main().useRealClock();
    PhoneWindow window(delegate);
    RunLoopPump pump([&window] { window.refresh(); });
    // Launch options are an empty JSON object.
    delegate->didFinishLaunchingWithOptions(nlohmann::ordered_json::object());
    delegate->didBecomeActive();
    for (const auto& step : line.steps) {
        // Steps are handed over in command-line order, after launch and activation.
        step.kind->handOver(*delegate, step.argument);
    }
    // Runs pending work once before the window first shows.
    pump.pump();
    window.show();
    window.refresh();
    int code = QGuiApplication::exec();
    // Reached after Qt's event loop returns; the loop's code becomes the exit code.
    delegate->willTerminate();
    return code;
}

} // namespace

int ApplicationMain(int argc, char** argv,
                    std::function<std::shared_ptr<ui::ApplicationDelegate>()> makeDelegate) {
    foundation::FreedMemory::handBackPromptly();
    // Falls back to "qrv" as the name in usage text when argv[0] is absent.
    std::string program = argc > 0 && argv[0] ? argv[0] : "qrv";
    // Skips the program name. For argc 3 the arguments are argv[1] and argv[2]; for argc 0 the
    // range is empty.
    std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    std::string error;
    std::optional<CommandLine> line = CommandLine::parse(arguments, &error);
    if (!line) {
        std::cerr << "qrv: " << error << "\n" << CommandLine::usage(program);
        return 2;
    }
    if (line->help) {
        std::cout << CommandLine::usage(program) << std::flush;
        return 0;
    }
    // A headless run paints offscreen unless QT_QPA_PLATFORM names a platform that answers.
    std::optional<std::string> platform;
    // A window run always needs a platform; a headless one looks for one only if QT_QPA_PLATFORM
    // is set.
    if (!line->headless || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        platform = WindowPlatform::choose(error);
    }
    if (!line->headless && !platform) {
        std::cerr << "qrv: " << error << "; run with --headless\n";
        return 2;
    }
    ui::Screen::main().setSize(line->size);
    ui::Screen::main().setScale(line->scale);

    // Qt sees only the program name: the arguments are ours.
    int qtArgc = 1;
    // Qt keeps referring to its argc and argv. qtArgc, qtArgv and program are declared before
    // application, so they outlive it.
    char* qtArgv[] = {program.data(), nullptr};
    std::optional<QGuiApplication> application;
    // An application that already exists is reused, and the platform variable is left alone.
    if (!QCoreApplication::instance()) {
        // Must be set before construction, since Qt picks its platform then.
        qputenv("QT_QPA_PLATFORM", platform ? QByteArray::fromStdString(*platform) : "offscreen");
        application.emplace(qtArgc, qtArgv);
    }
    const int code = line->headless ? HeadlessRunner(std::cout, std::cerr).run(*line, makeDelegate)
                                    : runWindow(*line, makeDelegate);
    // Work off the main loop ends before Qt's application and the shared text measurer go.
    foundation::WorkPool::endAll(code);
    return code;
}

} // namespace desktop
