#include "shell/XQURL.h"

#include "shell/AppConfig.h"

std::string XQURL::getUrlWithController(const std::string& name) {
    return AppConfig::shared().apiBaseUrl() + name;
}
