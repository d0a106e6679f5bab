#pragma once

#include "platform/ui/Window.h"

#include <memory>

namespace testsupport {

// A 375 x 667 window showing one of each shared widget of the detail pages, bars and buttons,
// filled the way their screens fill them, for looking at.
std::shared_ptr<ui::Window> makeWidgetGallery();

} // namespace testsupport
