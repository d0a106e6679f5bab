/*
 * Tests the desktop entry points without a display. Command lines are parsed into steps and run
 * either by a HeadlessRunner or through ApplicationMain via `runMain`, against small delegates.
 * The tests then check the printed view tree, the error stream, the pixels of snapshot PNGs and
 * the delegates' own state. After each test the fixture resets the shared run loop and
 * application, restores the screen to 375×667 at scale 2 and deletes the temp files it handed out,
 * so one test's screen size or files do not leak into the next.
 */
#include "DemoDelegate.h"
#include "FetchDelegate.h"
#include "PageDelegate.h"
#include "StackDelegate.h"
#include "desktop/ApplicationMain.h"
#include "desktop/HeadlessRunner.h"
#include "platform/render/PngWriter.h"
#include "platform/ui/controllers/Application.h"
#include "platform/ui/text/TextMeasurer.h"
#include "tests/support/AwaitWebWorker.h"
#include "tests/support/FixtureServer.h"
#include "tests/support/PictureFiles.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>

namespace {

// Compares red, green and blue only; alpha is ignored.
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
        // Restores the size and scale that MainSetsTheScreenAndScale changes through --size and
        // --scale.
        ui::Screen::main().setSize({375, 667});
        ui::Screen::main().setScale(2);
        for (const auto& file : files) {
            // Errors from remove are ignored, so a path whose file was never written is harmless.
            std::remove(file.c_str());
        }
    }

    std::string tempFile(const std::string& name) {
        // The path is recorded before anything writes to it, so TearDown deletes it even when the
        // test fails partway through.
        files.push_back(QDir::tempPath().toStdString() + "/qrv_desktop_test_" + name);
        return files.back();
    }

    std::function<std::shared_ptr<ui::ApplicationDelegate>()> factory() {
        // Captures the shared counter, so every delegate the factory makes counts taps into the
        // fixture's `taps`.
        return [taps = taps] { return std::make_shared<DemoDelegate>(taps); };
    }

    int runMain(std::vector<std::string> arguments) {
        // "qrv" stands in argv[0], the program name, ahead of the options.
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
    // Steps in order: snapshot, a tap on the button at 120,322, a tap at 300,600 that hits no
    // button, the tree, one second of waiting, and a second snapshot.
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
    // 375×667 points at the default scale 2 give 750×1334 pixels.
    ASSERT_EQ(first.size(), QSize(750, 1334));
    // Pixel 140,300 at scale 2 is point 70,150.
    EXPECT_TRUE(sameColour(first.pixelColor(140, 300), DemoDelegate::red));
    EXPECT_TRUE(sameColour(second.pixelColor(140, 300), DemoDelegate::green))
        << "the box turns green once the clock passed a second";
    // Pixel 60,610 is point 30,305.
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
    // At scale 1 a 320×480 screen is 320×480 pixels, and pixel 70,150 is point 70,150, the same
    // point the scale-2 tests read at pixel 140,300.
    ASSERT_EQ(runMain({"--headless", "--size", "320x480", "--scale", "1", "--snapshot", path}), 0);
    QImage image(QString::fromStdString(path));
    ASSERT_EQ(image.size(), QSize(320, 480));
    EXPECT_TRUE(sameColour(image.pixelColor(70, 150), DemoDelegate::red));
}

// Answers from the network thread and pictures from the decoder's come in before a step ends,
// however long they take in real time.
TEST_F(HeadlessTest, StepsLetInTheAnswersOfTheRequestsAndDecodesTheApplicationStarted) {
    testsupport::FixtureServer server;
    auto reply = testsupport::FixtureServer::Reply::json({{"text", "answered"}});
    // The 0.3-second delay makes the answer arrive after the step would otherwise be over in real
    // time; the case still expects the text in the tree.
    reply.delaySeconds = 0.3;
    server.setReply("/text", reply);
    const std::string picture = tempFile("large.png");
    // 3000 pixels wide, so "decoded 3000" shows that the real file was decoded.
    ASSERT_TRUE(render::writePng(testsupport::twoColourImage(3000, 2000), picture));
    struct Case {
        std::vector<std::string> steps;
        bool fetchAtLaunch;
        std::string shown;
    };
    // Case 1 fetches at launch and waits zero seconds. Case 2 taps the fetch button at y 300. Case
    // 3 taps the decode button at y 400. Each expects the label's text in the tree printed last.
    const std::vector<Case> cases = {
        {{"--wait", "0"}, true, "\"answered\""},
        {{"--tap", "120,322"}, false, "\"answered\""},
        {{"--tap", "120,422"}, false, "\"decoded 3000\""},
    };
    for (const Case& c : cases) {
        // Labels each case by its first and last step, for example "--tap 120,322".
        SCOPED_TRACE(c.steps.front() + " " + c.steps.back());
        std::vector<std::string> arguments = {"--headless"};
        arguments.insert(arguments.end(), c.steps.begin(), c.steps.end());
        // --tree comes last, so it prints the label after the answer or the decoded picture has
        // come in.
        arguments.push_back("--tree");
        auto line = desktop::CommandLine::parse(arguments);
        ASSERT_TRUE(line);
        std::ostringstream out;
        std::ostringstream err;
        {
            // The runner lives in its own block, so it is destroyed before the output is checked
            // and before the resets below.
            desktop::HeadlessRunner runner(out, err);
            ASSERT_EQ(runner.run(*line,
                                 [&] {
                                     return std::make_shared<FetchDelegate>(
                                         server.url("/text"), picture, c.fetchAtLaunch);
                                 }),
                      0)
                << err.str();
        }
        EXPECT_NE(out.str().find("Label (20,100,300,40) " + c.shown), std::string::npos)
            << out.str();
        EXPECT_TRUE(err.str().empty()) << err.str();
        // The fixture's TearDown runs only once, after the whole loop, so each case resets the
        // shared run loop and application itself.
        foundation::RunLoop::main().reset();
        ui::Application::shared().resetForTesting();
    }
}

