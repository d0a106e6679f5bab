#pragma once

#include "platform/foundation/TextBoundaries.h"

#include <cstddef>
#include <memory>
#include <string_view>

namespace foundation {

// The character and word boundaries of one UTF-8 text (see TextBoundaries), with the break
// iterators made on first use and kept, so that asking many times about a long text costs one
// set-up. The text must stay as it is while this lives.
class TextBreaks {
public:
    explicit TextBreaks(std::string_view text);
    ~TextBreaks();
    TextBreaks(const TextBreaks&) = delete;
    TextBreaks& operator=(const TextBreaks&) = delete;

    // Whether these are the breaks of the characters at `text`.
    bool isOf(std::string_view text) const {
        return text.data() == text_.data() && text.size() == text_.size();
    }

    std::size_t nextCharacter(std::size_t offset);
    std::size_t previousCharacter(std::size_t offset);
    std::size_t characterFloor(std::size_t offset);
    std::size_t nextWordEnd(std::size_t offset);
    std::size_t previousWordStart(std::size_t offset);
    TextBoundaries::Span wordAt(std::size_t offset);
    std::size_t moveCharacters(std::size_t offset, long count);
    std::size_t countCharacters(std::size_t limit);

private:
    class Breaks;
    Breaks& characters();
    Breaks& words();

    std::string_view text_;
    std::unique_ptr<Breaks> characters_;
    std::unique_ptr<Breaks> words_;
};

} // namespace foundation
