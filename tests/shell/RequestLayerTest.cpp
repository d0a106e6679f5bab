/*
 * Exercises the request layer end to end against a local fixture server: GET, POST and upload
 * requests, each with its own rule for success, and the tips shown when a request goes wrong.
 * SetUp puts in place of the shared HTTP client one with a 0.3 s time-out and a 1 s deadline that
 * keeps the shared client's accepted content types, and it shortens the upload limits too;
 * TearDown restores the shared client and the upload limits and clears any injected fault. send()
 * fires one request with three recording callbacks and await() runs the main loop until one of
 * them has run. Each test then compares the callback, its thread, the answer and the tips on the
 * top screen with a table of cases.
 */
#include "platform/foundation/JsonReader.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpFaults.h"
#include "platform/ui/views/Image.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/views/ProgressHUD.h"
#include "shell/ShowTip.h"
#include "shell/XQNetRequest.h"
#include "shell/XQNetWorking.h"
#include "shell/XQURL.h"
#include "tests/foundation/ScopedEnv.h"
#include "tests/support/AppFixture.h"
#include "tests/support/FixtureServer.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace {

using json = nlohmann::ordered_json;
using Reply = testsupport::FixtureServer::Reply;

// The three request kinds, each of which judges success by its own field: state for GET, code for
// POST and ReturnCode for upload.
enum class Envelope { Get, Post, Upload };
enum class Callback { None, Success, ErrorCode, Failure };
// The two tip looks that readTip can tell apart; None covers both no tip and a tip with neither
// look.
enum class TipStyle { None, LowerThird, Centred };

const char* nameOf(Envelope envelope) {
    switch (envelope) {
    case Envelope::Get:
        return "GET";
    case Envelope::Post:
        return "POST";
    case Envelope::Upload:
        return "upload";
    }
    // Reached only for a value outside the enum, and keeps the function from ending without a
    // return.
    return "";
}

// What one request's callbacks saw.
struct Calls {
    std::vector<Callback> order;
    std::optional<json> answer;
    std::optional<net::HttpError> error;
    // Starts true and is cleared by any callback that runs on a thread other than the one that
    // sent the request.
    bool onLoopThread = true;
    // The tip count at the moment the callback ran, later compared with the count after the loop
    // settles, to show the tip was already up when the callback came.
    std::size_t tipsWhenCalled = 0;
};

// A tip on the top-most screen: its text and which of the two looks it has.
struct Tip {
    std::string text;
    TipStyle style = TipStyle::None;
};

// Tips are the progress HUDs directly under the root view controller's view; HUDs deeper in the
// tree are not counted.
std::vector<std::shared_ptr<ui::ProgressHUD>> tipsOnTop() {
    std::vector<std::shared_ptr<ui::ProgressHUD>> tips;
    for (const auto& child : ShowTip::appRootViewController()->view()->subviews()) {
        if (auto hud = std::dynamic_pointer_cast<ui::ProgressHUD>(child)) {
            tips.push_back(hud);
        }
    }
    return tips;
}

Tip readTip(const ui::ProgressHUD& hud) {
    const bool text = hud.mode() == ui::ProgressHUDMode::Text;
    // These are exact comparisons: the lower-third look is offset by a third of a 667-high screen,
    // about 222.33, at 0.7 opacity.
    const bool lowerThird = hud.offset() == ui::Point{0, 667.0 / 3} && hud.alpha() == 0.7;
    const bool centred = hud.offset() == ui::Point{0, 0} && hud.alpha() == 1.0 &&
                         hud.label()->textColor() == ui::Color::white();
    // A HUD not in text mode, or in text mode with neither look, reads as None, so a case that
    // expects a tip fails on it.
    return {hud.label()->text(), !text        ? TipStyle::None
                                 : lowerThird ? TipStyle::LowerThird
                                 : centred    ? TipStyle::Centred
                                              : TipStyle::None};
}

