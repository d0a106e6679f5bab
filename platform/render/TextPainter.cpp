#include "platform/render/TextPainter.h"

#include <QFont>
#include <QImage>
#include <QTextLayout>

namespace render {

namespace {

constexpr std::size_t keptLines = 512;

// Lines are shaped on a 72-dpi device, where a point of font size is one unit, as measured.
const QPaintDevice* device() {
    static QImage image = [] {
        QImage i(1, 1, QImage::Format_ARGB32_Premultiplied);
        i.setDotsPerMeterX(2835);
        i.setDotsPerMeterY(2835);
        return i;
    }();
    return &image;
}

QFont qFont(const ui::FontFace& face) {
    QFont font(QString::fromStdString(face.family));
    font.setPointSizeF(face.pixelSize);
    font.setWeight(static_cast<QFont::Weight>(face.weight));
    font.setHintingPreference(QFont::PreferNoHinting);
    if (face.letterSpacing != 0) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, face.letterSpacing);
    }
    return font;
}

std::string keyOf(const std::string& text, const ui::FontFace& face) {
    std::string key = face.family;
    key += '\0';
    key += std::to_string(face.pixelSize) + '/' + std::to_string(face.weight) + '/' +
           std::to_string(face.letterSpacing);
    key += '\0';
    key += text;
    return key;
}

} // namespace

const TextPainter::Shaped& TextPainter::shape(const std::string& text, const ui::FontFace& face) {
    auto [it, inserted] = lines_.try_emplace(keyOf(text, face));
    Shaped& shaped = it->second;
    shaped.used = true;
    if (!inserted) {
        return shaped;
    }
    QTextLayout layout(QString::fromStdString(text), qFont(face), device());
    QTextOption option;
    option.setUseDesignMetrics(true);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(1e6);
        line.setPosition({0, 0});
        shaped.ascent = line.ascent();
    }
    layout.endLayout();
    shaped.runs = layout.glyphRuns();
    return shaped;
}

void TextPainter::paint(QPainter& painter, const ui::TextLayout& layout, const ui::FontFace& face,
                        QPointF origin, QColor color) {
    painter.setPen(color);
    for (const ui::TextLine& line : layout.lines) {
        if (line.text.empty()) {
            continue;
        }
        const Shaped& shaped = shape(line.text, face);
        QPointF at = origin + QPointF(line.x, line.baseline - shaped.ascent);
        for (const QGlyphRun& run : shaped.runs) {
            painter.drawGlyphRun(at, run);
        }
    }
}

void TextPainter::endFrame() {
    if (lines_.size() > keptLines) {
        std::erase_if(lines_, [](const auto& item) { return !item.second.used; });
    }
    for (auto& [key, shaped] : lines_) {
        shaped.used = false;
    }
}

} // namespace render
