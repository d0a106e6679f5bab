#pragma once

#include "shell/BaseRequest.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class Image;
}

// Requests to the API server, read through its answer envelopes: a success goes to the success
// callback; a refusal shows the server's text as a tip and goes to the error-code callback; a
// transport failure shows the network-error tip and goes to the failure callback. Exactly one
// callback runs, on the main loop; an empty callback is skipped.
class XQNetRequest {
public:
    using ReturnValueBlock = BaseRequest::ReturnValueBlock;
    using ErrorCodeBlock = std::function<void(const nlohmann::ordered_json& answer)>;
    using FailureBlock = BaseRequest::FailureBlock;

    // How an envelope reads: a success, or a refusal with the text to show. An answer that is
    // not an object is a refusal; the text is the refusal member when it is a text, a number or
    // a boolean (ValueText), and there is no tip otherwise.
    struct Decision {
        bool success = false;
        std::optional<std::string> tip;
    };
    // Success when "state" is the text "ok"; the tip is "message".
    static Decision decideGet(const nlohmann::ordered_json& answer);
    // Success when "code" formatted as text is "0000" (the number 0 is "0"); the tip is "data".
    static Decision decidePost(const nlohmann::ordered_json& answer);
    // Success when "ReturnCode" is the number 1; the tip is "ReturnMsg".
    static Decision decideUpload(const nlohmann::ordered_json& answer);

    // A refusal shows the lower-third tip.
    static void NetRequestGETWithRequestURL(const std::string& url,
                                            const nlohmann::ordered_json& parameters,
                                            ReturnValueBlock success, ErrorCodeBlock errorCode,
                                            FailureBlock failure);
    // A refusal shows the centred tip.
    static void NetRequestPOSTWithRequestURL(const std::string& url,
                                             const nlohmann::ordered_json& parameters,
                                             ReturnValueBlock success, ErrorCodeBlock errorCode,
                                             FailureBlock failure);
    // A multipart form through a client of its own: the parameters as text parts, then each
    // image as JPEG at quality 0 in the part "file<i>", named by the time ("yyyyMMddHHmmssSSS",
    // local zone) and ".jpg". An image that cannot be encoded fails the request. A refusal
    // shows the lower-third tip.
    static void NetUploadImageWithRequestURL(const std::string& url,
                                             const nlohmann::ordered_json& parameters,
                                             const std::vector<std::shared_ptr<ui::Image>>& images,
                                             ReturnValueBlock success, ErrorCodeBlock errorCode,
                                             FailureBlock failure);

    // The upload client's idle time-out, 60 s unless changed: an upload that keeps sending is
    // not cut off.
    static double uploadTimeout();
    static void setUploadTimeout(double seconds);
    // The longest an upload may take in all, kDefaultUploadDeadline unless changed; a request
    // through the shared client takes at most that client's deadline.
    static constexpr double kDefaultUploadDeadline = 300;
    static double uploadDeadline();
    static void setUploadDeadline(double seconds);
};