class RequestLayerTest : public testsupport::AppFixture {
protected:
    // The shared client's settings on a client of the test's own with a short time-out, so
    // that it closes its connections to this test's server when the test ends.
    void SetUp() override {
        AppFixture::SetUp();
        launch();
        // The shared client is kept so that TearDown can restore it and the first test can check
        // its settings.
        shared_ = XQNetWorking::shareNetworking()->manager();
        auto client = std::make_shared<net::HttpClient>(kTimeout, shared_->acceptedContentTypes());
        client->setDeadline(kDeadline);
        XQNetWorking::shareNetworking()->setManager(client);
        // Uploads take their time-out and deadline from separate statics, so those are shortened
        // as well.
        XQNetRequest::setUploadTimeout(kTimeout);
        XQNetRequest::setUploadDeadline(kDeadline);
    }
    void TearDown() override {
        net::HttpFaults::failAt(std::nullopt);
        XQNetWorking::shareNetworking()->setManager(shared_);
        // The upload time-out goes back to 60 and the deadline to its named default.
        XQNetRequest::setUploadTimeout(60);
        XQNetRequest::setUploadDeadline(XQNetRequest::kDefaultUploadDeadline);
        AppFixture::TearDown();
    }

    // Sends one request of the envelope's kind with three recording callbacks.
    std::shared_ptr<Calls> send(Envelope envelope, const std::string& url,
                                const json& parameters = json::object(),
                                std::vector<std::shared_ptr<ui::Image>> images = {}) {
        auto calls = std::make_shared<Calls>();
        // Captures the sending thread, which runs the loop, so that each callback can check it
        // runs on that thread.
        auto record = [calls, loop = std::this_thread::get_id()](Callback callback) {
            calls->order.push_back(callback);
            calls->onLoopThread &= std::this_thread::get_id() == loop;
            // Sampled inside the callback, so a tip shown before the callback can be told from one
            // shown after it.
            calls->tipsWhenCalled = tipsOnTop().size();
        };
        auto success = [calls, record](const json& answer) {
            record(Callback::Success);
            calls->answer = answer;
        };
        auto errorCode = [calls, record](const json& answer) {
            record(Callback::ErrorCode);
            calls->answer = answer;
        };
        auto failure = [calls, record](const net::HttpError& error) {
            record(Callback::Failure);
            calls->error = error;
        };
        switch (envelope) {
        case Envelope::Get:
            XQNetRequest::NetRequestGETWithRequestURL(url, parameters, success, errorCode, failure);
            break;
        case Envelope::Post:
            XQNetRequest::NetRequestPOSTWithRequestURL(url, parameters, success, errorCode,
                                                       failure);
            break;
        case Envelope::Upload:
            // An upload with no images gets one 8 × 6 red image, so that the request always has a
            // file part.
            if (images.empty()) {
                images = {ui::Image::withColor(ui::Color::rgb(200, 30, 30), {8, 6})};
            }
            XQNetRequest::NetUploadImageWithRequestURL(url, parameters, images, success, errorCode,
                                                       failure);
            break;
        }
        return calls;
    }

    // Runs the loop until a callback ran, then until nothing is left.
    void await(const Calls& calls) {
        // Waits up to 20 seconds for the first callback; settle(0) then runs whatever is still
        // queued, so a second callback would show up in the order.
        ASSERT_TRUE(foundation::RunLoop::main().runUntil([&] { return !calls.order.empty(); }, 20));
        settle(0);
    }

    // 0.3 s is well short of the 30 s silence of the late reply, and the 1 s deadline is well
    // short of the roughly 5 s the dripping reply takes.
    static constexpr double kTimeout = 0.3;
    static constexpr double kDeadline = 1;
    testsupport::FixtureServer server;
    std::shared_ptr<net::HttpClient> shared_;
};

// Status 200 and a JSON type unless given; the other Reply fields keep their defaults, so there is
// no delay, cut or paced sending.
Reply answer(const std::string& body, std::string type = "application/json", int status = 200) {
    Reply reply;
    reply.status = status;
    reply.contentType = std::move(type);
    reply.body = body;
    return reply;
}

struct Case {
    std::string name;
    Envelope envelope;
    Reply reply;
    Callback callback;
    TipStyle style = TipStyle::None;
    std::string tip = {};
    bool refused = false;                    // nothing listens at the address
    std::optional<net::HttpStep> fault = {}; // this step of the request fails
};

