#pragma once

#include "platform/ui/views/Window.h"

#include <memory>

namespace testsupport {

// A 375 x 1200 window on a 375-point-wide screen showing one of each shared widget of the detail
// pages, bars, buttons and settings rows, filled the way their screens fill them, for looking at.
std::shared_ptr<ui::Window> makeWidgetGallery();

// A 375 x 667 window showing the four-channel bar at the top, its lists filled with rows, for
// looking at.
std::shared_ptr<ui::Window> makeChannelBarGallery();

// A 375 x 667 window showing a rolling banner of three pictures at the top, for looking at.
std::shared_ptr<ui::Window> makeRollingBannerGallery();

} // namespace testsupport
