#include "shell/XQURL.h"

#include "platform/foundation/Config.h"

std::string XQURL::getUrlWithController(const std::string& name) {
    return foundation::Config::shared().apiBaseUrl() + name;
}