std::vector<Case> envelopeCases() {
    using E = Envelope;
    using C = Callback;
    using S = TipStyle;
    // GET succeeds only on state equal to the string ok, so OK or the number 1 go to the
    // error-code callback; POST succeeds only on code equal to the string 0000, not the number 0;
    // upload succeeds on ReturnCode equal to the number 1, 1.0 included, but not on the text 1 or
    // true. On error a string or number message, data or ReturnMsg becomes the tip, a number as it
    // prints (12, 2.5), centred for POST and in the lower third otherwise, while an object, array,
    // null, absent field or non-object answer shows no tip.
    return {
        {"state ok", E::Get, answer(R"({"state":"ok","data":[1]})"), C::Success},
        {"state other", E::Get, answer(R"({"state":"fail","message":"手机号未注册"})"),
         C::ErrorCode, S::LowerThird, "手机号未注册"},
        {"state in capitals", E::Get, answer(R"({"state":"OK","message":"请重试"})"), C::ErrorCode,
         S::LowerThird, "请重试"},
        {"state a number, message a number", E::Get, answer(R"({"state":1,"message":12})"),
         C::ErrorCode, S::LowerThird, "12"},
        {"message an object", E::Get, answer(R"({"state":"fail","message":{"a":1}})"),
         C::ErrorCode},
        {"no message", E::Get, answer(R"({"state":null})"), C::ErrorCode},
        {"GET array", E::Get, answer(R"(["ok"])"), C::ErrorCode},
        {"GET bare text", E::Get, answer(R"("ok")", "text/plain"), C::ErrorCode},

        {"code 0000", E::Post, answer(R"({"code":"0000","data":{"uid":"7"}})"), C::Success},
        {"code other", E::Post, answer(R"({"code":"1001","data":"密码错误"})"), C::ErrorCode,
         S::Centred, "密码错误"},
        {"code the number 0", E::Post, answer(R"({"code":0,"data":"零"})"), C::ErrorCode,
         S::Centred, "零"},
        {"code missing", E::Post, answer(R"({"data":"没有状态"})"), C::ErrorCode, S::Centred,
         "没有状态"},
        {"code and data null", E::Post, answer(R"({"code":null,"data":null})"), C::ErrorCode},
        {"data a decimal", E::Post, answer(R"({"code":"9","data":2.5})"), C::ErrorCode, S::Centred,
         "2.5"},
        {"POST number", E::Post, answer("42"), C::ErrorCode},
        {"code 0000 unquoted is not JSON", E::Post, answer(R"({"code":0000})"), C::Failure,
         S::LowerThird, "网络错误：3840"},

        {"ReturnCode 1", E::Upload, answer(R"({"ReturnCode":1})"), C::Success},
        {"ReturnCode 1.0", E::Upload, answer(R"({"ReturnCode":1.0})"), C::Success},
        {"ReturnCode 0", E::Upload, answer(R"({"ReturnCode":0,"ReturnMsg":"上传失败"})"),
         C::ErrorCode, S::LowerThird, "上传失败"},
        {"ReturnCode the text 1", E::Upload, answer(R"({"ReturnCode":"1","ReturnMsg":"文本"})"),
         C::ErrorCode, S::LowerThird, "文本"},
        {"ReturnCode true", E::Upload, answer(R"({"ReturnCode":true,"ReturnMsg":"布尔"})"),
         C::ErrorCode, S::LowerThird, "布尔"},
        {"ReturnMsg an array", E::Upload, answer(R"({"ReturnCode":2,"ReturnMsg":["x"]})"),
         C::ErrorCode},
        {"upload null", E::Upload, answer("null"), C::ErrorCode},
    };
}