// A page's pictures are decoded once they are first drawn: the snapshot after a step shows them,
// as the window does a frame later.
TEST_F(HeadlessTest, ASnapshotShowsThePicturesOfAWebPage) {
    testsupport::FixtureServer server;
    testsupport::FixtureServer::Reply page;
    page.contentType = "text/html; charset=utf-8";
    // A zero margin and a block image place the 200×100 picture at the page's top-left. At scale
    // 2, pixels 100,100 and 300,100 are points 50,50 and 150,50, one in each half of the picture.
    page.body = R"(<body style="margin:0"><img src="/two.png" style="display:block"></body>)";
    server.setReply("/page", page);
    testsupport::FixtureServer::Reply picture;
    picture.contentType = "image/png";
    picture.body = testsupport::encode(testsupport::twoColourImage(200, 100), "PNG").toStdString();
    server.setReply("/two.png", picture);
    const std::string path = tempFile("page.png");
    auto line = desktop::CommandLine::parse({"--headless", "--wait", "0", "--snapshot", path});
    ASSERT_TRUE(line);
    std::ostringstream out;
    std::ostringstream err;
    {
        desktop::HeadlessRunner runner(out, err);
        ASSERT_EQ(
            runner.run(*line, [&] { return std::make_shared<PageDelegate>(server.url("/page")); }),
            0)
            << err.str();
    }
    // Checked before the snapshot is read, as the test waits on the web worker after the run has
    // ended.
    EXPECT_TRUE(testsupport::awaitWebWorker());
    EXPECT_TRUE(err.str().empty()) << err.str();
    QImage image(QString::fromStdString(path));
    EXPECT_TRUE(sameColour(image.pixelColor(100, 100), foundation::Color::rgb(255, 0, 0)));
    EXPECT_TRUE(sameColour(image.pixelColor(300, 100), foundation::Color::rgb(0, 0, 255)));
}

TEST_F(HeadlessTest, ADragScrollsAListAndFromTheLeftEdgeGoesBack) {
    std::shared_ptr<StackDelegate> app;
    auto line = desktop::CommandLine::parse(
        {"--headless", "--drag", "2,300,300,300", "--drag", "200,500,200,200,0.5"});
    ASSERT_TRUE(line);
    std::ostringstream out;
    std::ostringstream err;
    desktop::HeadlessRunner runner(out, err);
    ASSERT_EQ(runner.run(*line,
                         [&app] {
                             // Kept in `app` so its navigation stack and list can be inspected
                             // after the run.
                             app = std::make_shared<StackDelegate>(true);
                             return app;
                         }),
              0)
        << err.str();
    EXPECT_EQ(app->nav()->viewControllers().size(), 1u) << "the swipe popped the second screen";
    // Expects at least 250 rather than exactly 300.
    EXPECT_GE(app->list()->contentOffset().y, 250) << "the finger moved the list 300 points";
}

TEST_F(HeadlessTest, HelpPrintsTheUsage) {
    // The usage goes to stdout, so stdout is captured around the call.
    testing::internal::CaptureStdout();
    const int code = runMain({"--help"});
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    // rfind with position 0 matches only at the start, so this checks that the output begins with
    // "usage: qrv".
    EXPECT_EQ(out.rfind("usage: qrv", 0), 0u) << out;
    for (const char* part : {"--drag X1,Y1,X2,Y2[,SECONDS]", "at most 10 seconds", "Escape"}) {
        EXPECT_NE(out.find(part), std::string::npos) << part;
    }
    EXPECT_EQ(*taps, 0) << "nothing launched";
}

// Sets an environment variable (or removes it, for nullopt) for the guard's lifetime.
class EnvGuard {
public:
    // Saves the variable's old value, if it has one, before changing it, so the destructor can put
    // it back or remove it.
    EnvGuard(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    ~EnvGuard() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Keeps only the pointer, so the name must outlive the guard; the tests pass string literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(HeadlessTest, MainExitCodes) {
    // Exit code 2 is expected for an unknown option and for an option missing its value, and 1 for
    // a snapshot that cannot be written.
    EXPECT_EQ(runMain({"--bogus"}), 2);
    EXPECT_EQ(runMain({"--headless", "--wait"}), 2);
    EXPECT_EQ(runMain({"--headless", "--snapshot", "/nonexistent-folder/x.png"}), 1);
    {
        // All three are cleared, so no display can be found.
        EnvGuard platform("QT_QPA_PLATFORM", std::nullopt);
        EnvGuard display("DISPLAY", std::nullopt);
        EnvGuard wayland("WAYLAND_DISPLAY", std::nullopt);
        EXPECT_EQ(runMain({}), 2) << "no display and no --headless";
    }
    EXPECT_EQ(*taps, 0);
}

} // namespace
