/*
 * Keeps the wrapped lines of a text in step with its edits. update() finds the changed span from
 * the common start and end of the old and new text. It relays from the line before the change
 * through layOutFrom, which measures pieces cut at text breaks and stops once a new line lines up
 * with a shifted old one. It then splices the new lines between the untouched lines before and the
 * shifted old lines after.
 */
#include "platform/ui/text/LineLayout.h"

#include "platform/foundation/TextBreaks.h"

#include <algorithm>

namespace ui {

void LineLayout::setStyle(const TextStyle& style) {
    if (!(style == style_)) {
        style_ = style;
        valid_ = false;
        lineHeight_.reset();
    }
}

double LineLayout::lineHeight() const {
    if (!lineHeight_) {
        lineHeight_ = TextMeasurer::shared().lineHeight(style_.font);
    }
    return *lineHeight_;
}

double LineLayout::height() const {
    auto n = static_cast<double>(lines_.size());
    // Spacing goes only between lines: 3 lines of 20 with spacing 4 give 3*20 + 2*4 = 68, and no
    // lines give 0.
    return n * lineHeight() + std::max(n - 1, 0.0) * style_.lineSpacing;
}

void LineLayout::update(const std::string& text) {
    if (valid_ && text == text_) {
        return;
    }
    if (!valid_ || lines_.empty()) {
        text_ = text;
        lines_.clear();
        layOutFrom(0, text_.size(), 0, 0, lines_);
        valid_ = true;
        endWithEmptyLine();
        return;
    }
    // The changed part: what lies between the common start and the common end.
    std::size_t prefix =
        std::mismatch(text.begin(), text.end(), text_.begin(), text_.end()).first - text.begin();
    // The suffix is capped so it cannot overlap the prefix. Old "abc" and new "abxc" give prefix
    // 2, most 1, suffix 1, editEnd 3 and delta 1.
    std::size_t most = std::min(text.size(), text_.size()) - prefix;
    std::size_t suffix =
        std::mismatch(text.rbegin(), text.rbegin() + static_cast<long>(most), text_.rbegin())
            .first -
        text.rbegin();
    long delta = static_cast<long>(text.size()) - static_cast<long>(text_.size());
    std::size_t editEnd = text.size() - suffix;
    text_ = text;
    // Drops a trailing empty line that sat at the old text's end (text_.size() - delta), since the
    // text no longer necessarily ends there; endWithEmptyLine adds it back if it is still due.
    if (!lines_.empty() && lines_.back().length == 0 && lines_.back().start > 0 &&
        lines_.back().start == text_.size() - static_cast<std::size_t>(delta)) {
        lines_.pop_back();
    }
    // A change can pull its first word back onto the line before, so that one is laid out again.
    std::size_t first = lineOf(prefix);
    first = first > 0 ? first - 1 : 0;
    std::size_t start = first < lines_.size() ? lines_[first].start : 0;
    std::vector<TextLine> relaid;
    std::size_t oldFrom = first + 1;
    layOutFrom(start, editEnd, delta, oldFrom, relaid);
    // Where the new lines met the old: the old ones from there on, shifted.
    std::size_t resume = lines_.size();
    // If the last relaid line starts past the edit at a shifted old start, layOutFrom stopped
    // there: that line is dropped and the old lines from the match on are kept. Otherwise resume
    // stays at the end and no old line is kept.
    if (!relaid.empty() && relaid.back().start >= editEnd) {
        std::size_t oldStart = relaid.back().start - static_cast<std::size_t>(delta);
        auto it = std::lower_bound(
            lines_.begin() + static_cast<long>(std::min(oldFrom, lines_.size())), lines_.end(),
            oldStart, [](const TextLine& l, std::size_t s) { return l.start < s; });
        if (it != lines_.end() && it->start == oldStart) {
            resume = static_cast<std::size_t>(it - lines_.begin());
            relaid.pop_back();
        }
    }
    std::vector<TextLine> kept(lines_.begin() + static_cast<long>(resume), lines_.end());
    for (TextLine& line : kept) {
        line.start = static_cast<std::size_t>(static_cast<long>(line.start) + delta);
    }
    lines_.resize(first);
    lines_.insert(lines_.end(), relaid.begin(), relaid.end());
    lines_.insert(lines_.end(), kept.begin(), kept.end());
    endWithEmptyLine();
}

void LineLayout::layOutFrom(std::size_t start, std::size_t editEnd, long delta, std::size_t oldFrom,
                            std::vector<TextLine>& out) {
    TextMeasurer& measurer = TextMeasurer::shared();
    TextStyle style = style_;
    style.numberOfLines = 0;
    style.lineSpacing = 0;
    foundation::TextBreaks breaks(text_);
    std::size_t bytes = TextMeasurer::pieceBytes;
    while (start < text_.size()) {
        const auto [end, cut] = breaks.piece(start, bytes);
        TextLayout piece = measurer.layout(text_.substr(start, end - start), style);
        // Qt may add an empty line after a piece's final line break: that line is the next
        // piece's first.
        std::size_t usable = piece.lines.size();
        while (usable > 0 && piece.lines[usable - 1].start >= end - start) {
            --usable;
        }
        // A piece cut short may have its last line run past the cut, so that line is dropped and
        // relaid as the start of the next piece. With one usable line or none, that would make no
        // progress, so the piece size doubles and the piece is retried.
        if (cut) {
            if (usable <= 1) {
                bytes *= 2;
                continue;
            }
            --usable;
        }
        for (std::size_t i = 0; i < usable; ++i) {
            TextLine line = piece.lines[i];
            line.start += start;
            out.push_back(std::move(line));
            std::size_t at = out.back().start;
            // Only relaid lines past the edit, other than the one the layout started from, can
            // match. A match means that everything after it would repeat the old lines.
            if (&out != &lines_ && at >= editEnd && at > start) {
                std::size_t oldStart = static_cast<std::size_t>(static_cast<long>(at) - delta);
                auto it = std::lower_bound(
                    lines_.begin() + static_cast<long>(std::min(oldFrom, lines_.size())),
                    lines_.end(), oldStart,
                    [](const TextLine& l, std::size_t s) { return l.start < s; });
                if (it != lines_.end() && it->start == oldStart) {
                    return;
                }
            }
        }
        // After a cut, the next piece starts at the dropped line; otherwise it starts right after
        // this piece. Either way the piece size goes back to its default.
        start = cut ? piece.lines[usable].start + start : end;
        bytes = TextMeasurer::pieceBytes;
    }
}

void LineLayout::endWithEmptyLine() {
    if (text_.empty() || text_.back() == '\n') {
        double x = 0;
        if (style_.alignment == TextAlignment::Center) {
            x = style_.maxWidth / 2;
        } else if (style_.alignment == TextAlignment::Right) {
            x = style_.maxWidth;
        }
        lines_.push_back({{}, text_.size(), 0, x, 0, 0, 0, lineHeight(), false});
    }
}

std::size_t LineLayout::lineOf(std::size_t offset) const {
    auto it = std::upper_bound(lines_.begin(), lines_.end(), offset,
                               [](std::size_t o, const TextLine& l) { return o < l.start; });
    return it == lines_.begin() ? 0 : static_cast<std::size_t>(it - lines_.begin()) - 1;
}

std::size_t LineLayout::lineOf(std::size_t offset, std::size_t near) const {
    auto holds = [&](std::size_t index) {
        return index < lines_.size() && lines_[index].start <= offset &&
               (index + 1 == lines_.size() || offset < lines_[index + 1].start);
    };
    for (std::size_t index : {near, near + 1, near > 0 ? near - 1 : near}) {
        if (holds(index)) {
            return index;
        }
    }
    return lineOf(offset);
}

std::size_t LineLayout::lineAtY(double y) const {
    if (lines_.empty() || y < 0) {
        return 0;
    }
    auto index = static_cast<std::size_t>(y / lineStep());
    return std::min(index, lines_.size() - 1);
}

} // namespace ui
