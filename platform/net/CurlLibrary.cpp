#include "platform/net/CurlLibrary.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <string>

namespace net {

namespace {

// The soname libcurl has kept since 7.16.
constexpr const char* kDefaultFile = "libcurl.so.4";

template <class Function> bool bind(void* handle, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

// The whole table, or the first thing missing.
bool bindAll(void* handle, CurlLibrary& curl) {
    return bind(handle, "curl_easy_init", curl.easyInit) &&
           bind(handle, "curl_easy_cleanup", curl.easyCleanup) &&
           bind(handle, "curl_easy_setopt", curl.easySetopt) &&
           bind(handle, "curl_easy_getinfo", curl.easyGetinfo) &&
           bind(handle, "curl_easy_strerror", curl.easyStrerror) &&
           bind(handle, "curl_easy_escape", curl.easyEscape) &&
           bind(handle, "curl_easy_unescape", curl.easyUnescape) &&
           bind(handle, "curl_free", curl.free) &&
           bind(handle, "curl_slist_append", curl.slistAppend) &&
           bind(handle, "curl_slist_free_all", curl.slistFreeAll) &&
           bind(handle, "curl_url", curl.url) &&
           bind(handle, "curl_url_cleanup", curl.urlCleanup) &&
           bind(handle, "curl_url_set", curl.urlSet) && bind(handle, "curl_url_get", curl.urlGet) &&
           bind(handle, "curl_mime_init", curl.mimeInit) &&
           bind(handle, "curl_mime_free", curl.mimeFree) &&
           bind(handle, "curl_mime_addpart", curl.mimeAddpart) &&
           bind(handle, "curl_mime_name", curl.mimeName) &&
           bind(handle, "curl_mime_filename", curl.mimeFilename) &&
           bind(handle, "curl_mime_type", curl.mimeType) &&
           bind(handle, "curl_mime_data", curl.mimeData) &&
           bind(handle, "curl_multi_init", curl.multiInit) &&
           bind(handle, "curl_multi_cleanup", curl.multiCleanup) &&
           bind(handle, "curl_multi_add_handle", curl.multiAddHandle) &&
           bind(handle, "curl_multi_remove_handle", curl.multiRemoveHandle) &&
           bind(handle, "curl_multi_perform", curl.multiPerform) &&
           bind(handle, "curl_multi_poll", curl.multiPoll) &&
           bind(handle, "curl_multi_wakeup", curl.multiWakeup) &&
           bind(handle, "curl_multi_info_read", curl.multiInfoRead);
}

// Never unloaded: transfers and worker threads may use it until the process
// ends.
const CurlLibrary* load() {
    const char* override = std::getenv("QRV_LIBCURL");
    const char* file = override && *override ? override : kDefaultFile;
    void* handle = dlopen(file, RTLD_LAZY | RTLD_LOCAL);
    static CurlLibrary curl{};
    std::string problem;
    if (!handle) {
        problem = dlerror();
    } else if (!bindAll(handle, curl)) {
        problem = std::string(file) + " lacks a libcurl function";
    } else {
        using GlobalInit = decltype(&::curl_global_init);
        GlobalInit globalInit = nullptr;
        if (!bind(handle, "curl_global_init", globalInit) ||
            globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            problem = std::string(file) + " cannot be initialised";
        }
    }
    if (!problem.empty()) {
        std::fprintf(stderr, "qrv: HTTP requests will fail: %s\n", problem.c_str());
        return nullptr;
    }
    return &curl;
}

} // namespace

const CurlLibrary* CurlLibrary::get() {
    static const CurlLibrary* library = load();
    return library;
}

} // namespace net
