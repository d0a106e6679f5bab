#include "platform/ui/text/TextMeasurer.h"

#include "platform/foundation/AppIdentity.h"
#include "platform/foundation/LruCache.h"
#include "platform/foundation/TextBreaks.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace ui {

namespace {

constexpr const char* fontFamilyName = "Noto Sans CJK SC";
constexpr const char* monospaceFamilyName = "Noto Sans Mono CJK SC";

// Where the font has no glyph for an emoji, Qt's own fallback may pick a black-and-white one.
constexpr const char* emojiFamilyName = "Noto Color Emoji";

std::vector<std::string> familyNames(FontFamily family) {
    return {family == FontFamily::Monospace ? monospaceFamilyName : fontFamilyName,
            emojiFamilyName};
}
constexpr std::size_t cacheCapacity = 256;
// Widths of runs measured whole: the words a few pages use.
constexpr std::size_t runCacheCapacity = 4096;
// One-line layouts kept for caret positions: a screenful of lines and then some.
constexpr std::size_t lineCacheCapacity = 64;
// Sizes are measured to the nearest step of this many points, and at least one step.
constexpr double pointStep = 1.0 / 64;
constexpr double measuringPixels = FontFace::measuringPixels;
// Line width in pixels used when nothing wraps (QTextLayout works in 26.6 fixed point).
constexpr double unlimitedWidth = 1e7;
// The step of QTextLayout's widths, in pixels.
constexpr double layoutStep = 1.0 / 64;
const QString ellipsis = QString(QChar(0x2026));

void ensureApplication() {
    if (QCoreApplication::instance()) {
        return;
    }
    static std::string program = foundation::AppIdentity::current().programName;
    static int argc = 3;
    static char arg1[] = "-platform";
    static char arg2[] = "offscreen";
    static char* argv[] = {program.data(), arg1, arg2, nullptr};
    // Lives as long as the process.
    new QGuiApplication(argc, argv);
}

int qtWeight(FontWeight weight) {
    switch (weight) {
    case FontWeight::Medium:
        return QFont::Medium;
    case FontWeight::Bold:
        return QFont::Bold;
    case FontWeight::Regular:
        break;
    }
    return QFont::Normal;
}

double measuredSize(const Font& font) {
    return std::max(std::round(font.pointSize / pointStep) * pointStep, pointStep);
}

// Pixels of the measuring font per point of `font`.
double pixelsPerPoint(const Font& font) {
    return measuringPixels / measuredSize(font);
}

QFont makeFont(const Font& font, double kern) {
    QStringList families;
    for (const std::string& name : familyNames(font.family)) {
        families.append(QString::fromStdString(name));
    }
    QFont f(families);
    f.setItalic(font.italic);
    f.setPixelSize(static_cast<int>(measuringPixels));
    f.setWeight(static_cast<QFont::Weight>(qtWeight(font.weight)));
    f.setHintingPreference(QFont::PreferNoHinting);
    if (kern != 0) {
        f.setLetterSpacing(QFont::AbsoluteSpacing, kern * pixelsPerPoint(font));
    }
    return f;
}

// Byte offset in the UTF-8 source of each UTF-16 position of its QString (one past the end too).
std::vector<std::size_t> utf8Offsets(const QString& s, std::size_t byteLength) {
    std::vector<std::size_t> offsets(static_cast<std::size_t>(s.size()) + 1);
    std::size_t bytes = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        offsets[static_cast<std::size_t>(i)] = std::min(bytes, byteLength);
        char16_t u = s[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            offsets[static_cast<std::size_t>(i + 1)] = std::min(bytes, byteLength);
            ++i;
            bytes += 4;
        } else {
            bytes += u < 0x80 ? 1 : u < 0x800 ? 2 : 3;
        }
    }
    offsets.back() = std::min(bytes, byteLength);
    return offsets;
}

