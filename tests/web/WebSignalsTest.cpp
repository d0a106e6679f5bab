/*
 * Checks that the estimated-progress signal sends the progress at once on subscribing, then each
 * later value, sends nothing after its subscription is disposed, and completes at once for a null
 * web view.
 */
#include "platform/web/WebSignals.h"

#include "platform/foundation/RunLoop.h"
#include "tests/support/Recorder.h"

#include <gtest/gtest.h>

namespace {

using reactive::Recorder;

TEST(WebSignalsTest, SendsTheProgressNowThenEachRiseUntilDisposed) {
    foundation::RunLoop::main().reset();
    foundation::RunLoop::main().useManualClock();
    auto webView = web::WebView::create();
    Recorder<double> recorder;
    auto subscription = recorder.subscribe(reactive::estimatedProgressSignal(webView));
    // Not a web address: the load starts and fails on the loop, the progress ends at 1.
    webView->loadRequest("file:///etc/passwd");
    foundation::RunLoop::main().runUntilIdle();
    // The 0 comes on subscribing, before the load; the 0.1 and the 1 come as the loop runs it.
    EXPECT_EQ(recorder.values, (std::vector<double>{0, 0.1, 1}));

    subscription.dispose();
    webView->loadRequest("about:blank");
    EXPECT_EQ(recorder.values.size(), 3u);

    webView.reset();
    Recorder<double> late;
    late.subscribe(reactive::estimatedProgressSignal(webView));
    EXPECT_EQ(late.completions, 1);
    foundation::RunLoop::main().reset();
}

} // namespace
