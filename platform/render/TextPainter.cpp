/*
 * Shapes and draws single lines of text, caching them per font and kern. A line is laid out once
 * with QTextLayout in a font at the measurer's fixed measuring pixel size. Its glyph positions are
 * then scaled, and its raw fonts are swapped for copies at the face's pixel size, so the glyphs
 * land where the measurer placed them. Shaped lines live in each face's map and are marked used
 * when drawn. endFrame prunes the unmarked ones when the total grows past a limit, then clears
 * every mark.
 */
#include "platform/render/TextPainter.h"

#include <QTextLayout>

namespace render {

namespace {

// Once more lines than this are cached across all faces, endFrame drops those not drawn since its
// previous call.
constexpr std::size_t keptLines = 512;

// The measurer's font: the measuring size, with no device.
QFont qFont(const ui::FontFace& face) {
    QStringList families;
    for (const std::string& name : face.families) {
        families.append(QString::fromStdString(name));
    }
    QFont font(families);
    font.setPixelSize(ui::FontFace::measuringPixels);
    font.setWeight(static_cast<QFont::Weight>(face.weight));
    font.setItalic(face.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    // The spacing is given at the face's pixel size, so it is rescaled to the measuring size the
    // layout uses.
    if (face.letterSpacing != 0) {
        font.setLetterSpacing(QFont::AbsoluteSpacing,
                              face.letterSpacing * ui::FontFace::measuringPixels / face.pixelSize);
    }
    return font;
}

} // namespace

TextPainter::Face& TextPainter::face(const ui::Font& font, double kern) {
    // Faces are found by a linear search on font and kern. An unseen pair adds a face that stays
    // for the painter's lifetime.
    for (Face& known : faces_) {
        if (known.font == font && known.kern == kern) {
            return known;
        }
    }
    ui::FontFace fontFace = ui::TextMeasurer::shared().fontFace(font, kern);
    return faces_.emplace_back(Face{font, kern, qFont(fontFace), fontFace.pixelSize, {}, {}});
}

// Each distinct measuring raw font gets one copy at the face's size, which is reused by later runs
// in that font.
const QRawFont& TextPainter::Face::sized(const QRawFont& measuring) {
    for (const auto& [known, drawn] : drawnFonts) {
        if (known == measuring) {
            return drawn;
        }
    }
    QRawFont drawn = measuring;
    drawn.setPixelSize(pointSize);
    return drawnFonts.emplace_back(measuring, drawn).second;
}

const TextPainter::Shaped& TextPainter::shape(const std::string& text, const ui::Font& font,
                                              double kern) {
    Face& f = face(font, kern);
    // The transparent hash allows lookup by string_view without building a key string. A hit is
    // marked as drawn this frame.
    if (auto it = f.lines.find(std::string_view(text)); it != f.lines.end()) {
        it->second.used = true;
        return it->second;
    }
    // The new entry is counted at once and starts out used, so it survives the next endFrame.
    Shaped& shaped = f.lines[text];
    ++lineCount_;
    // Laid out as measured, then drawn in the font at its size with the positions scaled alike.
    QTextLayout layout(QString::fromStdString(text), f.qfont);
    QTextOption option;
    option.setUseDesignMetrics(true);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // The ratio of drawn to measured size, applied to the ascent and to every glyph position.
    const double scale = f.pointSize / ui::FontFace::measuringPixels;
    if (line.isValid()) {
        // A very large line width with no wrapping keeps the whole text on this single line.
        line.setLineWidth(1e7);
        line.setPosition({0, 0});
        shaped.ascent = line.ascent() * scale;
    }
    layout.endLayout();
    for (QGlyphRun run : layout.glyphRuns()) {
        QList<QPointF> positions = run.positions();
        for (QPointF& position : positions) {
            position *= scale;
        }
        run.setPositions(positions);
        run.setRawFont(f.sized(run.rawFont()));
        shaped.runs.append(run);
    }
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
        // Runs are positioned from the line's top, so subtracting the ascent puts the glyph
        // baseline at line.baseline.
        QPointF at = origin + QPointF(line.x, line.baseline - shaped.ascent);
        for (const QGlyphRun& run : shaped.runs) {
            painter.drawGlyphRun(at, run);
        }
    }
}

void TextPainter::endFrame() {
    // Pruning happens only past the limit, but marks are cleared on every call. After a prune,
    // only lines drawn since the previous endFrame remain.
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
