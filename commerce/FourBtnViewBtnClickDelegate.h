#pragma once

#include "platform/ui/views/Button.h"

// Told of the taps on a four-button row; the button's tag is its place in the row.
class FourBtnViewBtnClickDelegate {
public:
    virtual ~FourBtnViewBtnClickDelegate() = default;

    virtual void fourBtnViewClickBtn(ui::Button& btn) = 0;
};
