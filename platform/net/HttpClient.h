#pragma once

#include "platform/net/ConnectionLimits.h"
#include "platform/net/HttpError.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace net {

class HttpDriver;
class TransferCache;

// An HTTP client whose answers are JSON (or bytes, for getData): requests run in the main run
// loop's turns and each one ends in exactly one callback on the main run loop.
//
// Used from the main thread. An answer succeeds when its status is 2xx, its content type is
// one of the accepted ones (parameters such as "; charset=utf-8" aside) and its body is JSON
// of any shape; anything else fails with a URL-loading code (HttpError), an empty or broken
// body with HttpError::InvalidJSON, a body longer than the limit with
// HttpError::DataLengthExceedsMaximum as soon as that is known, a request that moves no data for
// its time-out or has not ended by its deadline with HttpError::TimedOut. A data request takes any
// content type and hands over the body as it came. Redirects are followed as HttpRedirect
// allows. Connections are kept and reused between requests; past kMaxConnectionsPerHost requests
// to one host, or kMaxConnections in all, requests wait for a free one without opening a socket,
// and their time-outs start when they are sent. Destroying the client cancels what is still in
// flight.
class HttpClient {
public:
    using RequestId = std::uint64_t;
    using Success = std::function<void(const nlohmann::ordered_json& answer)>;
    using DataSuccess = std::function<void(const std::vector<std::uint8_t>& body)>;
    using PageSuccess = std::function<void(const HttpResponse& response)>;
    using Failure = std::function<void(const HttpError& error)>;
    using DataProgress = std::function<void(const std::vector<std::uint8_t>& soFar)>;
    // How often a data request's progress is told at most.
    static constexpr double kProgressInterval = 0.1;
    using ContentTypes = std::set<std::string>;

    // "application/json", "text/json" and "text/javascript".
    static ContentTypes defaultJsonContentTypes();
    // The longest a request may take unless told otherwise.
    static constexpr double kDefaultDeadlineSeconds = 60;
    // The longest answer body a client takes unless told otherwise: 4 MiB.
    static constexpr std::size_t kDefaultMaxAnswerBytes = 4 << 20;

    explicit HttpClient(double timeoutSeconds = 60,
                        ContentTypes accepted = defaultJsonContentTypes());
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The longest a request may go without sending or receiving data (an answer that keeps
    // coming is not cut off); a change applies to the requests sent after it.
    double timeout() const { return timeout_; }
    void setTimeout(double seconds);
    // The longest a request may take from its start to its answer, however data keeps moving;
    // a change applies to the requests sent after it.
    double deadline() const { return deadline_; }
    void setDeadline(double seconds);
    // The longest answer body taken, in bytes; a change applies to the requests sent after it.
    std::size_t maxAnswerBytes() const { return maxAnswerBytes_; }
    void setMaxAnswerBytes(std::size_t bytes);
    // Lower-case media types without parameters.
    const ContentTypes& acceptedContentTypes() const { return *accepted_; }
    void setAcceptedContentTypes(ContentTypes types);

    RequestId get(const std::string& url, const HttpFields& fields, Success success,
                  Failure failure);
    RequestId post(const std::string& url, const HttpFields& fields, Success success,
                   Failure failure);
    // A multipart form: the fields as text parts, then the files.
    RequestId upload(const std::string& url, const HttpFields& fields,
                     std::vector<HttpFilePart> files, Success success, Failure failure);
    // A GET whose answer is the body's bytes. While the body arrives, progress (if any) gets what
    // has come so far on the loop, at most once every kProgressInterval, and never after the
    // answer or a cancel.
    RequestId getData(const std::string& url, DataSuccess success, Failure failure,
                      DataProgress progress = {});
    // A GET for a page: any status and content type is an answer, redirects are followed to http
    // and https addresses only; progress as for getData.
    RequestId getPage(const std::string& url, PageSuccess success, Failure failure,
                      DataProgress progress = {});
    // A cancelled request calls neither of its callbacks.
    void cancel(RequestId id);
    // Requests sent whose callbacks have not run yet, cancelled ones aside.
    std::size_t pendingCount() const;

private:
    struct Pending;
    class Delivery;

    struct Callbacks;

    // Without accepted content types, a data request.
    RequestId send(const HttpRequest& request, Callbacks callbacks,
                   std::shared_ptr<const ContentTypes> accepted);
    HttpDriver& driver();

    double timeout_;
    double deadline_ = kDefaultDeadlineSeconds;
    std::size_t maxAnswerBytes_ = kDefaultMaxAnswerBytes;
    std::shared_ptr<const ContentTypes> accepted_;
    RequestId nextId_ = 1;
    std::shared_ptr<Pending> pending_;
    // Outlives the driver, whose transfers give their handles back to it.
    std::unique_ptr<TransferCache> cache_;
    std::unique_ptr<HttpDriver> driver_;
};

} // namespace net
