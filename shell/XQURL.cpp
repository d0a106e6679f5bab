/*
 * Joins the configured API base address and an endpoint name, adding a slash only when the base
 * lacks one; an empty base yields the name alone.
 */
#include "shell/XQURL.h"

#include "shell/AppConfig.h"

std::string XQURL::getUrlWithController(const std::string& name) {
    std::string base = AppConfig::shared().apiBaseUrl();
    if (!base.empty() && !base.ends_with('/')) {
        base += '/';
    }
    return base + name;
}
