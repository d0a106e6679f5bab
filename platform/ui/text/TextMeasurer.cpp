#include "platform/ui/text/TextMeasurer.h"

#include "platform/foundation/AppIdentity.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <list>
#include <unordered_map>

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
constexpr double pixelsPerPoint = FontFace::pixelsPerPoint;
// Line width in pixels used when nothing wraps (QTextLayout works in 26.6 fixed point).
constexpr double unlimitedWidth = 1e7;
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

QFont makeFont(const Font& font, double kern) {
    QStringList families;
    for (const std::string& name : familyNames(font.family)) {
        families.append(QString::fromStdString(name));
    }
    QFont f(families);
    f.setItalic(font.italic);
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pointSize * pixelsPerPoint))));
    f.setWeight(static_cast<QFont::Weight>(qtWeight(font.weight)));
    f.setHintingPreference(QFont::PreferNoHinting);
    if (kern != 0) {
        f.setLetterSpacing(QFont::AbsoluteSpacing, kern * pixelsPerPoint);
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

// Width of a string laid out on one line.
double advance(const QString& s, const QFont& font) {
    double width = 0;
    withOneLine(s, font, [&](QTextLayout&, QTextLine& line) { width = line.naturalTextWidth(); });
    return width;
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

struct Key {
    std::string text;
    TextStyle style;
    friend bool operator==(const Key&, const Key&) = default;
};

struct KeyHash {
    std::size_t operator()(const Key& k) const {
        std::size_t h = std::hash<std::string>{}(k.text);
        auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
        mix(std::hash<double>{}(k.style.font.pointSize));
        mix(static_cast<std::size_t>(k.style.font.weight));
        mix(static_cast<std::size_t>(k.style.font.family) * 2 + (k.style.font.italic ? 1 : 0));
        mix(std::hash<double>{}(k.style.maxWidth));
        mix(static_cast<std::size_t>(k.style.numberOfLines));
        mix(std::hash<double>{}(k.style.lineSpacing));
        mix(std::hash<double>{}(k.style.kern));
        mix(static_cast<std::size_t>(k.style.alignment));
        return h;
    }
};

TextLayout compute(const std::string& text, const TextStyle& style) {
    TextLayout result;
    if (text.empty()) {
        return result;
    }
    QFont font = makeFont(style.font, style.kern);
    QFontMetricsF metrics(font);
    double ascent = metrics.ascent() / pixelsPerPoint;
    double lineHeight = ascent + metrics.descent() / pixelsPerPoint;

    QString source = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    std::vector<std::size_t> offsets = utf8Offsets(source, text.size());
    source.replace(QChar('\n'), QChar::LineSeparator);

    bool wraps = style.maxWidth > 0;
    double maxWidth = style.maxWidth * pixelsPerPoint;
    QTextLayout layout(source, font);
    QTextOption option;
    option.setUseDesignMetrics(true);
    option.setWrapMode(wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);

    struct Range {
        qsizetype begin;
        qsizetype end;
        double width;
    };
    std::vector<Range> ranges;
    auto limit = static_cast<std::size_t>(std::max(style.numberOfLines, 0));
    bool truncated = false;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        if (limit > 0 && ranges.size() == limit) {
            truncated = true;
            break;
        }
        line.setLineWidth(wraps ? maxWidth : unlimitedWidth);
        qsizetype begin = line.textStart();
        ranges.push_back(
            {begin, trimmedEnd(source, begin, begin + line.textLength()), line.naturalTextWidth()});
    }
    layout.endLayout();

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
        r.width /= pixelsPerPoint;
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

} // namespace

struct TextMeasurer::Cache {
    using Entry = std::pair<Key, TextLayout>;
    std::list<Entry> order; // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index;
    std::vector<std::pair<Font, double>> lineHeights;
    std::size_t laidOutBytes = 0;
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
    Key key{text, style};
    if (auto it = cache_->index.find(key); it != cache_->index.end()) {
        cache_->order.splice(cache_->order.begin(), cache_->order, it->second);
        return it->second->second;
    }
    TextLayout result = compute(text, style);
    cache_->laidOutBytes += text.size();
    cache_->order.emplace_front(std::move(key), result);
    cache_->index.emplace(cache_->order.front().first, cache_->order.begin());
    if (cache_->order.size() > cacheCapacity) {
        cache_->index.erase(cache_->order.back().first);
        cache_->order.pop_back();
    }
    return result;
}

namespace {

// One unwrapped line of `text` in `style`, in Qt's pixels, with the UTF-8 offset of each of its
// UTF-16 positions.
struct SingleLine {
    SingleLine(const std::string& text, const TextStyle& style)
        : source(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))),
          offsets(utf8Offsets(source, text.size())),
          layout(source, makeFont(style.font, style.kern)) {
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
    QString source;
    std::vector<std::size_t> offsets;
    QTextLayout layout;
    QTextLine line;
};

} // namespace

double TextMeasurer::caretX(const std::string& text, const TextStyle& style, std::size_t offset) {
    if (text.empty() || offset == 0) {
        return 0;
    }
    SingleLine single(text, style);
    if (!single.line.isValid()) {
        return 0;
    }
    auto position =
        static_cast<int>(std::lower_bound(single.offsets.begin(), single.offsets.end(), offset) -
                         single.offsets.begin());
    return single.line.cursorToX(position) / pixelsPerPoint;
}

std::size_t TextMeasurer::offsetAtX(const std::string& text, const TextStyle& style, double x) {
    if (text.empty()) {
        return 0;
    }
    SingleLine single(text, style);
    if (!single.line.isValid()) {
        return 0;
    }
    // The caret positions between user-perceived characters, found by their x: Qt's own
    // x-to-cursor can answer past the next character where one is drawn with several glyphs (a
    // family, a flag, a skin tone the emoji font has no single picture for).
    std::vector<int> positions{0};
    for (int at = 0; at < single.source.size();) {
        int next = single.layout.nextCursorPosition(at);
        if (next <= at) {
            break;
        }
        positions.push_back(at = next);
    }
    const double target = x * pixelsPerPoint;
    auto xOf = [&](int position) { return single.line.cursorToX(position); };
    auto after = std::partition_point(positions.begin(), positions.end(),
                                      [&](int position) { return xOf(position) < target; });
    if (after == positions.end() ||
        (after != positions.begin() && target - xOf(*(after - 1)) <= xOf(*after) - target)) {
        --after;
    }
    return single.offsets[static_cast<std::size_t>(*after)];
}

double TextMeasurer::lineHeight(const Font& font) {
    for (const auto& [known, height] : cache_->lineHeights) {
        if (known == font) {
            return height;
        }
    }
    QFontMetricsF metrics(makeFont(font, 0));
    double height = (metrics.ascent() + metrics.descent()) / pixelsPerPoint;
    cache_->lineHeights.emplace_back(font, height);
    return height;
}

std::size_t TextMeasurer::laidOutBytes() const {
    return cache_->laidOutBytes;
}

FontFace TextMeasurer::fontFace(const Font& font, double kern) const {
    return {familyNames(font.family), std::max(font.pointSize, 0.01), qtWeight(font.weight), kern,
            font.italic};
}

std::string TextMeasurer::resolvedFamily() {
    return QFontInfo(makeFont(Font{}, 0)).family().toStdString();
}

} // namespace ui
