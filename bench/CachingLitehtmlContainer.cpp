/*
 * Extends the plain litehtml container with measurements made in fractional, unhinted pixels, and
 * with word widths cached in a table each font shares. create_font binds each new font handle to
 * the width table for its QFont key, and text_width looks words up in that table. split_text hands
 * litehtml words split at Qt's line-break opportunities, so text without spaces can still wrap.
 */
#include "bench/CachingLitehtmlContainer.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>
#include <cmath>

namespace bench {

litehtml::uint_ptr CachingLitehtmlContainer::create_font(const litehtml::tchar_t* faceName,
                                                         int size, int weight,
                                                         litehtml::font_style italic,
                                                         unsigned int decoration,
                                                         litehtml::font_metrics* fm) {
    const litehtml::uint_ptr made =
        PlainLitehtmlContainer::create_font(faceName, size, weight, italic, decoration, fm);
    Font& font = fontOf(made);
    font.font.setHintingPreference(QFont::PreferNoHinting);
    font.metrics = QFontMetrics(font.font);
    const QFontMetricsF metrics(font.font);
    // The height is rounded once and the descent is taken as what remains, so the three values add
    // up exactly. For example, ascent 12.6 and descent 3.3 give ascent 13, height round(15.9) = 16
    // and descent 3.
    font.ascent = static_cast<int>(std::lround(metrics.ascent()));
    if (fm) {
        fm->ascent = font.ascent;
        fm->height = static_cast<int>(std::lround(metrics.ascent() + metrics.descent()));
        fm->descent = fm->height - fm->ascent;
    }
    // operator[] creates the table for a new font key. A pointer to a std::map value stays valid
    // as later keys are inserted.
    fontWidths_[made] = &widths_[font.font.key()];
    return made;
}

int CachingLitehtmlContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) {
    // at() throws std::out_of_range for a handle this container's create_font did not return. The
    // 0 placeholder is replaced on the first measurement, which is rounded up from the fractional
    // advance.
    auto [width, added] = fontWidths_.at(hFont)->try_emplace(text, 0);
    if (added) {
        width->second = static_cast<int>(std::ceil(
            QFontMetricsF(fontOf(hFont).font).horizontalAdvance(QString::fromUtf8(text))));
    }
    return width->second;
}

void CachingLitehtmlContainer::split_text(
    const char* text, const std::function<void(const litehtml::tchar_t*)>& on_word,
    const std::function<void(const litehtml::tchar_t*)>& on_space) {
    const QString all = QString::fromUtf8(text);
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, all);
    qsizetype start = 0;
    // toNextBoundary returns -1 once the text runs out, which ends the loop. For "ab cd", the
    // boundaries at 3 and 5 give on_word("ab"), on_space(" ") and on_word("cd").
    for (qsizetype end = breaks.toNextBoundary(); end > 0; end = breaks.toNextBoundary()) {
        qsizetype wordEnd = end;
        while (wordEnd > start && all[wordEnd - 1].isSpace()) {
            --wordEnd;
        }
        if (wordEnd > start) {
            // The UTF-8 buffer is a temporary that lives only until this call returns, so a
            // callback must copy the text to keep it.
            on_word(all.mid(start, wordEnd - start).toUtf8().constData());
        }
        for (qsizetype i = wordEnd; i < end; ++i) {
            on_space(QString(all[i]).toUtf8().constData());
        }
        start = end;
    }
}

} // namespace bench
