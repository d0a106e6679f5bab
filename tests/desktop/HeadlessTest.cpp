#include "DemoDelegate.h"
#include "desktop/ApplicationMain.h"
#include "desktop/HeadlessRunner.h"
#include "platform/ui/controllers/Application.h"
#include "platform/ui/text/TextMeasurer.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>

namespace {

bool sameColour(QColor actual, foundation::Color expected) {
    return actual.red() == expected.red && actual.green() == expected.green &&
           actual.blue() == expected.blue;
}

class HeadlessTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // A QGuiApplication that outlives each run, as Qt's fonts need one.
        ui::TextMeasurer::shared();
    }
    void TearDown() override {
        foundation::RunLoop::main().reset();
        ui::Application::shared().resetForTesting();
        ui::Screen::main().setSize({375, 667});
        ui::Screen::main().setScale(2);
        for (const auto& file : files) {
            std::remove(file.c_str());
        }
    }

    std::string tempFile(const std::string& name) {
        files.push_back(QDir::tempPath().toStdString() + "/qrv_desktop_test_" + name);
        return files.back();
    }

    std::function<std::shared_ptr<ui::ApplicationDelegate>()> factory() {
        return [taps = taps] { return std::make_shared<DemoDelegate>(taps); };
    }

    int runMain(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "qrv");
        std::vector<char*> argv;
        for (auto& a : arguments) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        return desktop::ApplicationMain(static_cast<int>(arguments.size()), argv.data(), factory());
    }

    std::shared_ptr<int> taps = std::make_shared<int>(0);
    std::vector<std::string> files;
};

TEST_F(HeadlessTest, RunsTheStepsInOrder) {
    std::string before = tempFile("before.png");
    std::string after = tempFile("after.png");
    auto line = desktop::CommandLine::parse({"--headless", "--snapshot", before, "--tap", "120,322",
                                             "--tap", "300,600", "--tree", "--wait", "1",
                                             "--snapshot", after});
    ASSERT_TRUE(line);
    std::ostringstream out;
    std::ostringstream err;
    desktop::HeadlessRunner runner(out, err);
    ASSERT_EQ(runner.run(*line, factory()), 0) << err.str();

    EXPECT_EQ(*taps, 1) << "only the tap on the button fires it";
    EXPECT_NE(out.str().find("Window (0,0,375,667)\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("\n  Button (20,300,200,44) \"Tap me\"\n"), std::string::npos)
        << out.str();
    EXPECT_TRUE(err.str().empty()) << err.str();

    QImage first(QString::fromStdString(before));
    QImage second(QString::fromStdString(after));
    ASSERT_EQ(first.size(), QSize(750, 1334));
    EXPECT_TRUE(sameColour(first.pixelColor(140, 300), DemoDelegate::red));
    EXPECT_TRUE(sameColour(second.pixelColor(140, 300), DemoDelegate::green))
        << "the box turns green once the clock passed a second";
    EXPECT_TRUE(sameColour(second.pixelColor(60, 610), foundation::Color::rgb(0, 0, 255)));
}

TEST_F(HeadlessTest, ASnapshotAfterATapShowsTheEndOfWhatTheTapAnimated) {
    std::string path = tempFile("faded.png");
    auto line = desktop::CommandLine::parse({"--headless", "--tap", "120,422", "--snapshot", path});
    ASSERT_TRUE(line);
    std::ostringstream out;
    std::ostringstream err;
    desktop::HeadlessRunner runner(out, err);
    ASSERT_EQ(runner.run(*line, factory()), 0) << err.str();
    QImage image(QString::fromStdString(path));
    EXPECT_TRUE(sameColour(image.pixelColor(140, 300), foundation::Color::white()));
}

TEST_F(HeadlessTest, MainSetsTheScreenAndScale) {
    std::string path = tempFile("small.png");
    ASSERT_EQ(runMain({"--headless", "--size", "320x480", "--scale", "1", "--snapshot", path}), 0);
    QImage image(QString::fromStdString(path));
    ASSERT_EQ(image.size(), QSize(320, 480));
    EXPECT_TRUE(sameColour(image.pixelColor(70, 150), DemoDelegate::red));
}

// Sets an environment variable (or removes it, for nullopt) for the guard's lifetime.
class EnvGuard {
public:
    EnvGuard(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    ~EnvGuard() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(HeadlessTest, MainExitCodes) {
    EXPECT_EQ(runMain({"--bogus"}), 2);
    EXPECT_EQ(runMain({"--headless", "--wait"}), 2);
    EXPECT_EQ(runMain({"--headless", "--snapshot", "/nonexistent-folder/x.png"}), 1);
    {
        EnvGuard platform("QT_QPA_PLATFORM", std::nullopt);
        EnvGuard display("DISPLAY", std::nullopt);
        EnvGuard wayland("WAYLAND_DISPLAY", std::nullopt);
        EXPECT_EQ(runMain({}), 2) << "no display and no --headless";
    }
    EXPECT_EQ(*taps, 0);
}

} // namespace
