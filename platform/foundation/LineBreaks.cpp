#include "platform/foundation/LineBreaks.h"

#include <memory>
#include <unicode/brkiter.h>
#include <unicode/utext.h>

namespace foundation {

std::vector<std::size_t> lineBreakOffsets(std::string_view utf8) {
    std::vector<std::size_t> offsets;
    UErrorCode status = U_ZERO_ERROR;
    // The iterator is made once per thread: making one reads the rules.
    thread_local std::unique_ptr<icu::BreakIterator> breaker(
        icu::BreakIterator::createLineInstance(icu::Locale("zh"), status));
    UText text = UTEXT_INITIALIZER;
    utext_openUTF8(&text, utf8.data(), static_cast<int64_t>(utf8.size()), &status);
    if (!breaker || U_FAILURE(status)) {
        utext_close(&text);
        offsets.push_back(utf8.size());
        return offsets;
    }
    breaker->setText(&text, status);
    breaker->first();
    // On UTF-8 text, the iterator's offsets are byte offsets.
    for (int32_t at = breaker->next(); at != icu::BreakIterator::DONE; at = breaker->next()) {
        offsets.push_back(static_cast<std::size_t>(at));
    }
    utext_close(&text);
    if (offsets.empty() || offsets.back() != utf8.size()) {
        offsets.push_back(utf8.size());
    }
    return offsets;
}

} // namespace foundation
