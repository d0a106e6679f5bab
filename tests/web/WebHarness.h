#pragma once

#include "platform/foundation/OutsideWork.h"
#include "platform/foundation/RunLoop.h"
#include "platform/images/ImageLoader.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/views/Window.h"
#include "platform/web/WebView.h"
#include "tests/support/AwaitWebWorker.h"
#include "tests/support/FixtureServer.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace webtest {

using Reply = testsupport::FixtureServer::Reply;

inline Reply page(std::string html, std::string contentType = "text/html; charset=utf-8") {
    Reply reply;
    reply.contentType = std::move(contentType);
    reply.body = std::move(html);
    return reply;
}

// The text `times` times over.
inline std::string repeated(const std::string& text, int times) {
    std::string out;
    out.reserve(text.size() * static_cast<std::size_t>(std::max(times, 0)));
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

// Writes down what a web view tells its delegate: "start", "finish", "fail <code>".
class Recorder : public web::WebViewNavigationDelegate {
public:
    void didStartProvisionalNavigation(web::WebView&) override { events.push_back("start"); }
    void didFinishNavigation(web::WebView& webView) override {
        events.push_back("finish");
        titles.push_back(webView.title());
    }
    void didFailNavigation(web::WebView&, const net::HttpError& error) override {
        events.push_back("fail " + std::to_string(error.code));
    }
    bool ended() const {
        return !events.empty() && (events.back() == "finish" || events.back().starts_with("fail"));
    }
    std::vector<std::string> events;
    std::vector<std::string> titles;
};

// A web view 375 points wide and 0 high in a window, the fixture server and the main loop on a
// manual clock.
class WebHarness : public ::testing::Test {
protected:
    void SetUp() override {
        foundation::RunLoop::main().reset();
        foundation::RunLoop::main().useManualClock();
        webView = web::WebView::create();
        webView->setFrame({0, 0, 375, 0});
        window->addSubview(webView);
        webView->setNavigationDelegate(recorder);
        webView->addEstimatedProgressObserver([this](double p) { progress.push_back(p); });
    }
    void TearDown() override {
        webView.reset();
        window.reset();
        EXPECT_TRUE(testsupport::awaitWebWorker());
        foundation::RunLoop::main().reset();
    }

    // Loads the address and runs the loop until the load finished or failed.
    void load(const std::string& url) {
        webView->loadRequest(url);
        awaitEnd();
    }
    void awaitEnd() {
        auto& loop = foundation::RunLoop::main();
        ASSERT_TRUE(loop.runUntil([&] { return recorder->ended(); }, 20));
        loop.runUntilIdle();
    }
    // Runs the loop until the work handed off it (requests, layouts on the web worker) is back,
    // and what its answers started (a picture that arrived lays the page out again) is back too.
    void awaitOutsideWork() {
        auto& loop = foundation::RunLoop::main();
        do {
            ASSERT_TRUE(loop.runUntil([] { return foundation::OutsideWork::inFlight() == 0; }, 20));
            loop.runUntilIdle();
        } while (foundation::OutsideWork::inFlight() != 0);
    }
    double height() const { return webView->scrollView()->contentSize().height; }

    testsupport::FixtureServer server;
    std::shared_ptr<ui::Window> window =
        std::make_shared<ui::Window>(foundation::Rect{0, 0, 375, 667});
    std::shared_ptr<web::WebView> webView;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::vector<double> progress;
};

} // namespace webtest
