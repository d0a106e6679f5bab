#pragma once

#include "platform/foundation/Color.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/views/Window.h"

#include <functional>
#include <string>

// How well what the application draws stands out from what it is drawn on.
namespace testsupport {

// The WCAG 2.1 contrast ratio of two opaque colours, from 1 to 21.
double contrastRatio(foundation::Color a, foundation::Color b);

// The window rendered at scale 2 before and after `change`: the highest contrast between a
// pixel's two colours inside `area` (window points), over white where the window is clear.
double drawnContrast(ui::Window& window, ui::Rect area, const std::function<void()>& change);

// What a view draws against what lies beneath it where it is placed: drawnContrast over its
// frame, from the view made fully transparent to the view as it is.
double viewContrast(ui::Window& window, ui::View& view);

// The colours an empty text field is drawn in and draws a placeholder and a typed text in: at
// the pixel of each that stands out most from the empty field. The field is left as it was.
struct FieldInks {
    foundation::Color ground;
    foundation::Color placeholder;
    foundation::Color text;
};
FieldInks fieldInks(ui::Window& window, ui::TextField& field, const std::string& sample);

} // namespace testsupport
