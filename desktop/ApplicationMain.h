#pragma once

#include "platform/ui/controllers/ApplicationDelegate.h"

#include <functional>
#include <memory>

namespace desktop {

// Runs the application made by `makeDelegate`: in a window showing the phone screen, or with
// --headless through the steps on the command line; --help prints the usage. Returns the process
// exit code: 2 for bad arguments or no display, 1 when a headless step failed.
int ApplicationMain(int argc, char** argv,
                    std::function<std::shared_ptr<ui::ApplicationDelegate>()> makeDelegate);

} // namespace desktop
