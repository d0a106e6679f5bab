#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace net {

// A page as it came: its status, content type (with parameters), address after redirects and body.
struct HttpResponse {
    long status = 0;
    std::string contentType;
    std::string url;
    std::vector<std::uint8_t> body;
};

} // namespace net
