/*
 * Checks that each kind of answer to a POST ends in exactly one callback, run on the loop thread.
 * Each case sets the fixture server's reply and sends through a new client with a 0.5-second
 * time-out, and await runs the loop. The test then expects either the parsed JSON, with the same
 * type as the expected answer, or an error whose code matches and whose description contains the
 * case's text. Cases cover media types, status codes, bad JSON, the size limit, transport failures
 * and repeated Content-Length values.
 */
#include "tests/net/ClientHarness.h"

#include <gmock/gmock.h>

namespace {

using Reply = testsupport::FixtureServer::Reply;
using json = nlohmann::ordered_json;

// The accepted types of the application's shared client.
const net::HttpClient::ContentTypes kSharedTypes = {"application/json", "text/json",
                                                    "text/javascript", "text/html", "text/plain"};

// Builds a reply with any status, media type, body and extra headers, including malformed ones.
Reply raw(int status, std::string type, std::string body,
          std::vector<std::pair<std::string, std::string>> headers = {}) {
    Reply reply;
    reply.status = status;
    reply.contentType = std::move(type);
    reply.body = std::move(body);
    reply.headers = std::move(headers);
    return reply;
}

// {"a":1} with only the Content-Length given, the connection closed after it.
Reply announcedAs(std::string length) {
    // The body is 7 bytes, so "3, 7" disagrees with it while "7, 7" agrees.
    Reply reply = raw(200, "application/json", R"({"a":1})", {{"Content-Length", length}});
    reply.withoutLength = true;
    return reply;
}

// With the defaults, a case gives only a name, a reply and either an answer or an error code; an
// empty saying matches any description.
struct AnswerCase {
    const char* name;
    Reply reply;
    bool defaultTypes = false;                 // the client keeps its default JSON types
    std::optional<json> answer = std::nullopt; // success with this answer
    long errorCode = 0;                        // else failure with this code
    std::string url = {};                      // else the fixture server
    std::string saying = {};                   // what the error's description says
};

// "0000" must stay a string and n a number, and the non-ASCII text must come back unchanged.
const json kEnvelope = json::parse(R"({"code":"0000","n":0,"data":"数据","list":[1,"2"]})");
// With {"text":"..."} around it, the longest answer the client takes.
const std::string kHugeText(net::HttpClient::kDefaultMaxAnswerBytes - 11, 'x');

class HttpClientAnswerTest : public nettest::ClientHarness {};

TEST_F(HttpClientAnswerTest, EachKindOfAnswerEndsInOneCallbackOnTheLoop) {
    // Delayed well past the client's 0.5-second time-out, so the request fails with -1001.
    Reply late = Reply::json(kEnvelope);
    late.delaySeconds = 30;
    // A 10000-byte body whose connection is cut before the end, which fails with -1005.
    Reply cut = Reply::json(json{{"text", std::string(10000, 'y')}});
    cut.cutOff = true;
    const std::vector<AnswerCase> cases = {
        {"object, texts and numbers kept apart", Reply::json(kEnvelope), false, kEnvelope},
        {"array", raw(200, "application/json", R"([1,"2",null])"), false,
         json::parse(R"([1,"2",null])")},
        {"bare text", raw(200, "text/plain", R"("ok")"), false, json("ok")},
        {"html with a charset", raw(200, "text/html; charset=utf-8", "{}"), false, json::object()},
        {"media type in capitals", raw(200, "Application/JSON; Charset=UTF-8", "[]"), false,
         json::array()},
        {"html to a default client", raw(200, "text/html", "{}"), true, std::nullopt, -1016},
        {"text/plain to a default client", raw(200, "text/plain", "{}"), true, std::nullopt, -1016},
        {"javascript to a default client", raw(200, "text/javascript", "{}"), true, json::object()},
        {"xml", raw(200, "application/xml", "{}"), false, std::nullopt, -1016},
        {"status 500 with JSON", raw(500, "application/json", "{}"), false, std::nullopt, -1011},
        {"status 404", raw(404, "text/html", "missing"), false, std::nullopt, -1011},
        {"status 500 and a bad type", raw(500, "image/png", "x"), false, std::nullopt, -1011},
        {"invalid JSON", raw(200, "application/json", "{code:0000}"), false, std::nullopt, 3840},
        {"truncated JSON", raw(200, "application/json", R"({"code":"00)"), false, std::nullopt,
         3840},
        {"empty body", raw(200, "application/json", ""), false, std::nullopt, 3840},
        {"huge body", Reply::json(json{{"text", kHugeText}}), false, json{{"text", kHugeText}}},
        {"closed mid-answer", cut, false, std::nullopt, -1005},
        {"later than the time-out", late, false, std::nullopt, -1001},
        {"nothing listening", Reply{}, false, std::nullopt, -1004,
         testsupport::FixtureServer::refusingUrl("/x")},
        {"not an address", Reply{}, false, std::nullopt, -1000, "no scheme here"},
        // The server adds the body's own length (7) after the one given.
        {"the same length twice",
         raw(200, "application/json", R"({"a":1})", {{"Content-Length", "7"}}), false,
         json{{"a", 1}}},
        {"two different lengths",
         raw(200, "application/json", R"({"a":1})", {{"Content-Length", "3"}}),
         false,
         std::nullopt,
         -1011,
         {},
         "two different Content-Length"},
        {"two different lengths in one header",
         announcedAs("3, 7"),
         false,
         std::nullopt,
         -1011,
         {},
         "two different Content-Length"},
        {"the same length listed twice", announcedAs("7, 7"), false, json{{"a", 1}}},
        {"the same length listed twice, then once",
         raw(200, "application/json", R"({"a":1})", {{"Content-Length", "7 ,7"}}), false,
         json{{"a", 1}}},
        // Twice the longest line libcurl takes (the server needs seconds to send 10 MB).
        {"a 200 KB header line",
         raw(200, "application/json", "{}", {{"X-Long", std::string(200'000, 'x')}}),
         false,
         std::nullopt,
         -1011,
         {},
         "headers are too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.setReply(c.reply);
        // The 0.5-second time-out makes the 30-second reply time out quickly.
        net::HttpClient client(0.5);
        // Default-type cases keep the client's own list, which rejects text/html and text/plain
        // (-1016) but takes text/javascript.
        if (!c.defaultTypes) {
            client.setAcceptedContentTypes(kSharedTypes);
        }
        auto outcome = std::make_shared<nettest::Outcome>();
        client.post(c.url.empty() ? server.url("/api") : c.url, {{"k", "v"}},
                    recordSuccess(outcome), recordFailure(outcome));
        // After the callback the loop runs until idle, so a second callback would be counted
        // before the check.
        await(*outcome);
        EXPECT_EQ(outcome->calls, 1);
        EXPECT_TRUE(outcome->onLoopThread);
        if (c.answer) {
            ASSERT_TRUE(outcome->answer);
            EXPECT_EQ(*outcome->answer, *c.answer);
            // Top-level types must match, so an array cannot pass for an equal-looking object.
            EXPECT_EQ(outcome->answer->type(), c.answer->type());
        } else {
            ASSERT_TRUE(outcome->error);
            EXPECT_EQ(outcome->error->code, c.errorCode) << outcome->error->description;
            EXPECT_THAT(outcome->error->description, testing::HasSubstr(c.saying));
        }
    }
}

} // namespace
