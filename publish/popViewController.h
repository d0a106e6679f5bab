#pragma once

#include "platform/ui/controllers/NavigationController.h"

// A navigation controller shown over the screen beneath it, dimmed, with an invisible bar.
class popViewController : public ui::NavigationController {
public:
    static std::shared_ptr<popViewController> create();

protected:
    popViewController() = default;
    // The look of the overlay; runs once, right after construction.
    void init();
};
