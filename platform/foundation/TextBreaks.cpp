#include "platform/foundation/TextBreaks.h"

#include <algorithm>
#include <memory_resource>
#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>
#include <unordered_map>

namespace foundation {

namespace {

bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Whether the code points on both sides of `offset` (inside the text, at the start of one) are of
// the kind no rule of grapheme clusters holds to another, so that a character ends there.
bool betweenPlainCodePoints(std::string_view text, std::size_t offset) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    auto at = static_cast<int32_t>(offset);
    UChar32 before = 0;
    UChar32 after = 0;
    U8_NEXT(bytes, at, length, after);
    at = static_cast<int32_t>(offset);
    U8_PREV(bytes, 0, at, before);
    auto plain = [](UChar32 c) {
        return c >= 0 && u_getIntPropertyValue(c, UCHAR_GRAPHEME_CLUSTER_BREAK) == U_GCB_OTHER;
    };
    return plain(before) && plain(after);
}

} // namespace

// An ICU break iterator over UTF-8 text, whose indexes are byte offsets, with the answers it gave.
class TextBreaks::Breaks {
public:
    enum class Kind { Character, Word };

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
        // A step from where the iterator stands is the next boundary of its own cache, taken
        // from there without keeping it here.
        if (offset == standsAt_) {
            const Step step = reached(iterator_->next(), size_);
            word_ = step.word;
            return step.to;
        }
        return moveTo(following_, offset, size_,
                      [this](int32_t index) { return iterator_->following(index); });
    }
    std::size_t preceding(std::size_t offset) {
        if (offset == 0) {
            return 0;
        }
        return moveTo(preceding_, std::min(offset, size_), 0,
                      [this](int32_t index) { return iterator_->preceding(index); });
    }
    bool isBoundary(std::size_t offset) {
        if (offset >= size_) {
            return true;
        }
        auto [it, added] = boundaries_.try_emplace(offset);
        if (added) {
            it->second = iterator_->isBoundary(static_cast<int32_t>(offset));
            standsAt_ = std::string_view::npos;
        }
        return it->second;
    }
    // Whether the segment that ends at the boundary last moved to is a word.
    bool endsWord() const { return word_; }
    // Where the first segment longer than `bytes` starts, walking the boundaries from `from` (one
    // of them) on, before `limit`; npos when there is none. Nothing is kept of the walk.
    std::size_t longSegment(std::size_t from, std::size_t limit, std::size_t bytes) {
        standsAt_ = std::string_view::npos;
        std::size_t start = from;
        for (int32_t end = iterator_->following(static_cast<int32_t>(from));
             end != icu::BreakIterator::DONE && start < limit; end = iterator_->next()) {
            if (static_cast<std::size_t>(end) - start > bytes) {
                return start;
            }
            start = static_cast<std::size_t>(end);
        }
        return std::string_view::npos;
    }

private:
    // Where a move from an offset went, and whether it ended a word.
    struct Step {
        std::size_t to;
        bool word;
    };
    using Steps = std::pmr::unordered_map<std::size_t, Step>;

    // Where the iterator moved to, given the index it answered: `none` when it found no boundary
    // that way. Notes where it stands.
    Step reached(int32_t index, std::size_t none) {
        standsAt_ = index == icu::BreakIterator::DONE ? std::string_view::npos
                                                      : static_cast<std::size_t>(index);
        return {index == icu::BreakIterator::DONE ? none : static_cast<std::size_t>(index),
                iterator_->getRuleStatus() != UBRK_WORD_NONE};
    }
    // The move from `offset` as found before, else as the iterator finds it.
    template <class Move>
    std::size_t moveTo(Steps& steps, std::size_t offset, std::size_t none, Move move) {
        auto [it, added] = steps.try_emplace(offset);
        if (added) {
            it->second = reached(move(static_cast<int32_t>(offset)), none);
        }
        word_ = it->second.word;
        return it->second.to;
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
    // The answers found so far: the text does not change, so none is dropped before the end,
    // and they are kept in memory given back all at once.
    std::pmr::monotonic_buffer_resource memory_;
    Steps following_{&memory_};
    Steps preceding_{&memory_};
    std::pmr::unordered_map<std::size_t, bool> boundaries_{&memory_};
    bool word_ = false;
    // Where the iterator stands when its last move found a boundary: from there, the next one is
    // where it goes next. After a move that found none, ICU's next step answers none once more.
    std::size_t standsAt_ = std::string_view::npos;
};

TextBreaks::TextBreaks(std::string_view text) : text_(text) {}

TextBreaks::~TextBreaks() = default;

TextBreaks::Breaks& TextBreaks::characters() {
    if (!characters_) {
        characters_ = std::make_unique<Breaks>(Breaks::Kind::Character, text_);
    }
    return *characters_;
}

TextBreaks::Breaks& TextBreaks::words() {
    if (!words_) {
        words_ = std::make_unique<Breaks>(Breaks::Kind::Word, text_);
    }
    return *words_;
}

