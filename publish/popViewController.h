#pragma once

#include "platform/ui/controllers/NavigationController.h"

// A navigation controller shown over the screen beneath it, dimmed, with an invisible bar; the
// base of overlays, which run init from their factory.
class popViewController : public ui::NavigationController {
protected:
    popViewController() = default;
    // The look of the overlay; runs once, right after construction.
    void init();
};
