#include "platform/foundation/TextBoundaries.h"

#include <algorithm>
#include <memory>
#include <unicode/brkiter.h>
#include <unicode/utext.h>

namespace foundation::TextBoundaries {

namespace {

enum class Kind { Character, Word };

// An ICU break iterator over UTF-8 text, whose indexes are byte offsets.
class Breaks {
public:
    Breaks(Kind kind, std::string_view text) : size_(text.size()) {
        UErrorCode status = U_ZERO_ERROR;
        iterator_.reset(prototype(kind).clone());
        utext_openUTF8(&utext_, text.data(), static_cast<int64_t>(text.size()), &status);
        iterator_->setText(&utext_, status);
    }
    ~Breaks() { utext_close(&utext_); }
    Breaks(const Breaks&) = delete;
    Breaks& operator=(const Breaks&) = delete;

    std::size_t following(std::size_t offset) {
        if (offset >= size_) {
            return size_;
        }
        return at(iterator_->following(static_cast<int32_t>(offset)));
    }
    std::size_t preceding(std::size_t offset) {
        if (offset == 0) {
            return 0;
        }
        return at(iterator_->preceding(static_cast<int32_t>(std::min(offset, size_))));
    }
    bool isBoundary(std::size_t offset) {
        return offset >= size_ || iterator_->isBoundary(static_cast<int32_t>(offset));
    }
    // Whether the segment that ends at the boundary the iterator was last moved to is a word.
    bool endsWord() const { return iterator_->getRuleStatus() != UBRK_WORD_NONE; }

private:
    std::size_t at(int32_t index) const {
        return index == icu::BreakIterator::DONE ? size_ : static_cast<std::size_t>(index);
    }
    static const icu::BreakIterator& prototype(Kind kind) {
        static auto make = [](Kind k) {
            UErrorCode status = U_ZERO_ERROR;
            icu::Locale locale = icu::Locale::getRoot();
            return std::unique_ptr<icu::BreakIterator>(
                k == Kind::Character ? icu::BreakIterator::createCharacterInstance(locale, status)
                                     : icu::BreakIterator::createWordInstance(locale, status));
        };
        static const auto character = make(Kind::Character);
        static const auto word = make(Kind::Word);
        return kind == Kind::Character ? *character : *word;
    }

    std::size_t size_;
    UText utext_ = UTEXT_INITIALIZER;
    std::unique_ptr<icu::BreakIterator> iterator_;
};

} // namespace

std::size_t nextCharacter(std::string_view text, std::size_t offset) {
    return Breaks(Kind::Character, text).following(offset);
}

std::size_t previousCharacter(std::string_view text, std::size_t offset) {
    return Breaks(Kind::Character, text).preceding(offset);
}

std::size_t characterFloor(std::string_view text, std::size_t offset) {
    Breaks breaks(Kind::Character, text);
    if (offset >= text.size()) {
        return text.size();
    }
    // ICU moves an offset inside a code point back to its start before anything else.
    while (offset > 0 && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80) {
        --offset;
    }
    return breaks.isBoundary(offset) ? offset : breaks.preceding(offset);
}

std::size_t nextWordEnd(std::string_view text, std::size_t offset) {
    Breaks breaks(Kind::Word, text);
    std::size_t at = offset;
    do {
        at = breaks.following(at);
    } while (at < text.size() && !breaks.endsWord());
    return at;
}

std::size_t previousWordStart(std::string_view text, std::size_t offset) {
    Breaks breaks(Kind::Word, text);
    std::size_t at = std::min(offset, text.size());
    while (at > 0) {
        std::size_t start = breaks.preceding(at);
        breaks.following(start);
        if (breaks.endsWord()) {
            return start;
        }
        at = start;
    }
    return 0;
}

Span wordAt(std::string_view text, std::size_t offset) {
    if (text.empty()) {
        return {0, 0};
    }
    Breaks breaks(Kind::Word, text);
    std::size_t end = offset >= text.size() ? text.size() : breaks.following(offset);
    return {breaks.preceding(end), end};
}

std::size_t moveCharacters(std::string_view text, std::size_t offset, long count) {
    Breaks breaks(Kind::Character, text);
    for (; count > 0 && offset < text.size(); --count) {
        offset = breaks.following(offset);
    }
    for (; count < 0 && offset > 0; ++count) {
        offset = breaks.preceding(offset);
    }
    return offset;
}

std::size_t countCharacters(std::string_view text, std::size_t limit) {
    Breaks breaks(Kind::Character, text);
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size() && count < limit; at = breaks.following(at)) {
        ++count;
    }
    return count;
}

} // namespace foundation::TextBoundaries
