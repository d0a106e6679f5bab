// Server answers through the request layer's envelope tests and its form-field conversion.
#include "shell/BaseRequest.h"
#include "shell/XQNetRequest.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

void read(const nlohmann::ordered_json& answer,
          XQNetRequest::Decision (*decide)(const nlohmann::ordered_json&), const char* tipKey) {
    const XQNetRequest::Decision decision = decide(answer);
    check(!decision.success || (answer.is_object() && !decision.tip));
    check(!decision.tip || (answer.is_object() && answer.contains(tipKey)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto answer = nlohmann::ordered_json::parse(data, data + size, nullptr, false);
    if (answer.is_discarded()) {
        return 0; // the client fails an answer that is not JSON before any envelope test
    }
    read(answer, &XQNetRequest::decideGet, "message");
    read(answer, &XQNetRequest::decidePost, "data");
    read(answer, &XQNetRequest::decideUpload, "ReturnMsg");
    const net::HttpFields fields = BaseRequest::formFields(answer);
    check(fields.size() == (answer.is_object() ? answer.size() : 0));
    return 0;
}
