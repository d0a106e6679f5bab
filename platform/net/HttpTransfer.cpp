#include "platform/net/HttpTransfer.h"

#include "platform/foundation/AppIdentity.h"
#include "platform/foundation/JsonReader.h"
#include "platform/net/HttpFaults.h"

#include <algorithm>
#include <cctype>

namespace net {

namespace {

// "Name/version" of the application.
const std::string& userAgent() {
    static const std::string agent =
        foundation::AppIdentity::current().name + "/" + foundation::AppIdentity::current().version;
    return agent;
}

HttpError failure(long code, std::string description) {
    return HttpError{code, std::move(description)};
}

// "name=value&name=value" with every byte outside the unreserved set percent-escaped.
std::optional<std::string> formEncode(const CurlLibrary& curl, CURL* easy,
                                      const HttpFields& fields) {
    std::string encoded;
    for (const auto& [name, value] : fields) {
        char* escapedName = curl.easyEscape(easy, name.data(), static_cast<int>(name.size()));
        char* escapedValue = curl.easyEscape(easy, value.data(), static_cast<int>(value.size()));
        const bool ok = escapedName && escapedValue;
        if (ok) {
            if (!encoded.empty()) {
                encoded += '&';
            }
            encoded.append(escapedName).append("=").append(escapedValue);
        }
        curl.free(escapedName);
        curl.free(escapedValue);
        if (!ok) {
            return std::nullopt;
        }
    }
    return encoded;
}

// The media type of a Content-Type header, lower-case, without parameters.
std::string mediaType(const char* header) {
    std::string type = header ? header : "";
    type = type.substr(0, type.find(';'));
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    type.erase(type.begin(), std::find_if(type.begin(), type.end(), notSpace));
    type.erase(std::find_if(type.rbegin(), type.rend(), notSpace).base(), type.end());
    std::transform(type.begin(), type.end(), type.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return type;
}

} // namespace

HttpTransfer::HttpTransfer(std::uint64_t id, std::shared_ptr<const ContentTypes> accepted)
    : id_(id), accepted_(std::move(accepted)) {}

HttpTransfer::~HttpTransfer() {
    if (!curl_) {
        return;
    }
    if (easy_) {
        curl_->easyCleanup(easy_);
    }
    curl_->mimeFree(mime_);
    curl_->slistFreeAll(headers_);
    curl_->urlCleanup(url_);
}

std::variant<std::unique_ptr<HttpTransfer>, HttpError>
HttpTransfer::make(std::uint64_t id, const HttpRequest& request, double timeoutSeconds,
                   std::shared_ptr<const ContentTypes> accepted) {
    std::unique_ptr<HttpTransfer> transfer(new HttpTransfer(id, std::move(accepted)));
    if (auto error = transfer->build(request, timeoutSeconds)) {
        return *error;
    }
    return transfer;
}

std::optional<HttpError> HttpTransfer::build(const HttpRequest& request, double timeoutSeconds) {
    if (!(curl_ = CurlLibrary::get())) {
        return failure(HttpError::Unknown, "libcurl cannot be loaded");
    }
    if (!HttpFaults::fails(HttpStep::CreateHandle)) {
        easy_ = curl_->easyInit();
    }
    const auto timeoutMs = static_cast<long>(std::clamp(timeoutSeconds, 0.001, 1e6) * 1000);
    const bool configured =
        easy_ && curl_->easySetopt(easy_, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
        curl_->easySetopt(easy_, CURLOPT_TIMEOUT_MS, timeoutMs) == CURLE_OK &&
        curl_->easySetopt(easy_, CURLOPT_ERRORBUFFER, errorText_) == CURLE_OK &&
        curl_->easySetopt(easy_, CURLOPT_WRITEFUNCTION, &HttpTransfer::receive) == CURLE_OK &&
        curl_->easySetopt(easy_, CURLOPT_WRITEDATA, this) == CURLE_OK &&
        curl_->easySetopt(easy_, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
        curl_->easySetopt(easy_, CURLOPT_USERAGENT, userAgent().c_str()) == CURLE_OK;
    if (!configured) {
        return failure(HttpError::Unknown, "cannot create the request handle");
    }
    if (auto error = buildUrl(request)) {
        return error;
    }
    auto append = [this](const char* header) {
        curl_slist* next = HttpFaults::fails(HttpStep::BuildHeaders)
                               ? nullptr
                               : curl_->slistAppend(headers_, header);
        headers_ = next ? next : headers_;
        return next != nullptr;
    };
    // "Expect:" stops libcurl waiting for a 100 Continue before large bodies.
    const bool headersBuilt =
        append("Expect:") &&
        (request.method != HttpRequest::Method::Post ||
         append("Content-Type: application/x-www-form-urlencoded; charset=utf-8")) &&
        curl_->easySetopt(easy_, CURLOPT_HTTPHEADER, headers_) == CURLE_OK;
    if (!headersBuilt) {
        return failure(HttpError::Unknown, "cannot build the request headers");
    }
    return buildBody(request);
}

std::optional<HttpError> HttpTransfer::buildUrl(const HttpRequest& request) {
    const HttpError badUrl = failure(HttpError::BadURL, "bad URL: " + request.url);
    std::string address = request.url;
    if (request.method == HttpRequest::Method::Get && !request.fields.empty()) {
        auto query = formEncode(*curl_, easy_, request.fields);
        if (!query) {
            return badUrl;
        }
        // The query goes after the address's own, before any fragment.
        const std::size_t hash = std::min(address.find('#'), address.size());
        std::string base = address.substr(0, hash);
        if (base.find('?') == std::string::npos) {
            base += '?';
        } else if (!base.ends_with('?') && !base.ends_with('&')) {
            base += '&';
        }
        address = base + *query + address.substr(hash);
    }
    if (HttpFaults::fails(HttpStep::BuildUrl) || !(url_ = curl_->url()) ||
        curl_->urlSet(url_, CURLUPART_URL, address.c_str(), 0) != CURLUE_OK ||
        curl_->easySetopt(easy_, CURLOPT_CURLU, url_) != CURLE_OK) {
        return badUrl;
    }
    return std::nullopt;
}

std::optional<HttpError> HttpTransfer::buildBody(const HttpRequest& request) {
    const HttpError error = failure(HttpError::Unknown, "cannot build the request body");
    if (request.method == HttpRequest::Method::Get) {
        return std::nullopt;
    }
    if (HttpFaults::fails(HttpStep::BuildBody)) {
        return error;
    }
    if (request.method == HttpRequest::Method::Post) {
        auto body = formEncode(*curl_, easy_, request.fields);
        if (!body) {
            return error;
        }
        body_ = std::move(*body);
        const bool set = curl_->easySetopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE,
                                           static_cast<curl_off_t>(body_.size())) == CURLE_OK &&
                         curl_->easySetopt(easy_, CURLOPT_POSTFIELDS, body_.data()) == CURLE_OK;
        return set ? std::nullopt : std::optional(error);
    }
    if (!(mime_ = curl_->mimeInit(easy_))) {
        return error;
    }
    for (const auto& [name, value] : request.fields) {
        curl_mimepart* part = curl_->mimeAddpart(mime_);
        if (!part || curl_->mimeName(part, name.c_str()) != CURLE_OK ||
            curl_->mimeData(part, value.data(), value.size()) != CURLE_OK) {
            return error;
        }
    }
    for (const auto& file : request.files) {
        curl_mimepart* part = curl_->mimeAddpart(mime_);
        if (!part || curl_->mimeName(part, file.name.c_str()) != CURLE_OK ||
            curl_->mimeFilename(part, file.fileName.c_str()) != CURLE_OK ||
            curl_->mimeType(part, file.contentType.c_str()) != CURLE_OK ||
            curl_->mimeData(part, reinterpret_cast<const char*>(file.data.data()),
                            file.data.size()) != CURLE_OK) {
            return error;
        }
    }
    return curl_->easySetopt(easy_, CURLOPT_MIMEPOST, mime_) == CURLE_OK ? std::nullopt
                                                                         : std::optional(error);
}

void HttpTransfer::setProgress(double intervalSeconds, Progress progress) {
    progress_ = std::move(progress);
    progressInterval_ = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(intervalSeconds));
    lastProgress_ = std::chrono::steady_clock::now();
}

std::size_t HttpTransfer::receive(char* data, std::size_t size, std::size_t count, void* self) {
    auto* transfer = static_cast<HttpTransfer*>(self);
    transfer->received_.append(data, size * count);
    if (transfer->progress_) {
        auto now = std::chrono::steady_clock::now();
        if (now - transfer->lastProgress_ >= transfer->progressInterval_) {
            transfer->lastProgress_ = now;
            transfer->progress_({transfer->received_.begin(), transfer->received_.end()});
        }
    }
    return size * count;
}

HttpOutcome HttpTransfer::finish(CURLcode result) const {
    if (result != CURLE_OK) {
        long osErrno = 0;
        curl_->easyGetinfo(easy_, CURLINFO_OS_ERRNO, &osErrno);
        return {failure(HttpError::codeForCurl(result, osErrno),
                        errorText_[0] ? errorText_ : curl_->easyStrerror(result)),
                nullptr};
    }
    long status = 0;
    curl_->easyGetinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299) {
        return {failure(HttpError::BadServerResponse,
                        "request failed with status " + std::to_string(status)),
                nullptr};
    }
    if (!accepted_) {
        return {std::nullopt, nullptr, {received_.begin(), received_.end()}};
    }
    const char* header = nullptr;
    curl_->easyGetinfo(easy_, CURLINFO_CONTENT_TYPE, &header);
    const std::string type = mediaType(header);
    if (!accepted_->contains(type)) {
        return {
            failure(HttpError::CannotDecodeContentData, "unaccepted content type \"" + type + '"'),
            nullptr};
    }
    auto answer = HttpFaults::fails(HttpStep::Parse)
                      ? nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded)
                      : foundation::JsonReader::parse(received_);
    if (answer.is_discarded()) {
        return {failure(HttpError::InvalidJSON, "the answer is not JSON"), nullptr};
    }
    return {std::nullopt, std::move(answer)};
}

} // namespace net
