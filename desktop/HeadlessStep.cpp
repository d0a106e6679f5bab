#include "desktop/HeadlessStep.h"

#include "desktop/CommandLine.h"
#include "desktop/HeadlessRunner.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/controllers/Application.h"
#include "platform/ui/controllers/ApplicationDelegate.h"
#include "platform/ui/text/TextInputClient.h"
#include "platform/ui/views/Window.h"

#include <ostream>

namespace desktop {

namespace {

// Inserts the text into the key window's first responder, as typing on the keyboard does.
bool typeText(HeadlessRunner& runner, const std::string& text) {
    auto window = ui::Application::shared().keyWindow();
    auto responder = window ? window->firstResponder() : nullptr;
    auto client = dynamic_cast<ui::TextInputClient*>(responder.get());
    if (!client) {
        runner.err() << "qrv: --type: no text input is first responder\n";
        return false;
    }
    client->insertText(text);
    foundation::RunLoop::main().runUntilIdle();
    return true;
}

} // namespace

const std::vector<HeadlessStep>& headlessSteps() {
    static const std::vector<HeadlessStep> table = {
        {"--tap", "X,Y", [](const std::string& a) { return parsePoint(a).has_value(); },
         [](HeadlessRunner& r, const std::string& a) { return r.tap(*parsePoint(a)); }},
        {"--type", "TEXT", [](const std::string& a) { return !a.empty(); }, typeText},
        {"--wait", "SECONDS",
         [](const std::string& a) {
             auto seconds = parseNumber(a);
             return seconds && *seconds >= 0;
         },
         [](HeadlessRunner& r, const std::string& a) { return r.wait(*parseNumber(a)); }},
        {"--snapshot", "FILE", [](const std::string& a) { return !a.empty(); },
         [](HeadlessRunner& r, const std::string& a) { return r.snapshot(a); }},
        {"--tree", "", nullptr,
         [](HeadlessRunner& r, const std::string&) { return r.printTree(); }},
        {"--open-url", "URL", [](const std::string& a) { return !a.empty(); }, nullptr,
         [](ui::ApplicationDelegate& d, const std::string& a) {
             d.openURLWithOptions(a, nlohmann::ordered_json::object());
         }},
        {"--push", "JSON", [](const std::string& a) { return parsePayload(a).has_value(); },
         nullptr,
         [](ui::ApplicationDelegate& d, const std::string& a) {
             d.didReceiveRemoteNotification(*parsePayload(a), [](int) {});
         }},
    };
    return table;
}

} // namespace desktop
