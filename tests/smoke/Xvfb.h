#pragma once

// Starting programs in the tests that use a real X server (Xvfb).
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// A child process, killed when it goes out of scope. `env` holds "NAME=value" to set and "NAME"
// to unset.
class Child {
public:
    Child(std::vector<std::string> argv, const std::vector<std::string>& env, int stdoutFd = -1,
          int stderrFd = -1) {
        pid_ = fork();
        if (pid_ == 0) {
            for (const auto& e : env) {
                e.find('=') == std::string::npos ? unsetenv(e.c_str())
                                                 : putenv(const_cast<char*>(e.c_str()));
            }
            if (stdoutFd >= 0) {
                dup2(stdoutFd, STDOUT_FILENO);
            }
            if (stderrFd >= 0) {
                dup2(stderrFd, STDERR_FILENO);
            }
            std::vector<char*> args;
            for (auto& a : argv) {
                args.push_back(a.data());
            }
            args.push_back(nullptr);
            execvp(args[0], args.data());
            _exit(127);
        }
    }
    ~Child() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    bool running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }
    // The wait status once the child has ended within the time, else nothing.
    std::optional<int> ended(std::chrono::seconds within) {
        auto deadline = std::chrono::steady_clock::now() + within;
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return status;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return std::nullopt;
    }

private:
    pid_t pid_ = -1;
};

inline bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        std::string dir =
            dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (access((std::filesystem::path(dir) / program).c_str(), X_OK) == 0) {
            return true;
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return false;
}

// Reads the display number Xvfb writes to its -displayfd pipe.
inline std::string readDisplay(int fd) {
    std::string text;
    char c;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline && read(fd, &c, 1) == 1 && c != '\n') {
        text += c;
    }
    return text;
}

} // namespace
