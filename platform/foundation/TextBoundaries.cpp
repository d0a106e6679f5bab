/*
 * Each function builds a TextBreaks over the text for one question and drops it, so iterators and
 * cached answers are set up anew on every call. A caller asking many questions of one text can
 * keep a TextBreaks instead.
 */
#include "platform/foundation/TextBoundaries.h"

#include "platform/foundation/TextBreaks.h"

namespace foundation::TextBoundaries {

std::size_t nextCharacter(std::string_view text, std::size_t offset) {
    return TextBreaks(text).nextCharacter(offset);
}

std::size_t previousCharacter(std::string_view text, std::size_t offset) {
    return TextBreaks(text).previousCharacter(offset);
}

std::size_t characterFloor(std::string_view text, std::size_t offset) {
    return TextBreaks(text).characterFloor(offset);
}

std::size_t nextWordEnd(std::string_view text, std::size_t offset) {
    return TextBreaks(text).nextWordEnd(offset);
}

std::size_t previousWordStart(std::string_view text, std::size_t offset) {
    return TextBreaks(text).previousWordStart(offset);
}

Span wordAt(std::string_view text, std::size_t offset) {
    return TextBreaks(text).wordAt(offset);
}

// All count steps share one TextBreaks, so its cache serves the whole walk.
std::size_t moveCharacters(std::string_view text, std::size_t offset, long count) {
    return TextBreaks(text).moveCharacters(offset, count);
}

std::size_t countCharacters(std::string_view text, std::size_t limit) {
    return TextBreaks(text).countCharacters(limit);
}

} // namespace foundation::TextBoundaries
