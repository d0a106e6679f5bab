/*
 * Checks that a request cancelled or dropped with its client never calls back, wherever it is when
 * this happens: still at the server, or answered and posted to the loop. It also checks that its
 * callbacks are released and no OutsideWork stays in flight. The wake handler sets posted_ when
 * the client posts to the loop, which awaitPosted waits for. Further tests cover an answer dropped
 * by a loop reset, the in-flight count seen by each callback, and cancelling an unknown or
 * finished request.
 */
#include "platform/foundation/OutsideWork.h"
#include "tests/net/ClientHarness.h"

#include <atomic>

namespace {

using Reply = testsupport::FixtureServer::Reply;

class HttpClientCancelTest : public nettest::ClientHarness {
protected:
    void SetUp() override {
        ClientHarness::SetUp();
        // Each wake of the main loop marks that an answer was posted to it.
        foundation::RunLoop::main().setWakeHandler([this] { posted_ = true; });
    }
    // Runs the loop until the client has posted an answer to the loop; the turn that posted it ends
    // the run.
    void awaitPosted() {
        // Fails the test if nothing is posted within 20 seconds.
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([this] { return posted_.load(); }, 20));
    }
    // A 30-second delay keeps the request at the server for the whole case.
    void holdAnswers() {
        Reply reply;
        reply.delaySeconds = 30;
        server.setReply(reply);
    }

    std::atomic<bool> posted_ = false;
};

enum class When { ServerStillAnswering, AnswerOnItsWayToTheLoop };
enum class How { Cancel, DestroyClient };

TEST_F(HttpClientCancelTest, ACancelledRequestCallsNothingWhereverItWas) {
    for (When when : {When::ServerStillAnswering, When::AnswerOnItsWayToTheLoop}) {
        for (How how : {How::Cancel, How::DestroyClient}) {
            SCOPED_TRACE(testing::Message()
                         << "when " << static_cast<int>(when) << ", how " << static_cast<int>(how));
            // The fixture is shared across the four combinations, so the flag is cleared for each
            // one.
            posted_ = false;
            if (when == When::ServerStillAnswering) {
                holdAnswers();
            } else {
                server.setReply(Reply{});
            }
            auto client = std::make_unique<net::HttpClient>();
            auto outcome = std::make_shared<nettest::Outcome>();
            auto id = client->post(server.url("/slow"), {}, recordSuccess(outcome),
                                   recordFailure(outcome));
            if (when == When::ServerStillAnswering) {
                // The server's request list keeps earlier combinations' requests, so this waits
                // for one more than it now holds.
                awaitReceived(server.requests().size() + 1);
            } else {
                // Here the answer has been posted but its callback has not yet run.
                awaitPosted();
            }
            if (how == How::Cancel) {
                client->cancel(id);
            } else {
                client.reset();
            }
            // Any callback that still survived would run here.
            foundation::RunLoop::main().runUntilIdle();
            EXPECT_EQ(outcome->calls, 0);
            // A count of 1 means the client kept no copy of the callbacks, which hold the other
            // references.
            EXPECT_EQ(outcome.use_count(), 1) << "the callbacks are released";
            EXPECT_EQ(foundation::OutsideWork::inFlight(), 0u) << "nothing is left to wait for";
            // Only after a cancel does the client still exist; it must serve a new request while
            // the cancelled one stays silent.
            if (client) {
                server.setReply(Reply{});
                auto next = std::make_shared<nettest::Outcome>();
                client->post(server.url("/next"), {}, recordSuccess(next), recordFailure(next));
                await(*next);
                EXPECT_EQ(next->calls, 1);
                EXPECT_EQ(outcome->calls, 0);
            }
        }
    }
}

TEST_F(HttpClientCancelTest, AnAnswerDroppedByALoopResetReleasesItsCallbacks) {
    net::HttpClient client;
    auto outcome = std::make_shared<nettest::Outcome>();
    client.post(server.url("/"), {}, recordSuccess(outcome), recordFailure(outcome));
    awaitPosted();
    // The reset discards the posted answer before its callback can run.
    foundation::RunLoop::main().reset();
    EXPECT_EQ(outcome->calls, 0);
    EXPECT_EQ(outcome.use_count(), 1);
    EXPECT_EQ(foundation::OutsideWork::inFlight(), 0u);
}

// A driver waits for the answers of the requests sent: each is outside work until its callback
// has run.
TEST_F(HttpClientCancelTest, ARequestIsOutsideWorkUntilItsCallbackRan) {
    net::HttpClient client;
    std::vector<std::size_t> seen;
    // Records the in-flight count as each callback runs.
    auto count = [&seen] { seen.push_back(foundation::OutsideWork::inFlight()); };
    client.post(
        server.url("/"), {}, [&](const auto&) { count(); }, [&](const auto&) { count(); });
    client.post(
        server.refusingUrl(), {}, [&](const auto&) { count(); }, [&](const auto&) { count(); });
    EXPECT_EQ(foundation::OutsideWork::inFlight(), 2u);
    ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return seen.size() == 2; }, 20));
    // The request whose callback is running still counts, so the first callback sees 2 and the
    // second 1.
    EXPECT_EQ(seen, (std::vector<std::size_t>{2, 1}));
    EXPECT_EQ(foundation::OutsideWork::inFlight(), 0u);
}

TEST_F(HttpClientCancelTest, CancellingTwiceOrAnUnknownRequestDoesNothing) {
    net::HttpClient client;
    // An id the client never issued, before any request was sent.
    client.cancel(42);
    auto outcome = std::make_shared<nettest::Outcome>();
    auto id = client.post(server.url("/"), {}, recordSuccess(outcome), recordFailure(outcome));
    await(*outcome);
    // Cancelling after the callback ran, and cancelling again, must not call it a second time.
    client.cancel(id);
    client.cancel(id);
    EXPECT_EQ(outcome->calls, 1);
}

} // namespace
