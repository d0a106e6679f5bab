// Starts qrv in a real window on Xvfb, grabs the screen and checks that the tab bar is drawn; and
// starts it with a display that no server answers.
#include "Xvfb.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <poll.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

bool near(QRgb pixel, int r, int g, int b, int tolerance = 6) {
    return std::abs(qRed(pixel) - r) <= tolerance && std::abs(qGreen(pixel) - g) <= tolerance &&
           std::abs(qBlue(pixel) - b) <= tolerance;
}

// The bottom 49 of the 667 points of the phone shown at `phone` on the screen: the tab bar's
// grey 248 across the width, and accent-coloured pixels of the selected Home tab in its first
// fifth.
bool tabBarDrawn(const QImage& screen, QRect phone) {
    if (!screen.rect().contains(phone)) {
        return false;
    }
    const int top = phone.bottom() - phone.height() * 49 / 667;
    int grey = 0;
    int samples = 0;
    for (int x = phone.left(); x < phone.right(); x += 5, ++samples) {
        grey += near(screen.pixel(x, phone.bottom() - 3), 248, 248, 248);
    }
    int accent = 0;
    for (int y = top; y <= phone.bottom(); ++y) {
        for (int x = phone.left(); x < phone.left() + phone.width() / 5; ++x) {
            accent += near(screen.pixel(x, y), 0, 200, 232, 40);
        }
    }
    return grey > samples * 4 / 5 && accent > 20;
}

// An Xvfb server and the display it reports, ":" when it reported none.
struct Xvfb {
    Xvfb() {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) {
            return;
        }
        server.emplace(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(pipeFds[1]),
                                                "-screen", "0", "800x900x24", "-nolisten", "tcp"},
                       std::vector<std::string>{});
        close(pipeFds[1]);
        display = ":" + readDisplay(pipeFds[0]);
        close(pipeFds[0]);
    }

    std::optional<Child> server;
    std::string display = ":";
};

// What the process wrote to the descriptor until it closed it, or until 20 seconds have passed.
std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    pollfd readable{fd, POLLIN, 0};
    while (std::chrono::steady_clock::now() < deadline && poll(&readable, 1, 200) >= 0) {
        if (readable.revents == 0) {
            continue;
        }
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

// A display left in the environment after its server went (an ssh session's or a container's):
// qrv says so instead of aborting in Qt, and renders headless all the same.
TEST(WindowSmokeTest, AStaleDisplayIsReportedNotAborted) {
    // A number no server holds, far above those the other tests' Xvfb servers take (they pick
    // the lowest free one), so no server can start there while the cases run.
    int number = 500 + getpid() % 400;
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)) ||
           std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock")) {
        ++number;
    }
    const std::string display = ":" + std::to_string(number);
    std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("qrv-stale-" + std::to_string(getpid()));
    std::filesystem::create_directories(home);
    const std::string snapshot = (home / "launch.png").string();
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> env;
        int exitCode;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{}, {"DISPLAY=" + display, "QT_QPA_PLATFORM"}, 2, "DISPLAY=" + display},
        {{}, {"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb"}, 2, "DISPLAY=" + display},
        {{},
         {"DISPLAY", "WAYLAND_DISPLAY=wayland-stale", "XDG_RUNTIME_DIR=" + home.string(),
          "QT_QPA_PLATFORM"},
         2,
         "WAYLAND_DISPLAY=wayland-stale"},
        {{"--headless", "--snapshot", snapshot},
         {"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb"},
         0,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env.front() + " " + c.env.back() + (c.arguments.empty() ? "" : " headless"));
        std::vector<std::string> argv = {QRV_BINARY};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        std::vector<std::string> env = c.env;
        env.push_back("QRV_HOME=" + home.string());
        int errFds[2];
        ASSERT_EQ(pipe(errFds), 0);
        Child app(argv, env, -1, errFds[1]);
        close(errFds[1]);
        const std::string err = readAll(errFds[0]);
        close(errFds[0]);
        auto status = app.ended(std::chrono::seconds(20));
        ASSERT_TRUE(status) << "qrv did not end";
        ASSERT_TRUE(WIFEXITED(*status)) << "qrv was killed by signal " << WTERMSIG(*status) << "\n"
                                        << err;
        EXPECT_EQ(WEXITSTATUS(*status), c.exitCode) << err;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_EQ(err.find("Reinstalling"), std::string::npos) << err;
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(snapshot));
    std::filesystem::remove_all(home);
}

// The window at the screen's top left. At QT_SCALE_FACTOR=2 the phone's 667 points are 1334
// pixels, more than the 900-pixel screen: the window opens scaled to fit it, the tab bar on
// screen.
TEST(WindowSmokeTest, TheTabBarIsDrawnInARealWindow) {
    if (!onPath("Xvfb")) {
        GTEST_SKIP() << "Xvfb is not installed: the real-window test is skipped";
    }
    Xvfb xvfb;
    const std::string display = xvfb.display;
    ASSERT_NE(display, ":") << "Xvfb did not report a display";

    setenv("DISPLAY", display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    int argc = 1;
    char name[] = "test_smoke";
    char* argv[] = {name, nullptr};
    QGuiApplication qt(argc, argv);

    struct Case {
        std::string scaleFactor;
        QRect phone; // in the screen's pixels
    };
    const Case cases[] = {
        {"1", {0, 0, 375, 667}},
        {"2", {0, 0, 900 * 375 / 667, 900}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("QT_SCALE_FACTOR=" + c.scaleFactor);
        std::filesystem::path home =
            std::filesystem::temp_directory_path() / ("qrv-smoke-" + std::to_string(getpid()));
        std::filesystem::create_directories(home);
        Child app({QRV_BINARY}, {"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb",
                                 "QT_SCALE_FACTOR=" + c.scaleFactor, "QRV_HOME=" + home.string()});
        QImage shot;
        bool drawn = false;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!drawn && std::chrono::steady_clock::now() < deadline && app.running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            shot = qt.primaryScreen()->grabWindow(0).toImage();
            drawn = tabBarDrawn(shot, c.phone);
        }
        std::filesystem::remove_all(home);
        if (!drawn && !shot.isNull()) {
            shot.save((std::filesystem::temp_directory_path() /
                       ("qrv-smoke-failed-" + c.scaleFactor + ".png"))
                          .c_str());
        }
        EXPECT_TRUE(drawn) << "no tab bar in the screenshot (saved to the temporary folder)";
    }
}

} // namespace