// The same transport failures for every envelope, and each failing step of a request.
std::vector<Case> transportCases() {
    // One body that passes all three envelopes' success rules, so every transport case can share
    // it.
    const json ok = {{"state", "ok"}, {"code", "0000"}, {"ReturnCode", 1}};
    Reply late = answer(ok.dump());
    // Silent for 30 s, far past the 0.3 s time-out.
    late.delaySeconds = 30;
    // A byte every 0.1 s, within the time-out, for about 5 s: past the deadline.
    Reply dripping = answer(ok.dump());
    dripping.pieceBytes = 1;
    dripping.pieceDelaySeconds = 0.1;
    // Just under the shared client's limit, and over it.
    json huge = ok;
    // Leaving 100 bytes of room keeps the whole document, with its other fields, under the limit,
    // while a pad of the full length alone already reaches it.
    huge["pad"] = std::string(net::HttpClient::kDefaultMaxAnswerBytes - 100, 'x');
    json tooLong = ok;
    tooLong["pad"] = std::string(net::HttpClient::kDefaultMaxAnswerBytes, 'x');
    Reply cut = answer(json{{"text", std::string(10000, 'x')}}.dump());
    // The server stops partway through a 10 000-character body, so the client sees the connection
    // close in the middle of the answer.
    cut.cutOff = true;
    // A successful envelope whose whole document is `depth` levels deep.
    auto nested = [&ok](std::size_t depth) {
        std::string text = ok.dump();
        // Drops the closing brace and appends a data field of depth − 1 nested arrays, so together
        // with the outer object the document is depth levels deep; depth 3 appends ,"data":[[]]}.
        text.pop_back();
        return answer(text + R"(,"data":)" + std::string(depth - 1, '[') +
                      std::string(depth - 1, ']') + "}");
    };
    // Depths at and just under JsonReader's limit must parse, while one past it and 100000 deep
    // must fail as invalid JSON.
    const std::size_t limit = foundation::JsonReader::kMaxDepth;
    std::vector<Case> cases;
    // Every transport case is repeated for each envelope with the envelope's name in front, so a
    // failing case names its envelope.
    for (Envelope e : {Envelope::Get, Envelope::Post, Envelope::Upload}) {
        const std::string n = std::string(nameOf(e)) + " ";
        const auto lowerThird = TipStyle::LowerThird;
        // HTML is an accepted answer type for GET and POST, but an upload given HTML fails with
        // the same tip as XML.
        cases.insert(
            cases.end(),
            {
                {n + "status 500", e, answer(ok.dump(), "application/json", 500), Callback::Failure,
                 lowerThird, "内部服务器错误"},
                {n + "xml", e, answer(ok.dump(), "application/xml"), Callback::Failure, lowerThird,
                 "网络错误：-1016"},
                {n + "invalid JSON", e, answer("{state:ok}"), Callback::Failure, lowerThird,
                 "网络错误：3840"},
                {n + "truncated JSON", e, answer(R"({"state":"o)"), Callback::Failure, lowerThird,
                 "网络错误：3840"},
                {n + "closed mid-answer", e, cut, Callback::Failure, lowerThird, "网络错误：-1005"},
                {n + "huge", e, answer(huge.dump()), Callback::Success},
                {n + "nested just under the limit", e, nested(limit - 1), Callback::Success},
                {n + "nested at the limit", e, nested(limit), Callback::Success},
                {n + "nested past the limit", e, nested(limit + 1), Callback::Failure, lowerThird,
                 "网络错误：3840"},
                {n + "nested 100000 deep", e, nested(100000), Callback::Failure, lowerThird,
                 "网络错误：3840"},
                {n + "over the size limit", e, answer(tooLong.dump()), Callback::Failure,
                 lowerThird, "返回的数据过大"},
                {n + "time-out", e, late, Callback::Failure, lowerThird, "网络连接超时"},
                {n + "dripping past the deadline", e, dripping, Callback::Failure, lowerThird,
                 "网络连接超时"},
                {n + "refused", e, Reply{}, Callback::Failure, lowerThird, "连接服务器失败", true},
                e == Envelope::Upload
                    ? Case{n + "html", e, answer(ok.dump(), "text/html"), Callback::Failure,
                           lowerThird, "网络错误：-1016"}
                    : Case{n + "html", e, answer(ok.dump(), "text/html"), Callback::Success},
            });
        // Each step of a request can be made to fail through HttpFaults; a GET has no body, so
        // failing its body step changes nothing and the request succeeds, which the empty tip
        // marks.
        const std::vector<std::pair<net::HttpStep, std::string>> faults = {
            {net::HttpStep::CreateHandle, "网络错误：-1"},
            {net::HttpStep::BuildUrl, "网络错误：-1000"},
            {net::HttpStep::BuildHeaders, "网络错误：-1"},
            {net::HttpStep::BuildBody, e == Envelope::Get ? "" : "网络错误：-1"},
            {net::HttpStep::Perform, "网络错误：-1"},
            {net::HttpStep::Parse, "网络错误：3840"},
        };
        for (const auto& [step, tip] : faults) {
            // The case name uses the step's number, so it follows the enum's order.
            Case fault{n + "failing step " + std::to_string(static_cast<int>(step)),
                       e,
                       answer(ok.dump()),
                       tip.empty() ? Callback::Success : Callback::Failure,
                       tip.empty() ? TipStyle::None : lowerThird,
                       tip};
            // The fault is set after construction because the braced list above stops before the
            // refused field.
            fault.fault = step;
            cases.push_back(fault);
        }
    }
    return cases;
}

