#pragma once

#include "app/AppDelegate.h"

#include <filesystem>
#include <memory>
#include <string>

// A folder of this process's own under the temporary folder, made: qrv-<name>-<pid>.
std::filesystem::path scratchFolder(const std::string& name);

// The application launched in this process on a fresh user-defaults folder, secrets in memory and
// the run loop on its manual clock.
std::shared_ptr<AppDelegate> launchedApp(const std::filesystem::path& folder);
