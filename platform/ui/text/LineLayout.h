#pragma once

#include "platform/ui/text/TextMeasurer.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace ui {

// The wrapped lines of a long, edited text, kept from one version of the text to the next: a
// change lays out again only from the line before it until the new lines meet the old ones (at
// the latest, the end of its paragraph), in pieces of a paragraph or a few kilobytes. A
// user-perceived character longer than TextBreaks::maxClusterCodePoints is laid out in pieces of
// that many code points, each ending its line.
class LineLayout {
public:
    // Wraps at style.maxWidth; forgets the lines when the style changes.
    void setStyle(const TextStyle& style);
    const TextStyle& style() const { return style_; }
    // Brings the lines up to `text`, laying out only what changed since the last call.
    void update(const std::string& text);
    // Whether the lines are those of the last text in the current style.
    bool isCurrent() const { return valid_; }

    // One line for each line of the text, and an empty one after a final line break. A line's
    // top is its index times lineStep(); its text is the laid-out line's.
    const std::vector<TextLine>& lines() const { return lines_; }
    // The font's line height, asked of the measurer once for each style.
    double lineHeight() const;
    double lineStep() const { return lineHeight() + style_.lineSpacing; }
    double height() const;
    // The line an offset is on (a line's end belongs to the next line only past a line break).
    std::size_t lineOf(std::size_t offset) const;
    // The same, looked for first on line `near` and the lines either side of it.
    std::size_t lineOf(std::size_t offset, std::size_t near) const;
    std::size_t lineAtY(double y) const;

private:
    // Lays out from a line start on, into `out`; stops early at a new line that starts where an
    // old line (from `oldFrom` on) starts once shifted by `delta`, past `editEnd`.
    void layOutFrom(std::size_t start, std::size_t editEnd, long delta, std::size_t oldFrom,
                    std::vector<TextLine>& out);
    void endWithEmptyLine();

    TextStyle style_;
    std::string text_;
    std::vector<TextLine> lines_;
    bool valid_ = false;
    mutable std::optional<double> lineHeight_;
};

} // namespace ui
