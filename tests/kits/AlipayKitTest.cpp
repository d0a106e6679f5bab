/*
 * Tests how the shared AlipayKit turns the result query parameter of a returning URL into a
 * dictionary. That parameter holds percent-encoded JSON, and the dictionary has resultStatus, memo
 * and result in that order, or is the unknown-status dictionary when any step fails. The kit and
 * the call log are process-wide, so each test starts with resetForTesting and clears the log, and
 * each test ends with another reset. Other tests check three things: only the URL host reaches the
 * log, an empty callback is skipped, and answerOnThreadForTesting makes the callback run on a
 * different thread.
 */
#include "platform/kits/AlipayKit.h"

#include "platform/kits/KitCallLog.h"

#include <cctype>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace {

using kits::AlipayKit;
using json = nlohmann::ordered_json;

// Every byte but letters and digits as %XX.
std::string percentEncoded(const std::string& text) {
    // Upper-case hex digits. c >> 4 picks the high nibble and c & 15 the low one, so a space
    // (0x20) becomes %20 and '{' (0x7B) becomes %7B.
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        // The loop variable is unsigned char, so bytes above 127 (each byte of the UTF-8 memo)
        // reach std::isalnum as valid non-negative values. Each such byte is encoded on its own,
        // as three characters.
        if (std::isalnum(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

class AlipayKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit().resetForTesting();
        kits::KitCallLog::shared().clear();
    }
    void TearDown() override { kit().resetForTesting(); }
    AlipayKit& kit() { return AlipayKit::shared(); }
};

// Every failed parse must yield this: the kit's unknown status, then an empty memo and an empty
// result. The keys are in this order because the test compares dumps.
json unknownResult() {
    return {{"resultStatus", AlipayKit::kResultUnknown}, {"memo", ""}, {"result", ""}};
}

TEST_F(AlipayKitTest, BuildsTheResultDictionaryFromTheQuery) {
    struct Case {
        std::string name;
        std::string url;
        json result;
    };
    // Two adjacent raw literals form one string. Its keys are in alphabetical order, so the first
    // case shows the kit reorders them to resultStatus, memo, result.
    const std::string paid = R"({"memo":"支付成功","result":"out_trade_no=1&total=0.01",)"
                             R"("resultStatus":"9000"})";
    // A field of the wrong type, even memo, turns the whole answer into the unknown result. Extra
    // keys are dropped, and a missing memo or result becomes an empty string.
    const std::vector<Case> cases = {
        {"paid, keys put in order",
         "qrv://safepay/?result=" + percentEncoded(paid),
         {{"resultStatus", "9000"}, {"memo", "支付成功"}, {"result", "out_trade_no=1&total=0.01"}}},
        {"cancelled, memo and result missing",
         "qrv://safepay/?result=" + percentEncoded(R"({"resultStatus":"6001"})"),
         {{"resultStatus", "6001"}, {"memo", ""}, {"result", ""}}},
        {"other keys dropped",
         "qrv://safepay/?result=" + percentEncoded(R"({"resultStatus":"4000","extra":1})"),
         {{"resultStatus", "4000"}, {"memo", ""}, {"result", ""}}},
        {"no query", "qrv://safepay/", unknownResult()},
        {"no result parameter", "qrv://safepay/?resultStatus=9000", unknownResult()},
        {"result not JSON", "qrv://safepay/?result=9000%20ok", unknownResult()},
        {"result not an object", "qrv://safepay/?result=" + percentEncoded("[1,2]"),
         unknownResult()},
        {"no resultStatus", "qrv://safepay/?result=" + percentEncoded(R"({"memo":"m"})"),
         unknownResult()},
        {"resultStatus not a string",
         "qrv://safepay/?result=" + percentEncoded(R"({"resultStatus":9000})"), unknownResult()},
        {"memo not a string",
         "qrv://safepay/?result=" + percentEncoded(R"({"resultStatus":"9000","memo":{}})"),
         unknownResult()},
        {"not a URL", "safepay?result=x", unknownResult()},
        {"empty", "", unknownResult()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<json> results;
        // Malformed text such as "" or "safepay?result=x" is parsed too, and the kit must still
        // answer.
        kit().processOrderWithPaymentResult(kits::ReturningURL::parse(c.url),
                                            [&](const json& r) { results.push_back(r); });
        // Exactly one callback per call, failures included.
        ASSERT_EQ(results.size(), 1u);
        // Comparing dump() strings checks key order as well as values.
        EXPECT_EQ(results[0].dump(), c.result.dump()) << "same keys in the same order";
    }
}

TEST_F(AlipayKitTest, RecordsTheHostOnlyAndNeverCallsAnEmptyCallback) {
    // An empty std::function must not be invoked. The result value must stay out of the log, which
    // gets only host=safepay.
    kit().processOrderWithPaymentResult(
        kits::ReturningURL::parse("qrvpay://safepay/?result=SECRET"), {});
    // Text that does not parse as a URL still gets a log line, with an empty host.
    kit().processOrderWithPaymentResult(kits::ReturningURL::parse("not a url"), {});
    EXPECT_EQ(kits::KitCallLog::shared().calls(),
              (std::vector<std::string>{"alipay.processOrderWithPaymentResult host=safepay",
                                        "alipay.processOrderWithPaymentResult host="}));
    // The same empty callback, now on the threaded path.
    kit().answerOnThreadForTesting(true);
    kit().processOrderWithPaymentResult(kits::ReturningURL::parse("qrvpay://safepay/"), {});
    kit().resetForTesting(); // nothing to wait for, nothing to crash
}

TEST_F(AlipayKitTest, AnswersOnAThreadOfItsOwnWhenAskedTo) {
    kit().answerOnThreadForTesting(true);
    std::optional<std::thread::id> answeredOn;
    json result;
    kit().processOrderWithPaymentResult(kits::ReturningURL::parse("qrv://safepay/"),
                                        [&](const json& r) {
                                            answeredOn = std::this_thread::get_id();
                                            result = r;
                                        });
    kit().resetForTesting(); // waits for the answer
    // The optional tells a callback that never ran apart from one that ran on some thread.
    ASSERT_TRUE(answeredOn);
    EXPECT_NE(*answeredOn, std::this_thread::get_id());
    // The URL has no query, so the answer is the unknown result.
    EXPECT_EQ(result, unknownResult());
}

} // namespace
