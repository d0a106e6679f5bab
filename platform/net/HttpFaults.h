#pragma once

#include <optional>

namespace net {

// The steps of a request that can fail.
enum class HttpStep { CreateHandle, BuildUrl, BuildHeaders, BuildBody, Perform, Parse };

// Makes one step of every request fail, so tests can walk the error paths.
class HttpFaults {
public:
    // The step that fails from now on, or none.
    static void failAt(std::optional<HttpStep> step);
    static bool fails(HttpStep step);
};

} // namespace net
