/*
 * Reads every answer from the API server through one of three envelope rules. GET and POST go
 * through BaseRequest, and image uploads go through an HTTP client made for each request. Each
 * decide method tests its success field and names the member whose value becomes the tip.
 * readEnvelope joins a rule, a tip style and the two callbacks into the single answer callback
 * handed to the transport. Transport failures skip the envelope: GET and POST pass failure to
 * BaseRequest as given, and uploads wrap it with tipThenFail. The upload time-out and deadline are
 * module-wide values read when each upload starts.
 */
#include "shell/XQNetRequest.h"

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/views/Image.h"
#include "shell/ShowTip.h"
#include "shell/ValueText.h"

#include <chrono>

namespace {

using json = nlohmann::ordered_json;

// Both values are read when an upload's client is made, so a change affects only later uploads.
double uploadTimeoutSeconds = 60;
double uploadDeadlineSeconds = XQNetRequest::kDefaultUploadDeadline;

XQNetRequest::Decision decide(const json& answer, bool success, const char* tipKey) {
    // Success wins whatever else the answer holds.
    if (success) {
        return {true, std::nullopt};
    }
    // Without the tip member the refusal shows no tip, but the error-code callback still runs.
    if (!answer.is_object() || !answer.contains(tipKey)) {
        return {false, std::nullopt};
    }
    // For example, the POST answer {"code":"1001","data":"bad"} gives {false, "bad"}, while a
    // "data" that is an object gives no tip.
    return {false, ValueText::of(answer[tipKey])};
}

// The success or error-code callback for an envelope's decision, with the refusal's tip.
std::function<void(const json&)> readEnvelope(XQNetRequest::Decision (*decision)(const json&),
                                              void (*showTip)(const std::string&),
                                              XQNetRequest::ReturnValueBlock success,
                                              XQNetRequest::ErrorCodeBlock errorCode) {
    // The callbacks are captured by value, so the returned callback stays valid after the caller's
    // arguments are gone.
    return [=](const json& answer) {
        const XQNetRequest::Decision read = decision(answer);
        if (read.success) {
            if (success) {
                success(answer);
            }
            return;
        }
        // The tip is shown before errorCode runs.
        if (read.tip) {
            showTip(*read.tip);
        }
        if (errorCode) {
            errorCode(answer);
        }
    };
}

} // namespace

XQNetRequest::Decision XQNetRequest::decideGet(const json& answer) {
    // contains is checked first because operator[] on a const object needs the key to exist. A
    // non-string state such as true or 1 never equals "ok".
    const bool ok = answer.is_object() && answer.contains("state") && answer["state"] == "ok";
    return decide(answer, ok, "message");
}

XQNetRequest::Decision XQNetRequest::decidePost(const json& answer) {
    const bool ok =
        answer.is_object() && answer.contains("code") && ValueText::of(answer["code"]) == "0000";
    return decide(answer, ok, "data");
}

XQNetRequest::Decision XQNetRequest::decideUpload(const json& answer) {
    const bool ok = answer.is_object() && answer.contains("ReturnCode") &&
                    answer["ReturnCode"].is_number() && answer["ReturnCode"] == 1;
    return decide(answer, ok, "ReturnMsg");
}

void XQNetRequest::NetRequestGETWithRequestURL(const std::string& url, const json& parameters,
                                               ReturnValueBlock success, ErrorCodeBlock errorCode,
                                               FailureBlock failure) {
    // The failure callback reaches BaseRequest unwrapped, so any failure tip is BaseRequest's
    // doing.
    BaseRequest::RequestGETWithRequestURL(url, parameters,
                                          readEnvelope(&decideGet, &ShowTip::showTipsWithMsg,
                                                       std::move(success), std::move(errorCode)),
                                          std::move(failure));
}

void XQNetRequest::NetRequestPOSTWithRequestURL(const std::string& url, const json& parameters,
                                                ReturnValueBlock success, ErrorCodeBlock errorCode,
                                                FailureBlock failure) {
    BaseRequest::RequestPOSTWithRequestURL(url, parameters,
                                           readEnvelope(&decidePost, &ShowTip::showTipsWithStr,
                                                        std::move(success), std::move(errorCode)),
                                           std::move(failure));
}

void XQNetRequest::NetUploadImageWithRequestURL(
    const std::string& url, const json& parameters,
    const std::vector<std::shared_ptr<ui::Image>>& images, ReturnValueBlock success,
    ErrorCodeBlock errorCode, FailureBlock failure) {
    // The failure is wrapped once and shared by the encoding failure and the transport failure
    // below.
    auto fail = BaseRequest::tipThenFail(std::move(failure));
    std::vector<net::HttpFilePart> files;
    for (std::size_t i = 0; i < images.size(); ++i) {
        // Part names count from zero, so the first image goes in "file0".
        net::HttpFilePart part{"file" + std::to_string(i), {}, "image/jpeg", {}};
        if (images[i]) {
            // A null image leaves data empty, so it fails the same way as an image that cannot be
            // encoded.
            part.data = images[i]->jpegData(0.0);
        }
        if (part.data.empty()) {
            net::HttpError error{net::HttpError::Unknown,
                                 "image " + std::to_string(i) + " cannot be encoded as JPEG"};
            // The failure is posted to the main loop, so it never runs inside this call. No later
            // image is tried and nothing is sent.
            foundation::dispatchAsyncMain([fail, error] { fail(error); });
            return;
        }
        // Each name is taken as its part is built, so parts made within the same millisecond share
        // a file name and differ only in their part names.
        part.fileName = foundation::DateFormatter("yyyyMMddHHmmssSSS", "en_US_POSIX")
                            .stringFromDate(std::chrono::system_clock::now()) +
                        ".jpg";
        files.push_back(std::move(part));
    }
    // The client lives as long as its request: each callback holds it until the request ends.
    auto client = std::make_shared<net::HttpClient>(uploadTimeoutSeconds);
    // The deadline caps the whole upload, while the time-out passed to the constructor limits idle
    // time only.
    client->setDeadline(uploadDeadlineSeconds);
    auto read = readEnvelope(&decideUpload, &ShowTip::showTipsWithMsg, std::move(success),
                             std::move(errorCode));
    client->upload(
        url, BaseRequest::formFields(parameters), std::move(files),
        [client, read](const json& answer) { read(answer); },
        [client, fail](const net::HttpError& error) { fail(error); });
}

double XQNetRequest::uploadTimeout() {
    return uploadTimeoutSeconds;
}

void XQNetRequest::setUploadTimeout(double seconds) {
    uploadTimeoutSeconds = seconds;
}

double XQNetRequest::uploadDeadline() {
    return uploadDeadlineSeconds;
}

void XQNetRequest::setUploadDeadline(double seconds) {
    // The value is not checked; the next upload's client receives it as given.
    uploadDeadlineSeconds = seconds;
}