const TextBreaks::Cluster& TextBreaks::clusterAt(std::size_t offset) {
    if (offset >= cluster_.start && offset < cluster_.end) {
        return cluster_;
    }
    while (offset > 0 && isContinuation(text_[offset])) {
        --offset;
    }
    Breaks& breaks = characters();
    std::size_t start = breaks.isBoundary(offset) ? offset : breaks.preceding(offset);
    cluster_ = {start, breaks.following(offset), {}};
    if (cluster_.end - start > maxClusterCodePoints) {
        std::size_t index = 0;
        for (std::size_t at = start; at < cluster_.end; ++at) {
            if (isContinuation(text_[at])) {
                continue;
            }
            if (index > 0 && index % maxClusterCodePoints == 0) {
                cluster_.splits.push_back(at);
            }
            ++index;
        }
    }
    return cluster_;
}

bool TextBreaks::isCharacterBoundary(std::size_t offset) {
    if (offset >= text_.size()) {
        return true;
    }
    if (isContinuation(text_[offset])) {
        return false;
    }
    if ((offset > 0 && betweenPlainCodePoints(text_, offset)) || characters().isBoundary(offset)) {
        return true;
    }
    const Cluster& cluster = clusterAt(offset);
    return std::binary_search(cluster.splits.begin(), cluster.splits.end(), offset);
}

std::size_t TextBreaks::nextCharacter(std::size_t offset) {
    if (offset >= text_.size()) {
        return text_.size();
    }
    const Cluster& cluster = clusterAt(offset);
    auto split = std::upper_bound(cluster.splits.begin(), cluster.splits.end(), offset);
    return split != cluster.splits.end() ? *split : cluster.end;
}

std::size_t TextBreaks::previousCharacter(std::size_t offset) {
    if (offset == 0) {
        return 0;
    }
    offset = std::min(offset, text_.size());
    const Cluster& cluster = clusterAt(offset - 1);
    auto split = std::lower_bound(cluster.splits.begin(), cluster.splits.end(), offset);
    return split != cluster.splits.begin() ? *(split - 1) : cluster.start;
}

std::size_t TextBreaks::characterFloor(std::size_t offset) {
    if (offset >= text_.size()) {
        return text_.size();
    }
    // ICU moves an offset inside a code point back to its start before anything else.
    while (offset > 0 && isContinuation(text_[offset])) {
        --offset;
    }
    return isCharacterBoundary(offset) ? offset : previousCharacter(offset);
}

std::size_t TextBreaks::nextSplit(std::size_t from, std::size_t limit) {
    limit = std::min(limit, text_.size());
    for (std::size_t at = from; at < limit;) {
        const Cluster& cluster = clusterAt(at);
        auto split = std::upper_bound(cluster.splits.begin(), cluster.splits.end(), at);
        if (split != cluster.splits.end()) {
            return *split <= limit ? *split : std::string_view::npos;
        }
        if (cluster.end >= limit) {
            break;
        }
        // Only a cluster of more bytes than the bound has code points can be split.
        at = characters().longSegment(cluster.end, limit, maxClusterCodePoints);
    }
    return std::string_view::npos;
}

TextBreaks::Piece TextBreaks::piece(std::size_t start, std::size_t bytes) {
    std::size_t end = std::min(text_.size(), start + bytes);
    const std::size_t lineBreak = text_.substr(start, end - start).find('\n');
    if (lineBreak != std::string_view::npos) {
        end = start + lineBreak + 1;
    }
    while (end < text_.size() && end > start && isContinuation(text_[end])) {
        --end;
    }
    const std::size_t split = nextSplit(start, end);
    if (split != std::string_view::npos) {
        return {split, false};
    }
    return {end, end < text_.size() && text_[end - 1] != '\n'};
}

std::size_t TextBreaks::nextWordEnd(std::size_t offset) {
    Breaks& breaks = words();
    std::size_t at = offset;
    do {
        at = breaks.following(at);
    } while (at < text_.size() && !breaks.endsWord());
    return at;
}

std::size_t TextBreaks::previousWordStart(std::size_t offset) {
    Breaks& breaks = words();
    std::size_t at = std::min(offset, text_.size());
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

TextBoundaries::Span TextBreaks::wordAt(std::size_t offset) {
    if (text_.empty()) {
        return {0, 0};
    }
    Breaks& breaks = words();
    std::size_t end = offset >= text_.size() ? text_.size() : breaks.following(offset);
    return {breaks.preceding(end), end};
}

std::size_t TextBreaks::moveCharacters(std::size_t offset, long count) {
    for (; count > 0 && offset < text_.size(); --count) {
        offset = nextCharacter(offset);
    }
    for (; count < 0 && offset > 0; ++count) {
        offset = previousCharacter(offset);
    }
    return offset;
}

std::size_t TextBreaks::countCharacters(std::size_t limit) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text_.size() && count < limit; at = nextCharacter(at)) {
        ++count;
    }
    return count;
}

} // namespace foundation
