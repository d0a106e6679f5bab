#include "desktop/ApplicationMain.h"
#include "platform/foundation/RunLoop.h"
#include "platform/images/PictureDecoder.h"
#include "platform/ui/controllers/ApplicationDelegate.h"
#include "platform/ui/views/Image.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"
#include "platform/web/WebView.h"
#include "tests/foundation/TempFolder.h"
#include "tests/support/FixtureServer.h"
#include "tests/support/PictureFiles.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// An application that leaves work under way on other threads when it ends: a page whose document
// litehtml is still building, left by its view, or thumbnails of a folder of photos being decoded.
class BusyAtTheEnd : public ui::ApplicationDelegate {
public:
    enum class Work { Page, Thumbnails };

    BusyAtTheEnd(Work work, std::string source) : work_(work), source_(std::move(source)) {}

    bool didFinishLaunchingWithOptions(const nlohmann::ordered_json&) override {
        window_ = std::make_shared<ui::Window>(ui::Screen::main().bounds());
        window_->makeKeyAndVisible();
        if (work_ == Work::Thumbnails) {
            for (const auto& entry : std::filesystem::directory_iterator(source_)) {
                decoder_.decode(
                    [path = entry.path().string()] {
                        return ui::Image::thumbnailFromFile(path, 174, 2);
                    },
                    [](auto) {});
            }
            return true;
        }
        auto page = web::WebView::create();
        page->setFrame(ui::Screen::main().bounds());
        window_->addSubview(page);
        page->loadRequest(source_);
        // The sheet is in once the document is being built.
        auto& loop = foundation::RunLoop::main();
        EXPECT_TRUE(loop.runUntil([&] { return page->estimatedProgress() >= 0.9; }, 30));
        page->removeFromSuperview();
        return true;
    }

private:
    Work work_;
    std::string source_;
    std::shared_ptr<ui::Window> window_;
    images::PictureDecoder decoder_;
};

int runMain(BusyAtTheEnd::Work work, const std::string& source) {
    std::vector<std::string> arguments = {"qrv", "--headless"};
    std::vector<char*> argv;
    for (auto& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    return desktop::ApplicationMain(static_cast<int>(arguments.size()), argv.data(),
                                    [&] { return std::make_shared<BusyAtTheEnd>(work, source); });
}

// The program ends as main ends it, in a process of its own, with Qt's application made and
// destroyed by ApplicationMain as in the real program: whatever is under way, it ends at once
// with its code, neither crashing in the exit handlers nor waiting for the work.
TEST(ProgramEndTest, EndsCleanlyWhileAPageIsBuiltOnTheWebWorker) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            int code = 1;
            {
                testsupport::FixtureServer server;
                server.setReply("/s.css", {.contentType = "text/css", .body = "p{margin:2px}"});
                // 500,000 paragraphs in 4 MB: litehtml builds their document for seconds.
                std::string paragraphs = "<link rel=stylesheet href=/s.css>";
                for (int i = 0; i < 1000; ++i) {
                    paragraphs += "<p>x</p>";
                }
                server.setReply("/page",
                                {.contentType = "text/html", .body = paragraphs, .repeat = 500});
                code = runMain(BusyAtTheEnd::Work::Page, server.url("/page"));
            }
            std::exit(code);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(ProgramEndTest, EndsCleanlyWhileThePickerDecodesThumbnails) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            int code = 1;
            {
                foundation::testing::TempFolder folder;
                const QByteArray photo =
                    testsupport::encode(testsupport::twoColourImage(3000, 2000), "JPG");
                for (int i = 0; i < 30; ++i) {
                    testsupport::writeFile(folder.path() / (std::to_string(i) + ".jpg"), photo);
                }
                code = runMain(BusyAtTheEnd::Work::Thumbnails, folder.path().string());
            }
            std::exit(code);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
