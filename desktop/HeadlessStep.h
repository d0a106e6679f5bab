#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace desktop {

class HeadlessRunner;

// One kind of step of a headless run: its option, the name of its argument (empty when it takes
// none), the check of the argument and what it does. A new step is one more row of the table.
struct HeadlessStep {
    std::string_view option;
    std::string_view argument;
    bool (*valid)(const std::string& argument);
    bool (*run)(HeadlessRunner& runner, const std::string& argument);
};

// The steps in the order the usage line lists them.
const std::vector<HeadlessStep>& headlessSteps();

} // namespace desktop
