/*
 * Checks how desktop::WindowPlatform::choose picks a Qt platform from QT_QPA_PLATFORM,
 * WAYLAND_DISPLAY and DISPLAY, giving no platform and a problem text when no display it tries
 * answers. The fixture clears those three variables, points XDG_RUNTIME_DIR at a folder made for
 * this process, and creates two Unix sockets in it: one listening, one only bound. A Wayland name
 * can therefore be made to answer or not, while the X display used is one nothing serves.
 */
#include "desktop/WindowPlatform.h"

#include "tests/foundation/ScopedEnv.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A Unix socket in a fresh runtime folder: a compositor's when listening, else one left behind
// by a compositor that has gone.
class Socket {
public:
    // Binding creates the socket file at the path. Without listen, a connect to it is refused,
    // which is how the socket of a compositor that has gone behaves.
    Socket(const std::filesystem::path& path, bool listening) {
        fd_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // At most sizeof(sun_path) - 1 characters are copied, and the address was zeroed, so
        // sun_path always ends in a zero.
        path.string().copy(address.sun_path, sizeof(address.sun_path) - 1);
        bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
        if (listening) {
            listen(fd_, SOMAXCONN);
        }
    }
    // Closing the descriptor leaves the socket file behind; TearDown's remove_all deletes it with
    // the folder.
    ~Socket() { close(fd_); }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

private:
    int fd_ = -1;
};

class WindowPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Starts every case from no display at all, so the host's own session cannot answer for a
        // case.
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
            env.unset(name);
        }
        env.set("XDG_RUNTIME_DIR", runtime.string());
    }
    void TearDown() override { std::filesystem::remove_all(runtime); }

    // The process id in the name keeps parallel test processes apart; create_directories does not
    // fail if the folder already exists.
    static std::filesystem::path freshFolder() {
        auto folder =
            std::filesystem::temp_directory_path() / ("qrv-runtime-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        return folder;
    }

    // Members are built in declaration order, so the folder exists before the two sockets are
    // bound inside it.
    const std::filesystem::path runtime = freshFolder();
    Socket live{runtime / "live-0", true};
    Socket stale{runtime / "stale-0", false};
    // No X server listens on so high a display number.
    const std::string silentX = ":" + std::to_string(5000 + getpid() % 1000);
    foundation::testing::ScopedEnv env;
};

TEST_F(WindowPlatformTest, KeepsOnlyPlatformsWhoseDisplayAnswers) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> variables;
        std::optional<std::string> platform;
        std::string problem;
    };
    // The cases show the rules: a Wayland name may be relative to the runtime folder or absolute;
    // a QT_QPA_PLATFORM list is tried in order, so "xcb;offscreen" falls through to offscreen; and
    // the chosen entry keeps its options, as "wayland:option".
    const std::vector<Case> cases = {
        {{}, std::nullopt, "no display to open a window on"},
        {{{"QT_QPA_PLATFORM", "offscreen"}}, "offscreen", ""},
        {{{"DISPLAY", silentX}},
         std::nullopt,
         "cannot open the display (DISPLAY=" + silentX + ": nothing answers)"},
        {{{"WAYLAND_DISPLAY", "stale-0"}},
         std::nullopt,
         "cannot open the display (WAYLAND_DISPLAY=stale-0: nothing answers)"},
        {{{"WAYLAND_DISPLAY", "missing-0"}, {"DISPLAY", silentX}},
         std::nullopt,
         "cannot open the display (WAYLAND_DISPLAY=missing-0, DISPLAY=" + silentX +
             ": nothing answers)"},
        {{{"WAYLAND_DISPLAY", "live-0"}}, "wayland", ""},
        {{{"WAYLAND_DISPLAY", (runtime / "live-0").string()}, {"DISPLAY", silentX}}, "wayland", ""},
        {{{"QT_QPA_PLATFORM", "xcb"}},
         std::nullopt,
         "cannot open the display (DISPLAY unset: nothing answers)"},
        {{{"QT_QPA_PLATFORM", "xcb;offscreen"}, {"DISPLAY", silentX}}, "offscreen", ""},
        {{{"QT_QPA_PLATFORM", "wayland:option;xcb"}, {"WAYLAND_DISPLAY", "live-0"}},
         "wayland:option",
         ""},
    };
    for (const Case& c : cases) {
        // A ScopedEnv for each case restores the case's variables before the next one, and the
        // fixture's env keeps the cleared baseline.
        foundation::testing::ScopedEnv variables;
        std::string trace;
        for (const auto& [name, value] : c.variables) {
            variables.set(name, value);
            trace += name + "=" + value + " ";
        }
        SCOPED_TRACE(trace);
        std::string problem;
        // choose fills problem only when it finds no platform; the cases that pick one expect it
        // to stay empty.
        EXPECT_EQ(desktop::WindowPlatform::choose(problem), c.platform);
        EXPECT_EQ(problem, c.problem);
    }
}

} // namespace
