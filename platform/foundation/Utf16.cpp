/*
 * Maps between UTF-8 byte offsets and UTF-16 unit counts with ICU. utf16Length asks ICU for
 * converted lengths chunk by chunk, and utf8Offset walks code points until the index is passed.
 * utf16Prefix then pulls that offset back to a character boundary.
 */
#include "platform/foundation/Utf16.h"

#include "platform/foundation/TextBoundaries.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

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
        // A chunk made only of continuation bytes is taken whole, so the loop always moves
        // forward.
        if (take == 0) {
            take = std::min(utf8.size(), kChunk);
        }
        int32_t length = 0;
        UErrorCode status = U_ZERO_ERROR;
        // This is a preflight call: with a null buffer and a capacity of 0, ICU reports only the
        // length needed, counting U+FFFD for each ill-formed sequence.
        u_strFromUTF8WithSub(nullptr, 0, &length, utf8.data(), static_cast<int32_t>(take), 0xFFFD,
                             nullptr, &status);
        total += static_cast<std::size_t>(length);
        utf8.remove_prefix(take);
    }
    return total;
}

std::size_t utf8Offset(std::string_view utf8, std::size_t utf16Index) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
    const auto length = static_cast<int64_t>(utf8.size());
    int64_t at = 0;
    std::size_t units = 0;
    while (at < length) {
        int64_t next = at;
        UChar32 c = 0;
        U8_NEXT(bytes, next, length, c);
        // A code point above U+FFFF takes two units. For "a" followed by U+1F600 and index 2, the
        // second code point reaches unit 3, which is past 2, so the offset stays 1.
        units += c > 0xFFFF ? 2 : 1;
        if (units > utf16Index) {
            break;
        }
        at = next;
    }
    return static_cast<std::size_t>(at);
}

std::string_view utf16Prefix(std::string_view utf8, std::size_t utf16Index) {
    return utf8.substr(0, TextBoundaries::characterFloor(utf8, utf8Offset(utf8, utf16Index)));
}

} // namespace foundation
