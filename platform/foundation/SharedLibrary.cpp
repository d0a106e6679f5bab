/*
 * Opens the library with dlopen when constructed and keeps dlerror's text on failure. Symbol
 * lookups go through dlsym and answer null when nothing was opened.
 */
#include "platform/foundation/SharedLibrary.h"

#include <dlfcn.h>

namespace foundation {

SharedLibrary::SharedLibrary(const std::string& file)
    : handle_(dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL)) {
    if (!handle_) {
        const char* reason = dlerror();
        // dlerror can return null, so a message naming the file is used instead.
        error_ = reason ? reason : file + " cannot be opened";
    }
}

void* SharedLibrary::symbol(const char* name) const {
    return handle_ ? dlsym(handle_, name) : nullptr;
}

} // namespace foundation
