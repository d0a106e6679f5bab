#include "platform/foundation/Utf16.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unicode/ustring.h>

namespace foundation {

std::size_t utf16Length(std::string_view utf8) {
    std::size_t total = 0;
    // ICU takes int32_t lengths.
    constexpr std::size_t kChunk = std::numeric_limits<int32_t>::max() / 4;
    while (!utf8.empty()) {
        std::size_t take = std::min(utf8.size(), kChunk);
        // Do not split a sequence: back up to a lead byte.
        while (take < utf8.size() && take > 0 &&
               (static_cast<unsigned char>(utf8[take]) & 0xC0) == 0x80) {
            --take;
        }
        if (take == 0) {
            take = std::min(utf8.size(), kChunk);
        }
        int32_t length = 0;
        UErrorCode status = U_ZERO_ERROR;
        u_strFromUTF8WithSub(nullptr, 0, &length, utf8.data(), static_cast<int32_t>(take), 0xFFFD,
                             nullptr, &status);
        total += static_cast<std::size_t>(length);
        utf8.remove_prefix(take);
    }
    return total;
}

} // namespace foundation
