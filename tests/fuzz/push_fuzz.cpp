// Arbitrary bytes as the argument of --push, handed to the application as the program hands it,
// once while the application is active and once in the background. What the step takes reaches
// the push kit unchanged, and an active application shows it in an alert.
#include "LaunchedApplication.h"
#include "desktop/CommandLine.h"
#include "desktop/HeadlessStep.h"
#include "platform/kits/PushClient.h"
#include "platform/ui/controllers/AlertController.h"
#include "platform/ui/controllers/Application.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

LaunchedApplication& application() {
    static LaunchedApplication app("push-fuzz");
    return app;
}

const desktop::HeadlessStep& pushStep() {
    const auto& steps = desktop::headlessSteps();
    static const auto step = std::find_if(steps.begin(), steps.end(),
                                          [](const auto& s) { return s.option == "--push"; });
    check(step != steps.end() && step->handOver);
    return *step;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    application();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    LaunchedApplication& app = application();
    const desktop::HeadlessStep& step = pushStep();
    const std::string argument(reinterpret_cast<const char*>(data), size);
    if (!step.valid(argument)) {
        return 0;
    }
    const auto root = app.delegate->window()->rootViewController();
    for (auto state : {ui::ApplicationState::Active, ui::ApplicationState::Background}) {
        ui::Application::shared().setApplicationState(state);
        kits::PushClient::shared().resetForTesting();
        step.handOver(*app.delegate, argument);
        foundation::RunLoop::main().advance(1);

        const auto& handled = kits::PushClient::shared().handledNotifications();
        check(handled.size() == 1 && handled.front() == *desktop::parsePayload(argument));
        const auto shown = root->presentedViewController();
        check((state == ui::ApplicationState::Active) ==
              (std::dynamic_pointer_cast<ui::AlertController>(shown) != nullptr));
        if (shown) {
            root->dismissViewController(false);
            foundation::RunLoop::main().runUntilIdle();
        }
    }
    ui::Application::shared().setApplicationState(ui::ApplicationState::Active);
    return 0;
}
