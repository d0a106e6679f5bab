#pragma once

namespace ui {

// What a view standing over a screen as a modal card answers to the keys a desktop goes back
// with: while it shows, they act on it and on nothing under it.
class ModalView {
public:
    virtual ~ModalView() = default;

    // Goes back as the view's own cancel or close control does; whether it did. A view without
    // such a control stays.
    virtual bool performEscape() = 0;
};

} // namespace ui
