#pragma once

#include "platform/ui/controllers/NavigationController.h"

// A navigation controller shown over the screen beneath it, dimmed, with an invisible bar.
class popViewController : public ui::NavigationController {
protected:
    struct Tag {
        explicit Tag() = default;
    };

public:
    explicit popViewController(Tag) {}

protected:
    // The look of the overlay; the owning factory runs it once, right after construction.
    void init();
};
