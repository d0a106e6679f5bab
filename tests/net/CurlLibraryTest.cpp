/*
 * Runs a death test whose child points the client at a libcurl file that does not exist and sends
 * a get, a post, an upload and a data request. The child exits with 0 only if none succeeded and
 * each failed with HttpError::Unknown, in the order sent. The child's output must also carry a
 * warning that names the missing path.
 */
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "tests/net/ClientHarness.h"

#include <gtest/gtest.h>

namespace {

// Sends every kind of request in a process where libcurl cannot be loaded; true when each
// request failed once with a transport error.
bool everyRequestFailsWithoutLibcurl() {
    nettest::withoutLibcurl();
    auto& loop = foundation::RunLoop::main();
    std::vector<long> codes;
    bool answered = false;
    {
        // The client lives only in this block, so it is destroyed before the codes are checked.
        net::HttpClient client;
        auto fail = [&codes](const net::HttpError& error) { codes.push_back(error.code); };
        auto succeed = [&answered](const auto&) { answered = true; };
        const std::string url = "http://127.0.0.1:9/a";
        client.get(url, {{"a", "1"}}, succeed, fail);
        client.post(url, {{"a", "1"}}, succeed, fail);
        client.upload(url, {}, {{"file0", "a.jpg", "image/jpeg", {1, 2}}}, succeed, fail);
        client.getData(url, succeed, fail);
        loop.runUntilIdle();
    }
    // Four failures, one per request kind, each with code Unknown.
    const std::vector<long> transport(4, net::HttpError::Unknown);
    return !answered && codes == transport;
}

TEST(CurlLibraryDeathTest, MissingLibraryFailsEachRequestAndSaysWhy) {
    // The "threadsafe" style runs the child as a fresh run of the test binary instead of a bare
    // fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(everyRequestFailsWithoutLibcurl() ? 0 : 1), ::testing::ExitedWithCode(0),
                "HTTP requests will fail: .*nonexistent");
}

} // namespace