TEST_F(RequestLayerTest, TheSharedClientIsMadeOnceWithItsTimeOutAndAnswerTypes) {
    EXPECT_EQ(XQNetWorking::shareNetworking(), XQNetWorking::shareNetworking());
    // The shared client keeps its 30 s time-out; only the replacement used by the tests is short.
    EXPECT_EQ(shared_->timeout(), 30);
    EXPECT_EQ(shared_->acceptedContentTypes(),
              (net::HttpClient::ContentTypes{"application/json", "text/json", "text/javascript",
                                             "text/html", "text/plain"}));
    // Reads back the value that SetUp wrote, so the setter and the getter share one static.
    EXPECT_EQ(XQNetRequest::uploadTimeout(), kTimeout);
}

TEST_F(RequestLayerTest, EveryEnvelopeAgainstEveryKindOfAnswer) {
    auto cases = envelopeCases();
    auto transport = transportCases();
    cases.insert(cases.end(), transport.begin(), transport.end());
    // The cases run in order against one server; each replaces the reply and clears its fault as
    // soon as its callback has run, so the next case starts clean.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.setReply(c.reply);
        // The fault is set before sending, so the failing step is hit by this request.
        net::HttpFaults::failAt(c.fault);
        auto calls = send(c.envelope, c.refused ? testsupport::FixtureServer::refusingUrl("/api")
                                                : server.url("/api"));
        await(*calls);
        net::HttpFaults::failAt(std::nullopt);

        ASSERT_EQ(calls->order.size(), 1u);
        EXPECT_EQ(calls->order[0], c.callback);
        EXPECT_TRUE(calls->onLoopThread);
        if (c.callback == Callback::Failure) {
            ASSERT_TRUE(calls->error);
        } else if (!c.reply.cutOff && c.reply.delaySeconds == 0) {
            ASSERT_TRUE(calls->answer);
            EXPECT_EQ(*calls->answer, json::parse(c.reply.body));
        }
        auto tips = tipsOnTop();
        EXPECT_EQ(calls->tipsWhenCalled, tips.size()) << "the tip shows before the callback";
        if (c.style == TipStyle::None) {
            EXPECT_TRUE(tips.empty());
        } else {
            ASSERT_EQ(tips.size(), 1u);
            Tip tip = readTip(*tips[0]);
            EXPECT_EQ(tip.text, c.tip);
            EXPECT_EQ(tip.style, c.style);
        }
        settle(3); // the tip hides and leaves
        EXPECT_TRUE(tipsOnTop().empty());
    }
}

// Empty callbacks are accepted for each envelope: the test only waits for the three requests and
// their tips, one per request for an error answer and none for success, so a tip still shows when
// no callback is set.
TEST_F(RequestLayerTest, EmptyCallbacksAreSkipped) {
    const json ok = {{"state", "ok"}, {"code", "0000"}, {"ReturnCode", 1}};
    const std::vector<std::pair<Reply, std::size_t>> replies = {
        {answer(ok.dump()), 0},
        {answer(R"({"message":"m","data":"d","ReturnMsg":"r"})"), 1},
        {answer("{}", "application/json", 500), 1}};
    auto image = ui::Image::withColor(ui::Color::black(), {2, 2});
    for (const auto& [reply, tipCount] : replies) {
        server.setReply(reply);
        const std::size_t before = server.requests().size();
        XQNetRequest::NetRequestGETWithRequestURL(server.url("/g"), {}, {}, {}, {});
        XQNetRequest::NetRequestPOSTWithRequestURL(server.url("/p"), {}, {}, {}, {});
        XQNetRequest::NetUploadImageWithRequestURL(server.url("/u"), {}, {image}, {}, {}, {});
        ASSERT_TRUE(foundation::RunLoop::main().runUntil(
            [&] {
                // 3 × tipCount because each of the three requests adds one tip when its answer is
                // an error.
                return tipsOnTop().size() == 3 * tipCount && server.requests().size() == before + 3;
            },
            20));
        settle(3);
    }
}

