#pragma once

#include "platform/kits/ReturningURL.h"

#include <functional>
#include <future>
#include <nlohmann/json.hpp>
#include <string>

namespace kits {

// The Alipay kit: reads the payment result Alipay returns to the application with.
class AlipayKit {
public:
    using ResultCallback = std::function<void(const nlohmann::ordered_json& resultDic)>;

    // The resultStatus of a result that cannot be read: the outcome is unknown.
    static constexpr const char* kResultUnknown = "6004";

    static AlipayKit& shared();

    // Reads the result from the URL's query parameter "result": percent-encoded JSON, an object
    // with the string resultStatus and, when present, the strings memo and result. Calls
    // `standbyCallback` (never when it is empty) with {resultStatus, memo, result} in that order,
    // a missing one as "". A missing or unreadable result gives resultStatus kResultUnknown.
    // The URL comes parsed; nothing when it was not a URL.
    void processOrderWithPaymentResult(const std::optional<ReturningURL>& url,
                                       ResultCallback standbyCallback);

    // Whether the callback runs on another thread, as Alipay's does, instead of at once on the
    // calling thread.
    void answerOnThreadForTesting(bool onThread) { answerOnThread_ = onThread; }
    // Waits for an answer running on another thread, then forgets every setting.
    void resetForTesting();

private:
    AlipayKit() = default;

    bool answerOnThread_ = false;
    // Ready once the last answer sent to another thread has been given.
    std::shared_future<void> answered_;
};

} // namespace kits
