#include "platform/render/TextFieldPainter.h"

#include "platform/ui/text/TextMeasurer.h"

#include <QRectF>
#include <QString>

namespace render {

namespace {

// A secure text's dots, in ems of the field's font.
constexpr double dotPitchEm = 0.6;
constexpr double dotDiameterEm = 0.35;

QColor qColor(foundation::Color c) {
    return QColor(c.red, c.green, c.blue, qRound(c.alpha * 255));
}

// Left edge of content `width` wide in `room` after `left`: aligned when it fits, else pushed
// left so that its end stays in view.
double startOf(double width, double left, double room, ui::TextAlignment alignment) {
    if (width > room) {
        return left + room - width;
    }
    switch (alignment) {
    case ui::TextAlignment::Center:
        return left + (room - width) / 2;
    case ui::TextAlignment::Right:
        return left + room - width;
    default:
        return left;
    }
}

} // namespace

void TextFieldPainter::paint(QPainter& painter, const ui::TextField& field, double scale,
                             TextPainter& text) {
    foundation::Rect bounds = field.bounds();
    foundation::Rect textRect = field.textRect();
    QRectF area(textRect.x() - bounds.x(), textRect.y() - bounds.y(), textRect.width(),
                textRect.height());
    if (area.isEmpty()) {
        return;
    }
    ui::TextMeasurer& measurer = ui::TextMeasurer::shared();
    ui::Font font = field.font();
    ui::FontFace face = measurer.fontFace(font);
    double lineHeight = measurer.lineHeight(font);
    double top = area.y() + (area.height() - lineHeight) / 2;
    double caretWidth = field.isEditing() ? caretPixels / scale : 0;
    double room = area.width() - caretWidth;
    ui::TextStyle style{font, 0, 1};

    // A secure text is drawn as round dots at a fixed pitch, as a phone draws it: the font's
    // bullet is a full-width glyph.
    const bool dots = field.isSecureTextEntry();
    const qsizetype dotCount = dots ? QString::fromStdString(field.displayedText()).size() : 0;
    const double dotPitch = font.pointSize * dotPitchEm;
    ui::TextLayout shown = measurer.layout(dots ? std::string() : field.displayedText(), style);
    ui::TextLayout marked = measurer.layout(field.displayedMarkedText(), style);
    double shownWidth = dots ? static_cast<double>(dotCount) * dotPitch : shown.size.width;
    double width = shownWidth + marked.size.width;
    double x = startOf(width, area.x(), room, field.textAlignment());

    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    if (dotCount == 0 && shown.lines.empty() && marked.lines.empty()) {
        // A placeholder too long for the field ends in "…" instead of scrolling.
        style.maxWidth = room;
        ui::TextLayout placeholder = measurer.layout(field.placeholder(), style);
        double at = startOf(placeholder.size.width, area.x(), room, field.textAlignment());
        text.paint(painter, placeholder, face, QPointF(at, top), placeholderColor);
    } else {
        QColor color = qColor(field.textColor());
        if (dots) {
            const double radius = font.pointSize * dotDiameterEm / 2;
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(color);
            for (qsizetype i = 0; i < dotCount; ++i) {
                painter.drawEllipse(
                    QPointF(x + (static_cast<double>(i) + 0.5) * dotPitch, top + lineHeight / 2),
                    radius, radius);
            }
            painter.restore();
        } else {
            text.paint(painter, shown, face, QPointF(x, top), color);
        }
        if (!marked.lines.empty()) {
            double markedX = x + shownWidth;
            text.paint(painter, marked, face, QPointF(markedX, top), color);
            painter.fillRect(QRectF(markedX, top + lineHeight - 1, marked.size.width, 1), color);
        }
    }
    if (caretWidth > 0) {
        painter.fillRect(QRectF(x + width, top, caretWidth, lineHeight), caretColor);
    }
    painter.restore();
}

} // namespace render
