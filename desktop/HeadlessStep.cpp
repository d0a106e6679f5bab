/*
 * Defines the table of headless step kinds that the command line is checked against and the runner
 * executes. Each row pairs a check of its argument with one action. The action is either a run
 * function calling the matching HeadlessRunner method, or a handOver function passing the argument
 * to the application delegate with run left null. The --tree row has no check because it takes no
 * argument.
 */
#include "desktop/HeadlessStep.h"

#include "desktop/CommandLine.h"
#include "desktop/HeadlessRunner.h"
#include "platform/ui/controllers/ApplicationDelegate.h"

namespace desktop {

const std::vector<HeadlessStep>& headlessSteps() {
    // Built on the first call only; later calls return the same rows.
    static const std::vector<HeadlessStep> table = {
        {"--tap", "X,Y", "a finger down and up at a point",
         [](const std::string& a) { return parsePoint(a).has_value(); },
         [](HeadlessRunner& r, const std::string& a) { return r.tap(*parsePoint(a)); }},
        {"--drag", "X1,Y1,X2,Y2[,SECONDS]",
         "a finger down at X1,Y1, moved to X2,Y2 over SECONDS (0 to 10, default 0.3), up",
         [](const std::string& a) { return parseDrag(a).has_value(); },
         [](HeadlessRunner& r, const std::string& a) { return r.drag(*parseDrag(a)); }},
        {"--type", "TEXT", "types the text into the text input that is first responder",
         [](const std::string& a) { return !a.empty(); },
         [](HeadlessRunner& r, const std::string& a) { return r.type(a); }},
        {"--wait", "SECONDS", "advances the run loop's clock",
         [](const std::string& a) {
             auto seconds = parseNumber(a);
             // Zero is accepted and only settles; negative or unparsable seconds are refused.
             return seconds && *seconds >= 0;
         },
         [](HeadlessRunner& r, const std::string& a) { return r.wait(*parseNumber(a)); }},
        {"--snapshot", "FILE", "renders the screen to a PNG",
         [](const std::string& a) { return !a.empty(); },
         [](HeadlessRunner& r, const std::string& a) { return r.snapshot(a); }},
        {"--tree", "", "prints the view tree, one view a line", nullptr,
         [](HeadlessRunner& r, const std::string&) { return r.printTree(); }},
        {"--open-url", "URL",
         "hands the application a returning URL, as the system does (window too)",
         [](const std::string& a) { return !a.empty(); }, nullptr,
         [](ui::ApplicationDelegate& d, const std::string& a) {
             // The URL goes to the delegate as given, with an empty options object.
             d.openURLWithOptions(a, nlohmann::ordered_json::object());
         }},
        {"--push", "JSON", "hands the application a remote notification payload (window too)",
         [](const std::string& a) { return parsePayload(a).has_value(); }, nullptr,
         [](ui::ApplicationDelegate& d, const std::string& a) {
             // The payload is parsed again here, and the completion handler's result is dropped.
             d.didReceiveRemoteNotification(*parsePayload(a), [](int) {});
         }},
    };
    return table;
}

} // namespace desktop
