#pragma once

#include <string>

namespace net {

// Why a request failed: a URL-loading error code and a description for logs.
struct HttpError {
    static constexpr long Unknown = -1;
    static constexpr long Cancelled = -999;
    static constexpr long BadURL = -1000;
    // No data moved for the request's time-out.
    static constexpr long TimedOut = -1001;
    // A redirect to a scheme other than http and https.
    static constexpr long UnsupportedURL = -1002;
    static constexpr long CannotFindHost = -1003;
    static constexpr long CannotConnectToHost = -1004;
    static constexpr long NetworkConnectionLost = -1005;
    // More redirects than a request follows (HttpTransfer::kMaxRedirects).
    static constexpr long HTTPTooManyRedirects = -1007;
    static constexpr long NotConnectedToInternet = -1009;
    static constexpr long BadServerResponse = -1011;
    static constexpr long CannotDecodeContentData = -1016;
    // A redirect that would send the request's body to another origin.
    static constexpr long RedirectWithBodyRefused = -1021;
    // A redirect from https to http.
    static constexpr long SecureConnectionRequired = -1022;
    // An answer longer than the client takes.
    static constexpr long DataLengthExceedsMaximum = -1103;
    static constexpr long SecureConnectionFailed = -1200;
    // The body of an accepted answer is not JSON (the platform's JSON reading error).
    static constexpr long InvalidJSON = 3840;

    long code = Unknown;
    std::string description;

    // The URL-loading code for a libcurl result and the system error behind it (errno or 0).
    static long codeForCurl(int curlCode, long osErrno);
};

} // namespace net
