#pragma once

#include <fstream>
#include <string>

namespace bench {

// The memory of this process as /proc/self/status gives it.
struct ProcessMemory {
    // A field in MB: "VmRSS" resident, "VmHWM" its peak, "RssAnon" not mapped from files.
    static double megabytes(const std::string& field) {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with(field + ":")) {
                return std::stod(line.substr(field.size() + 1)) / 1024;
            }
        }
        return 0;
    }
    // The peak starts again from what is resident now.
    static void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }
};

} // namespace bench