// Lays `s` out on one unwrapped line and hands the layout and the line to `use`; nothing is
// handed when the layout makes no line.
template <class Use> void withOneLine(const QString& s, const QFont& font, Use use) {
    QTextLayout layout(s, font);
    QTextOption option;
    option.setUseDesignMetrics(true);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(unlimitedWidth);
        use(layout, line);
    }
    layout.endLayout();
}

// Advance width of a string laid out on one line. Qt's natural width also counts the ink that
// overhangs the last advance (a slanted glyph's top): that widens what is drawn, not the text.
double advance(const QString& s, const QFont& font) {
    double width = 0;
    withOneLine(s, font, [&](QTextLayout&, QTextLine& line) { width = line.horizontalAdvance(); });
    return width;
}

// Lays `line` out to hold the most text whose advance fits `width`, as text is measured. Qt's own
// fit also counts the ink the last glyph puts past its advance, but looks at that ink only where
// the font's largest overhang, `overhang`, could reach past the line: laid out that much wider,
// the line takes every break whose advance fits and maybe more. The widest width that takes no
// more is then searched for, first at the natural width of the line that takes too much and just
// under it, which usually drops its last break, else by halves. Qt does not always find the same
// ink for a glyph, so a line that still takes too much is fitted as Qt fits it, which never takes
// more than fits. Advances are compared within Qt's rounding of widths.
void fitLine(QTextLine& line, double width, double overhang) {
    auto fits = [&] { return line.horizontalAdvance() <= width + layoutStep / 2; };
    double high = width + overhang;
    line.setLineWidth(high);
    if (fits()) {
        return;
    }
    double low = width;
    double natural = line.naturalTextWidth();
    bool atLow = false;
    while (high - low > layoutStep) {
        double middle = natural;
        if (middle <= low || middle >= high) {
            middle = natural - layoutStep;
        }
        if (middle <= low || middle >= high) {
            middle = (low + high) / 2;
        }
        line.setLineWidth(middle);
        atLow = fits();
        if (atLow) {
            low = middle;
        } else {
            high = middle;
            natural = line.naturalTextWidth();
        }
    }
    if (!atLow) {
        line.setLineWidth(low);
        if (!fits() && low > width) {
            line.setLineWidth(width);
        }
    }
}

qsizetype trimmedEnd(const QString& s, qsizetype begin, qsizetype end) {
    while (end > begin && (s[end - 1].isSpace() || s[end - 1] == QChar::LineSeparator)) {
        --end;
    }
    return end;
}

// The longest start of `s` that fits `width` with "…" after it.
qsizetype fittingPrefix(const QString& s, const QFont& font, double width) {
    qsizetype pos = 0;
    withOneLine(s, font, [&](QTextLayout& layout, QTextLine& line) {
        pos = line.xToCursor(width, QTextLine::CursorBetweenCharacters);
        while (pos > 0 && line.cursorToX(pos) > width) {
            pos = layout.previousCursorPosition(static_cast<int>(pos));
        }
    });
    return pos;
}

// A line: its range in the text laid out, without trailing spaces, and its advance in pixels.
struct Range {
    qsizetype begin;
    qsizetype end;
    double width;
};

// How lines are laid out: in a font, fitted to a width in pixels, or unwrapped where it is 0.
struct LineFit {
    const QFont& font;
    double width;
    double overhang;
};

// Lays out the lines of `layout`, whose text starts at `from` in `source`, into `out` until the
// text ends or `out` holds `most`; answers where the last line ends, its trailing spaces included.
qsizetype addLines(QTextLayout& layout, const QString& source, qsizetype from, const LineFit& fit,
                   std::size_t most, std::vector<Range>& out) {
    QTextOption option;
    option.setUseDesignMetrics(true);
    option.setWrapMode(fit.width > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                     : QTextOption::NoWrap);
    layout.setTextOption(option);
    qsizetype end = from;
    layout.beginLayout();
    while (out.size() < most) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        if (fit.width > 0) {
            fitLine(line, fit.width, fit.overhang);
        } else {
            line.setLineWidth(unlimitedWidth);
        }
        const qsizetype begin = from + line.textStart();
        end = begin + line.textLength();
        out.push_back({begin, trimmedEnd(source, begin, end), line.horizontalAdvance()});
    }
    layout.endLayout();
    return end;
}

