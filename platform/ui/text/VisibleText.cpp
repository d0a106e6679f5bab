#include "platform/ui/text/VisibleText.h"

#include <QString>
#include <QTextBoundaryFinder>

namespace ui {

namespace {

bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Where the last `count` code points of `text` start (0 when it has fewer).
std::size_t startOfLast(std::string_view text, std::size_t count) {
    std::size_t at = text.size();
    for (; at > 0 && count > 0; --count) {
        do {
            --at;
        } while (at > 0 && isContinuation(text[at]));
    }
    return at;
}

// The end of the first `bytes` bytes of `text`, moved back to the start of a code point.
std::size_t prefixEnd(std::string_view text, std::size_t bytes) {
    if (bytes >= text.size()) {
        return text.size();
    }
    while (bytes > 0 && isContinuation(text[bytes])) {
        --bytes;
    }
    return bytes;
}

constexpr std::size_t firstTailCodePoints = 64;

} // namespace

std::string_view VisibleText::tail(std::string_view text, const TextStyle& style, double width) {
    if (text.size() <= wholeTextBytes) {
        return text;
    }
    TextMeasurer& measurer = TextMeasurer::shared();
    for (std::size_t count = firstTailCodePoints;; count *= 2) {
        std::size_t start = startOfLast(text, count);
        std::string_view end = text.substr(start);
        if (start == 0 || end.size() >= mostBytes ||
            measurer.size(std::string(end), style).width >= width) {
            return end;
        }
    }
}

std::string_view VisibleText::lead(std::string_view text, const TextStyle& style, double width) {
    if (text.size() <= wholeTextBytes) {
        return text;
    }
    TextMeasurer& measurer = TextMeasurer::shared();
    for (std::size_t bytes = firstTailCodePoints * 4;; bytes *= 2) {
        std::string_view start = text.substr(0, prefixEnd(text, bytes));
        if (start.size() == text.size() || start.size() >= mostBytes ||
            measurer.size(std::string(start), style).width >= width) {
            return start;
        }
    }
}

TextLayout VisibleText::head(const std::string& text, const TextStyle& style) {
    TextMeasurer& measurer = TextMeasurer::shared();
    if (text.size() <= wholeTextBytes || style.numberOfLines <= 0) {
        return measurer.layout(text, style);
    }
    // A start that breaks into two lines more than are shown has the shown lines, and the rest
    // of the last one, as the whole text has them.
    TextStyle probe = style;
    probe.numberOfLines = style.numberOfLines + 1;
    for (std::size_t bytes = wholeTextBytes * 4;; bytes *= 2) {
        std::size_t end = prefixEnd(text, bytes);
        if (end == text.size()) {
            return measurer.layout(text, style);
        }
        std::string start = text.substr(0, end);
        TextLayout probed = measurer.layout(start, probe);
        if (!probed.lines.empty() && probed.lines.back().truncated) {
            return measurer.layout(start, style);
        }
    }
}

std::size_t VisibleText::graphemesUpTo(std::string_view text, std::size_t limit) {
    // Counted back from the end over a growing end of the text. The first grapheme of an end
    // cut from a longer text may be part of a longer one, so it is not counted.
    for (std::size_t codePoints = limit * 2 + 8;; codePoints *= 2) {
        std::size_t start = startOfLast(text, codePoints);
        std::string_view end = text.substr(start);
        QTextBoundaryFinder finder(
            QTextBoundaryFinder::Grapheme,
            QString::fromUtf8(end.data(), static_cast<qsizetype>(end.size())));
        finder.toEnd();
        const qsizetype first = start == 0 ? 0 : 1;
        std::size_t count = 0;
        for (qsizetype at = finder.toPreviousBoundary(); count < limit && at >= first;
             at = finder.toPreviousBoundary()) {
            ++count;
        }
        if (count == limit || start == 0) {
            return count;
        }
    }
}

} // namespace ui
