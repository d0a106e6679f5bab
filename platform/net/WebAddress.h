#pragma once

#include <string>

namespace net {

// Whether the text is a well-formed absolute http or https address with a host.
bool isWebAddress(const std::string& url);

} // namespace net
