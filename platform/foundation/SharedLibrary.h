#pragma once

#include <string>

namespace foundation {

// A shared library opened at run time, for libraries that only some runs need; it stays loaded
// until the process ends.
class SharedLibrary {
public:
    // Opens the file (a soname or a path); isLoaded() tells whether it could be.
    explicit SharedLibrary(const std::string& file);

    bool isLoaded() const { return handle_ != nullptr; }
    // Why the library could not be opened; empty when it was.
    const std::string& error() const { return error_; }

    // Sets `function` to the library's symbol; false, leaving it null, when there is none.
    template <class Function> bool bind(const char* name, Function& function) const {
        function = reinterpret_cast<Function>(symbol(name));
        return function != nullptr;
    }

private:
    void* symbol(const char* name) const;

    void* handle_ = nullptr;
    std::string error_;
};

} // namespace foundation
