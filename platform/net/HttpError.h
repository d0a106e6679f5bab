#pragma once

#include <string>

namespace net {

// Why a request failed: a URL-loading error code and a description for logs.
struct HttpError {
    static constexpr long Unknown = -1;
    static constexpr long BadURL = -1000;
    static constexpr long TimedOut = -1001;
    static constexpr long CannotFindHost = -1003;
    static constexpr long CannotConnectToHost = -1004;
    static constexpr long NetworkConnectionLost = -1005;
    static constexpr long NotConnectedToInternet = -1009;
    static constexpr long BadServerResponse = -1011;
    static constexpr long CannotDecodeContentData = -1016;
    static constexpr long SecureConnectionFailed = -1200;
    // The body of an accepted answer is not JSON (the platform's JSON reading error).
    static constexpr long InvalidJSON = 3840;

    long code = Unknown;
    std::string description;

    // The URL-loading code for a libcurl result and the system error behind it (errno or 0).
    static long codeForCurl(int curlCode, long osErrno);
};

} // namespace net
