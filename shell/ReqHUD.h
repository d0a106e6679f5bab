#pragma once

#include "platform/ui/views/View.h"

#include <memory>
#include <string>

namespace ui {
class ProgressHUD;
}

// The progress overlay with a message over the top-most screen.
class ReqHUD {
public:
    // Shows a spinner with the text on the top-most screen's view; the caller hides it.
    static std::shared_ptr<ui::ProgressHUD> showWithMsg(const std::string& text);
    // Hides the last overlay shown on the top-most screen's view.
    static void hide();
    // The view of the top-most screen.
    static std::shared_ptr<ui::View> appRootView();
};
