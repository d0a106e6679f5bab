#pragma once

#include "platform/net/HttpClient.h"

#include <memory>

// Holds the application's one shared HTTP client.
class XQNetWorking {
public:
    // Created once, on first use, with a client of 30 s idle time-out whose JSON answers may come
    // as "application/json", "text/json", "text/javascript", "text/html" or "text/plain".
    static std::shared_ptr<XQNetWorking> shareNetworking();

    std::shared_ptr<net::HttpClient> manager() const { return manager_; }
    void setManager(std::shared_ptr<net::HttpClient> manager) { manager_ = std::move(manager); }

private:
    std::shared_ptr<net::HttpClient> manager_;
};