// The first `most` lines of `source`, the UTF-16 of `text`, whose UTF-8 offsets are `offsets`.
// Qt looks for the end of a wrapped line as far as the end of the unbroken run it starts in, so
// wrapped text is handed over a piece at a time, as a text view's: a long run handed whole would
// cost its length for each of its lines. `longestPiece` keeps the most bytes handed at once.
std::vector<Range> layOutLines(const std::string& text, const QString& source,
                               const std::vector<std::size_t>& offsets, const LineFit& fit,
                               std::size_t most, std::size_t& longestPiece) {
    std::vector<Range> lines;
    // Unwrapped text is laid out whole, and so is text too short to hold a character to split.
    if (fit.width <= 0 || text.size() <= foundation::TextBreaks::maxClusterCodePoints) {
        if (fit.width > 0) {
            longestPiece = std::max(longestPiece, text.size());
        }
        QTextLayout layout(source, fit.font);
        addLines(layout, source, 0, fit, most, lines);
        return lines;
    }
    foundation::TextBreaks breaks(text);
    std::size_t bytes = TextMeasurer::pieceBytes;
    for (qsizetype from = 0; from < source.size() && lines.size() < most;) {
        const std::size_t start = offsets[static_cast<std::size_t>(from)];
        const auto [endByte, cut] = breaks.piece(start, bytes);
        longestPiece = std::max(longestPiece, endByte - start);
        const auto to = static_cast<qsizetype>(
            std::lower_bound(offsets.begin(), offsets.end(), endByte) - offsets.begin());
        QTextLayout layout(source.mid(from, to - from), fit.font);
        const std::size_t before = lines.size();
        const qsizetype end = addLines(layout, source, from, fit, most, lines);
        // Qt adds an empty line after a piece's final line separator: the next piece's first.
        if (to < source.size() && lines.size() > before && lines.back().begin == to) {
            lines.pop_back();
        }
        // A cut piece's last line may go on past it: it is laid out again with the next piece,
        // or, when it is the piece's only line, with a longer piece.
        if (cut && end == to) {
            if (lines.size() - before <= 1) {
                lines.resize(before);
                bytes *= 2;
                continue;
            }
            from = lines.back().begin;
            lines.pop_back();
        } else {
            from = to;
        }
        bytes = TextMeasurer::pieceBytes;
    }
    return lines;
}

// Mixes the hash of one more field into a hash.
void mix(std::size_t& h, std::size_t v) {
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
}

std::size_t fontHash(std::size_t h, const Font& font, double kern) {
    mix(h, std::hash<double>{}(font.pointSize));
    mix(h, static_cast<std::size_t>(font.weight));
    mix(h, static_cast<std::size_t>(font.family) * 2 + (font.italic ? 1 : 0));
    mix(h, std::hash<double>{}(kern));
    return h;
}

struct Key {
    std::string text;
    TextStyle style;
    friend bool operator==(const Key&, const Key&) = default;
};

struct KeyHash {
    std::size_t operator()(const Key& k) const {
        std::size_t h = fontHash(std::hash<std::string>{}(k.text), k.style.font, k.style.kern);
        mix(h, std::hash<double>{}(k.style.maxWidth));
        mix(h, static_cast<std::size_t>(k.style.numberOfLines));
        mix(h, std::hash<double>{}(k.style.lineSpacing));
        mix(h, static_cast<std::size_t>(k.style.alignment));
        return h;
    }
};

// A text on one unwrapped line in a font: what caret positions are found in.
struct LineKey {
    std::string text;
    Font font;
    double kern;
    friend bool operator==(const LineKey&, const LineKey&) = default;
};

