#include "platform/render/TextPainter.h"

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
    QStringList families;
    for (const std::string& name : face.families) {
        families.append(QString::fromStdString(name));
    }
    QFont font(families);
    font.setPointSizeF(face.pixelSize);
    font.setWeight(static_cast<QFont::Weight>(face.weight));
    font.setItalic(face.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    if (face.letterSpacing != 0) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, face.letterSpacing);
    }
    return font;
}

} // namespace

TextPainter::Face& TextPainter::face(const ui::Font& font, double kern) {
    for (Face& known : faces_) {
        if (known.font == font && known.kern == kern) {
            return known;
        }
    }
    return faces_.emplace_back(
        Face{font, kern, qFont(ui::TextMeasurer::shared().fontFace(font, kern)), {}});
}

const TextPainter::Shaped& TextPainter::shape(const std::string& text, const ui::Font& font,
                                              double kern) {
    Face& f = face(font, kern);
    if (auto it = f.lines.find(std::string_view(text)); it != f.lines.end()) {
        it->second.used = true;
        return it->second;
    }
    Shaped& shaped = f.lines[text];
    ++lineCount_;
    QTextLayout layout(QString::fromStdString(text), f.qfont, device());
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

void TextPainter::paint(QPainter& painter, const ui::TextLayout& layout, const ui::Font& font,
                        double kern, QPointF origin, QColor color) {
    painter.setPen(color);
    for (const ui::TextLine& line : layout.lines) {
        if (line.text.empty()) {
            continue;
        }
        const Shaped& shaped = shape(line.text, font, kern);
        QPointF at = origin + QPointF(line.x, line.baseline - shaped.ascent);
        for (const QGlyphRun& run : shaped.runs) {
            painter.drawGlyphRun(at, run);
        }
    }
}

void TextPainter::endFrame() {
    if (lineCount_ > keptLines) {
        for (Face& f : faces_) {
            lineCount_ -=
                std::erase_if(f.lines, [](const auto& item) { return !item.second.used; });
        }
    }
    for (Face& f : faces_) {
        for (auto& [text, shaped] : f.lines) {
            shaped.used = false;
        }
    }
}

} // namespace render