TEST_F(RequestLayerTest, ParametersTravelAsFormFieldsWithNumbersAsText) {
    // Numbers arrive as their text, 3.0 as 3 and true as 1, the array as compact JSON, and the
    // non-ASCII name and the reserved characters arrive as they were sent.
    const json parameters = {{"phone", "13800000000"}, {"page", 2},      {"price", 1.5},
                             {"whole", 3.0},           {"flag", true},   {"code", "0000"},
                             {"list", {1, "a"}},       {"名字", "值 &="}};
    const testsupport::FixtureServer::Fields expected = {
        {"phone", "13800000000"}, {"page", "2"},    {"price", "1.5"},
        {"whole", "3"},           {"flag", "1"},    {"code", "0000"},
        {"list", R"([1,"a"])"},   {"名字", "值 &="}};
    server.setReply(answer(R"({"state":"ok","code":"0000","ReturnCode":1})"));
    for (Envelope e : {Envelope::Get, Envelope::Post, Envelope::Upload}) {
        SCOPED_TRACE(nameOf(e));
        await(*send(e, server.url("/dOzirev/Inq"), parameters));
        auto request = server.requests().back();
        EXPECT_EQ(request.path, "/dOzirev/Inq");
        switch (e) {
        case Envelope::Get:
            EXPECT_EQ(request.method, "GET");
            EXPECT_EQ(request.queryFields, expected);
            break;
        case Envelope::Post:
            EXPECT_EQ(request.method, "POST");
            EXPECT_EQ(request.formFields, expected);
            break;
        case Envelope::Upload: {
            EXPECT_EQ(request.method, "POST");
            testsupport::FixtureServer::Fields texts;
            for (const auto& part : request.parts) {
                // Text fields are the parts with no file name; the image parts are left out.
                if (part.fileName.empty()) {
                    texts.emplace_back(part.name, part.content);
                }
            }
            EXPECT_EQ(texts, expected);
            break;
        }
        }
    }
}

// A picture with detail, so that the JPEG quality shows in its size.
std::shared_ptr<ui::Image> pattern(int width, int height) {
    auto pixels = std::make_shared<ui::Image::Pixels>();
    pixels->width = width;
    pixels->height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Mixes x, y and their product so that neighbouring pixels differ and the JPEG quality
            // shows in the encoded size.
            const auto v = static_cast<std::uint32_t>((x * 37 + y * 91 + x * y) % 256);
            // Opaque, with red v, green 255 − v and blue 7v mod 256; at (1, 1), v = (37 + 91 + 1)
            // mod 256 = 129, green 126, blue 903 mod 256 = 135.
            pixels->argb.push_back(0xff000000u | v << 16 | (255 - v) << 8 | (v * 7) % 256);
        }
    }
    return std::make_shared<ui::Image>(std::move(pixels), 1);
}

// The local time as the upload's file names give it, from the C library.
std::string localStamp(std::chrono::system_clock::time_point time) {
    // to_time_t drops the milliseconds, which are added back below from the count since the epoch.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count() %
        1000;
    char withMillis[40];
    // Padded to three digits, so the stamp is always 17 characters: 14 for the date and time and 3
    // for the milliseconds.
    std::snprintf(withMillis, sizeof withMillis, "%s%03lld", text, static_cast<long long>(millis));
    return withMillis;
}