struct LineKeyHash {
    std::size_t operator()(const LineKey& k) const {
        return fontHash(std::hash<std::string>{}(k.text), k.font, k.kern);
    }
};

// Whether a character is as wide beside any other: CJK ideographs, kana and full-width forms,
// which Qt shapes without kerning or joining.
bool standsAlone(char32_t c) {
    return (c >= 0x3001 && c <= 0x303F) || (c >= 0x3041 && c <= 0x3096) ||
           (c >= 0x30A1 && c <= 0x30FA) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF01 && c <= 0xFF60);
}

TextLayout compute(const std::string& text, const TextStyle& style, std::size_t& longestPiece) {
    TextLayout result;
    if (text.empty()) {
        return result;
    }
    QFont font = makeFont(style.font, style.kern);
    const double scale = pixelsPerPoint(style.font);
    QFontMetricsF metrics(font);
    double ascent = metrics.ascent() / scale;
    double lineHeight = ascent + metrics.descent() / scale;

    QString source = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    std::vector<std::size_t> offsets = utf8Offsets(source, text.size());
    source.replace(QChar('\n'), QChar::LineSeparator);

    bool wraps = style.maxWidth > 0;
    double maxWidth = style.maxWidth * scale;
    const LineFit fit{font, wraps ? maxWidth : 0, std::max(-metrics.minRightBearing(), 0.0)};
    auto limit = static_cast<std::size_t>(std::max(style.numberOfLines, 0));
    // A line past the limit tells that text is left.
    std::vector<Range> ranges =
        layOutLines(text, source, offsets, fit,
                    limit > 0 ? limit + 1 : std::numeric_limits<std::size_t>::max(), longestPiece);
    const bool truncated = limit > 0 && ranges.size() > limit;
    if (truncated) {
        ranges.resize(limit);
    }

    std::vector<QString> strings;
    for (const Range& r : ranges) {
        strings.push_back(source.mid(r.begin, r.end - r.begin));
    }
    if (truncated && !ranges.empty()) {
        // The last line shows the rest of its paragraph, cut to fit with "…" after it.
        Range& last = ranges.back();
        qsizetype paragraphEnd = source.indexOf(QChar::LineSeparator, last.begin);
        if (paragraphEnd < 0) {
            paragraphEnd = source.size();
        }
        QString rest = source.mid(last.begin, paragraphEnd - last.begin);
        double room = wraps ? maxWidth - advance(ellipsis, font) : unlimitedWidth;
        qsizetype keep = rest.size();
        if (advance(rest, font) > room) {
            keep = fittingPrefix(rest, font, room);
        }
        keep = trimmedEnd(rest, 0, keep);
        last.end = last.begin + keep;
        strings.back() = rest.left(keep) + ellipsis;
        last.width = advance(strings.back(), font);
    }

    double widest = 0;
    for (Range& r : ranges) {
        r.width /= scale;
        widest = std::max(widest, r.width);
    }
    double layoutWidth = wraps ? style.maxWidth : widest;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const Range& r = ranges[i];
        double x = 0;
        if (style.alignment == TextAlignment::Center) {
            x = (layoutWidth - r.width) / 2;
        } else if (style.alignment == TextAlignment::Right) {
            x = layoutWidth - r.width;
        }
        double top = static_cast<double>(i) * (lineHeight + style.lineSpacing);
        std::size_t start = offsets[static_cast<std::size_t>(r.begin)];
        result.lines.push_back(
            {strings[i].toStdString(), start, offsets[static_cast<std::size_t>(r.end)] - start, x,
             top, top + ascent, r.width, lineHeight, truncated && i + 1 == ranges.size()});
    }
    auto n = static_cast<double>(ranges.size());
    result.size = {widest, n * lineHeight + std::max(n - 1, 0.0) * style.lineSpacing};
    return result;
}

