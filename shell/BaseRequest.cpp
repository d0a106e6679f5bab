/*
 * The request functions send their calls through the shared networking client's manager. The JSON
 * parameters become ordered form fields, and the success callback passes straight through. The
 * failure callback is wrapped so the network-error tip shows before it runs.
 */
#include "shell/BaseRequest.h"

#include "shell/ShowTip.h"
#include "shell/ValueText.h"
#include "shell/XQNetWorking.h"

void BaseRequest::RequestGETWithRequestURL(const std::string& url,
                                           const nlohmann::ordered_json& parameters,
                                           ReturnValueBlock success, FailureBlock failure) {
    XQNetWorking::shareNetworking()->manager()->get(url, formFields(parameters), std::move(success),
                                                    tipThenFail(std::move(failure)));
}

void BaseRequest::RequestPOSTWithRequestURL(const std::string& url,
                                            const nlohmann::ordered_json& parameters,
                                            ReturnValueBlock success, FailureBlock failure) {
    XQNetWorking::shareNetworking()->manager()->post(
        url, formFields(parameters), std::move(success), tipThenFail(std::move(failure)));
}

net::HttpFields BaseRequest::formFields(const nlohmann::ordered_json& parameters) {
    net::HttpFields fields;
    // A parameters value that is not an object, such as an array, a scalar or null, yields no
    // fields, so the request goes out without any.
    if (!parameters.is_object()) {
        return fields;
    }
    for (const auto& [name, value] : parameters.items()) {
        auto text = ValueText::of(value);
        // Example: {"page":2,"ids":[1,2]} gives page as ValueText's text for 2 and ids as the
        // compact JSON text [1,2]. Invalid UTF-8 in a dump is replaced instead of throwing.
        fields.emplace_back(
            name,
            text ? *text
                 : value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    }
    return fields;
}

net::HttpClient::Failure BaseRequest::tipThenFail(FailureBlock failure) {
    return [failure = std::move(failure)](const net::HttpError& error) {
        ShowTip::alertErrorMessageWithCode(error.code);
        // The tip has already been shown by this point, even when no failure callback was given.
        if (failure) {
            failure(error);
        }
    };
}
