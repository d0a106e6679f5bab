#pragma once

#include "platform/render/TextPainter.h"
#include "platform/ui/text/TextField.h"

#include <QColor>
#include <QPainter>

namespace render {

// Draws what a text field shows inside its text area: the placeholder, or the text (dots when
// secure) with the composition underlined after it, and the caret at the end while editing.
class TextFieldPainter {
public:
    static inline const QColor placeholderColor{199, 199, 205};
    static inline const QColor caretColor{0, 122, 255};
    static constexpr double caretPixels = 2;

    // Paints in the field's own coordinates (its bounds' top left at (0, 0)) in a painter set to
    // points; `scale` is device pixels per point.
    static void paint(QPainter& painter, const ui::TextField& field, double scale,
                      TextPainter& text);
};

} // namespace render
