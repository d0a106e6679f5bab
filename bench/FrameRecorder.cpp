/*
 * Implements a canvas that forwards every drawing call to the Qt canvas and also appends a
 * self-contained record of it. Each call first goes through begin, which captures the painter's
 * device transform, opacity and clip. Distinct clip paths are stored once in clips_, and ops refer
 * to them by index. replay then walks the ops in order on a fresh QPainter, changing painter state
 * only where it differs from the previous op. Text can be replayed either as the recorded glyph
 * runs or as one prepared static text per line.
 */
#include "bench/FrameRecorder.h"

#include "platform/ui/text/TextMeasurer.h"
#include "platform/ui/views/Image.h"

#include <cmath>

namespace bench {

namespace {

// The font a line is drawn in, at its size in points (a pixel a point before the transform).
QFont drawnFont(const ui::Font& font, double kern) {
    // Family list, pixel size, weight, italics and letter spacing all come from the shared text
    // measurer's face for this font and kern. The pixel size is rounded to whole pixels.
    const ui::FontFace face = ui::TextMeasurer::shared().fontFace(font, kern);
    QStringList families;
    for (const std::string& name : face.families) {
        families.append(QString::fromStdString(name));
    }
    QFont drawn(families);
    drawn.setPixelSize(static_cast<int>(std::lround(face.pixelSize)));
    drawn.setWeight(static_cast<QFont::Weight>(face.weight));
    drawn.setItalic(face.italic);
    drawn.setHintingPreference(QFont::PreferNoHinting);
    if (face.letterSpacing != 0) {
        drawn.setLetterSpacing(QFont::AbsoluteSpacing, face.letterSpacing);
    }
    return drawn;
}

} // namespace

FrameRecorder::Op FrameRecorder::begin(Kind kind, bool antialiased) {
    place();
    QPainter& p = painter();
    // The painter's world transform is applied first, then the canvas offset, giving device
    // coordinates.
    QTransform device = p.worldTransform() * QTransform::fromTranslate(offset().x(), offset().y());
    int clip = -1;
    if (p.hasClipping()) {
        // Clips are kept in device coordinates, so replay can set them under an identity
        // transform. A clip equal to the last one reuses its index, so unchanged clips cost no
        // state change in replay.
        QPainterPath path = device.map(p.clipPath());
        if (clips_.empty() || !(clips_.back() == path)) {
            clips_.push_back(path);
        }
        clip = static_cast<int>(clips_.size()) - 1;
    }
    // Value-initialised, so fields an op kind does not use stay empty.
    Op op{};
    op.kind = kind;
    op.transform = device;
    op.opacity = p.opacity();
    op.clip = clip;
    op.antialiased = antialiased;
    return op;
}

void FrameRecorder::fillRect(foundation::Rect rect, foundation::Color color) {
    Op op = begin(Kind::Rect, false);
    op.rect = qRect(rect);
    op.color = qColor(color);
    ops_.push_back(op);
    QtCanvas::fillRect(rect, color);
}

void FrameRecorder::fillPath(const ui::Path& path, foundation::Color color, bool antialiased) {
    Op op = begin(Kind::Path, antialiased);
    op.path = qPath(path);
    op.color = qColor(color);
    ops_.push_back(op);
    QtCanvas::fillPath(path, color, antialiased);
}

void FrameRecorder::fillEllipse(foundation::Rect rect, foundation::Color color,
                                ui::Stroke outline) {
    Op op = begin(Kind::Ellipse, true);
    op.rect = qRect(rect);
    op.color = qColor(color);
    // A zero-width outline is recorded as no pen at all.
    op.pen = outline.width > 0 ? QPen(qColor(outline.color), outline.width) : QPen(Qt::NoPen);
    ops_.push_back(op);
    QtCanvas::fillEllipse(rect, color, outline);
}

void FrameRecorder::strokeLine(foundation::Point from, foundation::Point to,
                               foundation::Color color, double width) {
    Op op = begin(Kind::Line, true);
    // The alpha is set as a fraction straight from the colour's double value.
    QColor fine(color.red, color.green, color.blue);
    fine.setAlphaF(static_cast<float>(color.alpha));
    op.pen = QPen(fine, width, Qt::SolidLine, Qt::RoundCap);
    op.from = {from.x, from.y};
    op.to = {to.x, to.y};
    ops_.push_back(op);
    QtCanvas::strokeLine(from, to, color, width);
}

void FrameRecorder::drawImage(const std::shared_ptr<ui::Image>& image, foundation::Rect rect,
                              std::optional<foundation::Color> tint) {
    Op op = begin(Kind::Image, false);
    op.rect = qRect(rect);
    const ui::Image::Pixels& px = image->pixels();
    QImage pixels(reinterpret_cast<const uchar*>(px.argb.data()), px.width, px.height,
                  static_cast<qsizetype>(px.width) * 4, QImage::Format_ARGB32_Premultiplied);
    // copy() gives the op its own pixels, detached from the image's buffer that the QImage only
    // wrapped.
    op.image = pixels.copy();
    if (tint) {
        QPainter painter(&op.image);
        // SourceIn keeps each pixel's alpha and replaces its colour with the tint.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(op.image.rect(), qColor(*tint));
    }
    QRectF device = op.transform.mapRect(op.rect);
    // Smoothing is off only for a pixel-for-pixel draw: a transform of at most scale and
    // translation, and a device size equal to the image size. A 40×40 image in a 20×20 rect at
    // scale 2 maps to 40×40 device pixels, so smooth is false.
    op.smooth = !(op.transform.type() <= QTransform::TxScale &&
                  std::abs(device.width() - op.image.width()) < 1e-6 &&
                  std::abs(device.height() - op.image.height()) < 1e-6);
    // Empty images and rects are not recorded, but they are still passed on to the canvas below.
    if (!op.image.isNull() && !rect.isEmpty()) {
        ops_.push_back(op);
    }
    QtCanvas::drawImage(image, rect, tint);
}

void FrameRecorder::drawText(const ui::TextLayout& layout, const ui::Font& font, double kern,
                             foundation::Point origin, foundation::Color color) {
    for (const ui::TextLine& line : layout.lines) {
        if (line.text.empty()) {
            continue;
        }
        const render::TextPainter::Shaped& shaped = text().shape(line.text, font, kern);
        for (const QGlyphRun& run : shaped.runs) {
            Op op = begin(Kind::Glyphs, false);
            // The point is the top of the line's box, the baseline minus the shaped ascent, and
            // every run of the line shares it.
            op.from = QPointF(origin.x + line.x, origin.y + line.baseline - shaped.ascent);
            op.color = qColor(color);
            op.glyphs = run;
            // Only the first run carries the static text for the whole line, so static-text replay
            // draws each line once and skips its other runs.
            if (&run == &shaped.runs.front()) {
                op.font = drawnFont(font, kern);
                op.line.emplace(QString::fromStdString(line.text));
                op.line->setTextFormat(Qt::PlainText);
                op.line->prepare(op.transform, op.font);
            }
            ops_.push_back(op);
        }
    }
    QtCanvas::drawText(layout, font, kern, origin, color);
}

void FrameRecorder::replay(QImage& frame, Text text) const {
    QPainter p(&frame);
    // These start values match a new QPainter: no clip, full opacity, and no antialiasing or
    // smooth-pixmap hints.
    int clip = -1;
    double opacity = 1;
    bool antialiased = false;
    bool smooth = false;
    for (const Op& op : ops_) {
        if (op.clip != clip) {
            clip = op.clip;
            if (clip < 0) {
                p.setClipping(false);
            } else {
                // Clip paths are in device coordinates, so the identity transform is set before
                // the clip; the op's own transform follows right after.
                p.setWorldTransform(QTransform());
                p.setClipPath(clips_[static_cast<std::size_t>(clip)]);
            }
        }
        if (op.opacity != opacity) {
            opacity = op.opacity;
            p.setOpacity(opacity);
        }
        if (op.antialiased != antialiased) {
            antialiased = op.antialiased;
            p.setRenderHint(QPainter::Antialiasing, antialiased);
        }
        p.setWorldTransform(op.transform);
        switch (op.kind) {
        case Kind::Rect:
            p.fillRect(op.rect, op.color);
            break;
        case Kind::Path:
            p.fillPath(op.path, op.color);
            break;
        case Kind::Ellipse:
            p.setPen(op.pen);
            p.setBrush(op.color);
            p.drawEllipse(op.rect);
            break;
        case Kind::Line:
            p.setPen(op.pen);
            p.drawLine(op.from, op.to);
            break;
        case Kind::Image:
            if (op.smooth != smooth) {
                smooth = op.smooth;
                p.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
            }
            p.drawImage(op.rect, op.image, QRectF(op.image.rect()));
            break;
        case Kind::Glyphs:
            p.setPen(op.color);
            if (text == Text::GlyphRuns) {
                p.drawGlyphRun(op.from, op.glyphs);
            } else if (op.line) {
                p.setFont(op.font);
                p.drawStaticText(op.from, *op.line);
            }
            break;
        }
    }
}

} // namespace bench
