#pragma once

#include <string>

// Addresses of the API server's endpoints.
class XQURL {
public:
    // The API server's base address, with a "/" after it if it has none, followed by the
    // endpoint name, unescaped.
    static std::string getUrlWithController(const std::string& name);
};
