#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ui {
class ApplicationDelegate;
}

namespace desktop {

class HeadlessRunner;

// One kind of step of a headless run: its option, the name of its argument (empty when it takes
// none), what it does in a line of the usage, the check of the argument and what it does. A step
// that hands something to the application delegate, as the platform would, has `handOver` instead
// of `run`; the window takes it too, after launch. A new step is one more row of the table.
struct HeadlessStep {
    std::string_view option;
    std::string_view argument;
    std::string_view help;
    bool (*valid)(const std::string& argument);
    bool (*run)(HeadlessRunner& runner, const std::string& argument);
    void (*handOver)(ui::ApplicationDelegate& delegate, const std::string& argument) = nullptr;
};

// The steps in the order the usage line lists them.
const std::vector<HeadlessStep>& headlessSteps();

} // namespace desktop