// One unwrapped line of a text in a font, in Qt's pixels, with the UTF-8 offset of each of its
// UTF-16 positions and the positions between its user-perceived characters.
struct SingleLine {
    SingleLine(const std::string& text, const Font& font, double kern)
        : source(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))),
          offsets(utf8Offsets(source, text.size())), layout(source, makeFont(font, kern)),
          scale(pixelsPerPoint(font)) {
        QTextOption option;
        option.setUseDesignMetrics(true);
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        line = layout.createLine();
        if (line.isValid()) {
            line.setLineWidth(unlimitedWidth);
        }
        layout.endLayout();
    }
    // The caret's x at a UTF-16 position, in pixels.
    double xAt(int position) {
        if (xs.empty()) {
            xs.assign(static_cast<std::size_t>(source.size()) + 1, unknownX);
        }
        double& x =
            xs[static_cast<std::size_t>(std::clamp(position, 0, static_cast<int>(source.size())))];
        if (std::isnan(x)) {
            x = line.cursorToX(position);
        }
        return x;
    }
    const std::vector<int>& characterPositions() {
        if (positions.empty()) {
            positions.push_back(0);
            for (int at = 0; at < source.size();) {
                int next = layout.nextCursorPosition(at);
                if (next <= at) {
                    break;
                }
                positions.push_back(at = next);
            }
        }
        return positions;
    }
    QString source;
    std::vector<std::size_t> offsets;
    QTextLayout layout;
    QTextLine line;
    double scale;
    std::vector<int> positions;
    static constexpr double unknownX = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> xs;
};

} // namespace

struct TextMeasurer::Cache {
    // One call measures at a time: web pages are laid out on a thread of their own.
    std::mutex mutex;
    foundation::LruCache<Key, TextLayout, KeyHash> layouts{cacheCapacity};
    foundation::LruCache<LineKey, std::unique_ptr<SingleLine>, LineKeyHash> lines{
        lineCacheCapacity};
    std::vector<std::pair<Font, double>> lineHeights;
    // Per font, in measuring pixels: the characters that stand alone, and the runs between them.
    struct Widths {
        Font font;
        QFont qfont;
        std::unordered_map<char32_t, double> characters;
    };
    std::vector<Widths> widths;
    foundation::LruCache<LineKey, double, LineKeyHash> runs{runCacheCapacity};
    std::size_t laidOutBytes = 0;
    std::size_t longestPiece = 0;

    Widths& widthsOf(const Font& font) {
        auto found = std::find_if(widths.begin(), widths.end(),
                                  [&](const Widths& known) { return known.font == font; });
        if (found == widths.end()) {
            widths.push_back({font, makeFont(font, 0), {}});
            return widths.back();
        }
        return *found;
    }

    double runWidth(const QString& run, Widths& known) {
        LineKey key{run.toStdString(), known.font, 0};
        if (const double* found = runs.find(key)) {
            return *found;
        }
        laidOutBytes += key.text.size();
        return runs.insert(std::move(key), ui::advance(run, known.qfont));
    }

    double characterWidth(char32_t c, Widths& known) {
        auto [found, added] = known.characters.try_emplace(c, 0);
        if (added) {
            found->second = ui::advance(QString::fromUcs4(&c, 1), known.qfont);
        }
        return found->second;
    }

    // The line of `text` laid out in `style`'s font; null when Qt makes no line of it.
    SingleLine* line(const std::string& text, const TextStyle& style) {
        LineKey key{text, style.font, style.kern};
        std::unique_ptr<SingleLine>* found = lines.find(key);
        if (!found) {
            laidOutBytes += text.size();
            found = &lines.insert(std::move(key),
                                  std::make_unique<SingleLine>(text, style.font, style.kern));
        }
        return (*found)->line.isValid() ? found->get() : nullptr;
    }
};

TextMeasurer::TextMeasurer() : cache_(std::make_unique<Cache>()) {
    ensureApplication();
}

