#pragma once

#include "platform/foundation/TextBoundaries.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace foundation {

// The character and word boundaries of one UTF-8 text (see TextBoundaries), with the break
// iterators made on first use and kept, so that asking many times about a long text costs one
// set-up. The text must stay as it is while this lives.
class TextBreaks {
public:
    // Past this many code points a user-perceived character counts as several, each this many
    // code points long but the last, so that laying one out or stepping over it costs a bounded
    // amount however many combining marks it holds.
    static constexpr std::size_t maxClusterCodePoints = 256;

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
    // The first character boundary after `from`, and at most `limit`, that maxClusterCodePoints
    // puts inside a longer cluster; npos when there is none.
    std::size_t nextSplit(std::size_t from, std::size_t limit);

    // A piece of the text to lay out on its own, from the start of a line: it ends after its
    // paragraph's line break when that comes within `bytes`, else at the code point `bytes` on,
    // or before either where maxClusterCodePoints splits a longer cluster. A piece that ends
    // inside a paragraph and not at a split is cut: its last line may go on past it.
    struct Piece {
        std::size_t end;
        bool cut;
    };
    Piece piece(std::size_t start, std::size_t bytes);

private:
    class Breaks;
    // A cluster, with the boundaries maxClusterCodePoints puts inside it when it is longer.
    struct Cluster {
        std::size_t start = 0;
        std::size_t end = 0;
        std::vector<std::size_t> splits;
    };
    Breaks& characters();
    // The cluster [start, end) the code point at `offset` is in.
    const Cluster& clusterAt(std::size_t offset);
    bool isCharacterBoundary(std::size_t offset);
    Breaks& words();

    std::string_view text_;
    std::unique_ptr<Breaks> characters_;
    std::unique_ptr<Breaks> words_;
    // The last cluster looked at.
    Cluster cluster_;
};

} // namespace foundation