TEST_F(RequestLayerTest, UploadSendsEachImageAsTheSmallestJpegNamedByTheLocalTime) {
    server.setReply(answer(R"({"ReturnCode":1})"));
    const std::vector<std::shared_ptr<ui::Image>> images = {pattern(40, 30), pattern(16, 16),
                                                            pattern(3, 50)};
    // The two clock reads bracket the send; each file name's stamp must fall between them, and
    // string comparison works because both are fixed-width digits.
    const auto before =
        std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    auto calls = send(Envelope::Upload, server.url("/upload"), {{"uid", "7"}}, images);
    const auto after = std::chrono::system_clock::now();
    await(*calls);
    ASSERT_EQ(calls->order, std::vector{Callback::Success});

    const auto parts = server.requests().back().parts;
    // Four parts: the uid field first, then one file part per image, named file0, file1 and file2.
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[0].name, "uid");
    for (std::size_t i = 0; i < images.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& part = parts[1 + i];
        EXPECT_EQ(part.name, "file" + std::to_string(i));
        EXPECT_EQ(part.contentType, "image/jpeg");
        // 21 characters: the 17-digit stamp followed by .jpg.
        ASSERT_EQ(part.fileName.size(), 21u);
        EXPECT_TRUE(part.fileName.ends_with(".jpg"));
        const std::string stamp = part.fileName.substr(0, 17);
        EXPECT_EQ(stamp.find_first_not_of("0123456789"), std::string::npos);
        EXPECT_LE(localStamp(before), stamp);
        EXPECT_GE(localStamp(after), stamp);

        const std::vector<std::uint8_t> bytes(part.content.begin(), part.content.end());
        // The bytes must equal the image's JPEG at quality 0 and be smaller than at quality 1, so
        // the upload uses the lowest quality.
        EXPECT_EQ(bytes, images[i]->jpegData(0.0));
        EXPECT_LT(bytes.size(), images[i]->jpegData(1.0).size());
        auto decoded = ui::Image::fromData(bytes);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->pixels().width, images[i]->pixels().width);
        EXPECT_EQ(decoded->pixels().height, images[i]->pixels().height);
    }
}

TEST_F(RequestLayerTest, AnImageThatCannotBeEncodedFailsTheUploadBeforeSending) {
    // A null image among good ones, and an image with no pixels, each fail the whole upload with
    // one tip.
    const std::vector<std::vector<std::shared_ptr<ui::Image>>> cases = {
        {pattern(4, 4), nullptr},
        {std::make_shared<ui::Image>(nullptr, 1)},
    };
    for (const auto& images : cases) {
        auto calls = send(Envelope::Upload, server.url("/upload"), {}, images);
        await(*calls);
        EXPECT_EQ(calls->order, std::vector{Callback::Failure});
        EXPECT_TRUE(calls->onLoopThread);
        auto tips = tipsOnTop();
        ASSERT_EQ(tips.size(), 1u);
        EXPECT_EQ(readTip(*tips[0]).text, "网络错误：-1");
        settle(3);
    }
    // Checked after both cases: neither request reached the server.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(RequestLayerTest, EndpointAddressesJoinTheBaseAndTheNameUnchanged) {
    foundation::testing::ScopedEnv env;
    // With the base variable unset, the default base is used and the name is appended untouched,
    // the space and question mark included.
    env.unset("QRV_API_BASE_URL");
    EXPECT_EQ(XQURL::getUrlWithController("LoginInq"), "http://localhost:8080/dOzirev/LoginInq");
    EXPECT_EQ(XQURL::getUrlWithController("名 字?"), "http://localhost:8080/dOzirev/名 字?");
    // A trailing slash on the base is not doubled, and a base with a path keeps its path.
    const std::vector<std::pair<std::string, std::string>> bases = {
        {"http://api.example.com/dOzirev", "http://api.example.com/dOzirev/LoginInq"},
        {"http://api.example.com", "http://api.example.com/LoginInq"},
        {"http://api.example.com/", "http://api.example.com/LoginInq"},
    };
    for (const auto& [base, address] : bases) {
        env.set("QRV_API_BASE_URL", base);
        EXPECT_EQ(XQURL::getUrlWithController("LoginInq"), address) << base;
    }

    // The address built from base and name reaches the server with the base's path followed by the
    // controller name.
    env.set("QRV_API_BASE_URL", server.url("/dOzirev"));
    server.setReply(answer(R"({"code":"0000","data":{"uid":"7"}})"));
    auto calls = std::make_shared<Calls>();
    XQNetRequest::NetRequestPOSTWithRequestURL(
        XQURL::getUrlWithController("LoginInq"), {{"phone", "13800000000"}, {"password", "pw"}},
        [calls](const json& answer) {
            calls->order.push_back(Callback::Success);
            calls->answer = answer;
        },
        [calls](const json&) { calls->order.push_back(Callback::ErrorCode); },
        [calls](const net::HttpError&) { calls->order.push_back(Callback::Failure); });
    await(*calls);
    EXPECT_EQ(calls->order, std::vector{Callback::Success});
    auto request = server.requests().back();
    EXPECT_EQ(request.path, "/dOzirev/LoginInq");
    EXPECT_EQ(request.formFields,
              (testsupport::FixtureServer::Fields{{"phone", "13800000000"}, {"password", "pw"}}));
}

} // namespace
