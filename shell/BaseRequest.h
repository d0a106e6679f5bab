#pragma once

#include "platform/net/HttpClient.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

// Plain GET and POST requests through the shared client; a transport failure shows the
// network-error tip for its code before the failure callback.
class BaseRequest {
public:
    using ReturnValueBlock = std::function<void(const nlohmann::ordered_json& answer)>;
    using FailureBlock = std::function<void(const net::HttpError& error)>;

    // The parameters in the query; the answer, of any JSON shape, goes to `success`.
    static void RequestGETWithRequestURL(const std::string& url,
                                         const nlohmann::ordered_json& parameters,
                                         ReturnValueBlock success, FailureBlock failure);
    // The parameters in a URL-encoded body.
    static void RequestPOSTWithRequestURL(const std::string& url,
                                          const nlohmann::ordered_json& parameters,
                                          ReturnValueBlock success, FailureBlock failure);

    // The members of a parameters object as form fields, in order: texts as they are, numbers
    // and booleans as text (ValueText), anything else as its JSON text.
    static net::HttpFields formFields(const nlohmann::ordered_json& parameters);
    // The network-error tip for the error's code, then the failure callback.
    static net::HttpClient::Failure tipThenFail(FailureBlock failure);
};
