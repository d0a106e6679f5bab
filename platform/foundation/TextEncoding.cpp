/*
 * Converts bytes in a named character set to UTF-8 in one ICU call, writing into a buffer sized up
 * front and trimmed to what was written.
 */
#include "platform/foundation/TextEncoding.h"

#include <memory>
#include <unicode/ucnv.h>

namespace foundation {

std::optional<std::string> convertToUtf8(std::string_view bytes, const std::string& charset) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, decltype(&ucnv_close)> source(ucnv_open(charset.c_str(), &status),
                                                              &ucnv_close);
    // An unknown charset name makes ucnv_open fail, and the caller gets nullopt.
    if (U_FAILURE(status) || !source) {
        return std::nullopt;
    }
    std::unique_ptr<UConverter, decltype(&ucnv_close)> utf8(ucnv_open("UTF-8", &status),
                                                            &ucnv_close);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    // At most three UTF-8 bytes for each source byte, plus one for a final U+FFFD.
    std::string out(bytes.size() * 3 + 4, '\0');
    char* target = out.data();
    const char* input = bytes.data();
    // With reset and flush both true, the whole input is converted in one call, and ICU uses its
    // own pivot buffer because none is passed.
    ucnv_convertEx(utf8.get(), source.get(), &target, out.data() + out.size(), &input,
                   bytes.data() + bytes.size(), nullptr, nullptr, nullptr, nullptr, true, true,
                   &status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    // target now points just past the last byte written.
    out.resize(static_cast<std::size_t>(target - out.data()));
    return out;
}

} // namespace foundation
