/*
 * Builds one shared networking object on the first call only, holding an HTTP client with a
 * 30-second time-out and five accepted content types; later calls return that same object.
 */
#include "shell/XQNetWorking.h"

std::shared_ptr<XQNetWorking> XQNetWorking::shareNetworking() {
    static const std::shared_ptr<XQNetWorking> shared = [] {
        auto networking = std::make_shared<XQNetWorking>();
        networking->setManager(std::make_shared<net::HttpClient>(
            30, net::HttpClient::ContentTypes{"application/json", "text/json", "text/javascript",
                                              "text/html", "text/plain"}));
        return networking;
    }();
    return shared;
}
