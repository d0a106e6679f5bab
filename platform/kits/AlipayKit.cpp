/*
 * Turns the query of the URL Alipay returns with into a three-key result object and hands it to
 * the caller's callback. The callback runs either at once or, for tests, on a single answer
 * thread. A shared future tracks that thread's last answer, and resetForTesting waits on it.
 */
#include "platform/kits/AlipayKit.h"

#include "platform/foundation/JsonReader.h"
#include "platform/foundation/WorkPool.h"
#include "platform/kits/KitCallLog.h"
#include "platform/kits/ReturningURL.h"

namespace kits {

namespace {

nlohmann::ordered_json resultDictionary(const std::optional<ReturningURL>& url) {
    // Every failure path returns this object, so the callback always gets all three keys.
    auto unknown = nlohmann::ordered_json{
        {"resultStatus", AlipayKit::kResultUnknown}, {"memo", ""}, {"result", ""}};
    auto text = url ? url->queryValue("result") : std::nullopt;
    if (!text) {
        return unknown;
    }
    auto parsed = foundation::JsonReader::parse(*text);
    if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("resultStatus")) {
        return unknown;
    }
    nlohmann::ordered_json result;
    // The keys are written in this order into an ordered_json, which keeps it. For example,
    // {"resultStatus":"1"} gives memo and result as "", while a number in memo gives the unknown
    // result.
    for (const char* key : {"resultStatus", "memo", "result"}) {
        if (!parsed.contains(key)) {
            result[key] = "";
        } else if (parsed[key].is_string()) {
            result[key] = parsed[key];
        } else {
            return unknown;
        }
    }
    return result;
}

// The thread answers are given on, one after another.
foundation::WorkPool& answers() {
    // One thread gives answers in the order they were sent; the pool is allocated once and never
    // deleted.
    static auto* pool = new foundation::WorkPool({.threads = 1});
    return *pool;
}

} // namespace

AlipayKit& AlipayKit::shared() {
    static AlipayKit kit;
    return kit;
}

void AlipayKit::processOrderWithPaymentResult(const std::optional<ReturningURL>& parts,
                                              ResultCallback standbyCallback) {
    KitCallLog::shared().record("alipay.processOrderWithPaymentResult host=" +
                                (parts ? parts->host : ""));
    if (!standbyCallback) {
        return;
    }
    auto result = resultDictionary(parts);
    if (!answerOnThread_) {
        standbyCallback(result);
        return;
    }
    // The task shares the promise, so it lives until set_value even if a later call replaces
    // answered_.
    auto answered = std::make_shared<std::promise<void>>();
    answered_ = answered->get_future().share();
    answers().run([callback = std::move(standbyCallback), result = std::move(result),
                   answered](std::stop_token) {
        callback(result);
        answered->set_value();
    });
}

void AlipayKit::resetForTesting() {
    if (answered_.valid()) {
        answered_.wait();
    }
    answered_ = {};
    answerOnThread_ = false;
}

} // namespace kits
