#include "desktop/HeadlessStep.h"

#include "desktop/CommandLine.h"
#include "desktop/HeadlessRunner.h"
#include "platform/ui/ApplicationDelegate.h"

namespace desktop {

const std::vector<HeadlessStep>& headlessSteps() {
    static const std::vector<HeadlessStep> table = {
        {"--tap", "X,Y", [](const std::string& a) { return parsePoint(a).has_value(); },
         [](HeadlessRunner& r, const std::string& a) { return r.tap(*parsePoint(a)); }},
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