TextMeasurer::~TextMeasurer() = default;

TextMeasurer& TextMeasurer::shared() {
    static TextMeasurer measurer;
    return measurer;
}

TextLayout TextMeasurer::layout(const std::string& text, const TextStyle& style) {
    std::lock_guard lock(cache_->mutex);
    Key key{text, style};
    if (const TextLayout* found = cache_->layouts.find(key)) {
        return *found;
    }
    cache_->laidOutBytes += text.size();
    return cache_->layouts.insert(std::move(key), compute(text, style, cache_->longestPiece));
}

double TextMeasurer::advance(const std::string& text, const Font& font) {
    std::lock_guard lock(cache_->mutex);
    Cache::Widths& known = cache_->widthsOf(font);
    const std::u32string characters =
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdU32String();
    double width = 0;
    QString run;
    for (const char32_t c : characters) {
        if (!standsAlone(c)) {
            run.append(QString::fromUcs4(&c, 1));
            continue;
        }
        if (!run.isEmpty()) {
            width += cache_->runWidth(run, known);
            run.clear();
        }
        width += cache_->characterWidth(c, known);
    }
    if (!run.isEmpty()) {
        width += cache_->runWidth(run, known);
    }
    return width / pixelsPerPoint(font);
}

double TextMeasurer::caretX(const std::string& text, const TextStyle& style, std::size_t offset) {
    std::lock_guard lock(cache_->mutex);
    if (text.empty() || offset == 0) {
        return 0;
    }
    SingleLine* single = cache_->line(text, style);
    if (!single) {
        return 0;
    }
    auto position =
        static_cast<int>(std::lower_bound(single->offsets.begin(), single->offsets.end(), offset) -
                         single->offsets.begin());
    return single->xAt(position) / single->scale;
}

std::size_t TextMeasurer::offsetAtX(const std::string& text, const TextStyle& style, double x) {
    std::lock_guard lock(cache_->mutex);
    if (text.empty()) {
        return 0;
    }
    SingleLine* single = cache_->line(text, style);
    if (!single) {
        return 0;
    }
    // The caret positions between user-perceived characters, found by their x: Qt's own
    // x-to-cursor can answer past the next character where one is drawn with several glyphs (a
    // family, a flag, a skin tone the emoji font has no single picture for).
    const std::vector<int>& positions = single->characterPositions();
    const double target = x * single->scale;
    auto xOf = [&](int position) { return single->xAt(position); };
    auto after = std::partition_point(positions.begin(), positions.end(),
                                      [&](int position) { return xOf(position) < target; });
    if (after == positions.end() ||
        (after != positions.begin() && target - xOf(*(after - 1)) <= xOf(*after) - target)) {
        --after;
    }
    return single->offsets[static_cast<std::size_t>(*after)];
}

double TextMeasurer::lineHeight(const Font& font) {
    std::lock_guard lock(cache_->mutex);
    for (const auto& [known, height] : cache_->lineHeights) {
        if (known == font) {
            return height;
        }
    }
    QFontMetricsF metrics(makeFont(font, 0));
    double height = (metrics.ascent() + metrics.descent()) / pixelsPerPoint(font);
    cache_->lineHeights.emplace_back(font, height);
    return height;
}

std::size_t TextMeasurer::laidOutBytes() const {
    std::lock_guard lock(cache_->mutex);
    return cache_->laidOutBytes;
}

std::size_t TextMeasurer::takeLongestPiece() {
    std::lock_guard lock(cache_->mutex);
    return std::exchange(cache_->longestPiece, 0);
}

FontFace TextMeasurer::fontFace(const Font& font, double kern) const {
    return {familyNames(font.family), measuredSize(font), qtWeight(font.weight), kern, font.italic};
}

std::string TextMeasurer::resolvedFamily() {
    return QFontInfo(makeFont(Font{}, 0)).family().toStdString();
}

} // namespace ui
