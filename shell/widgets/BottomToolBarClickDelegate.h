#pragma once

#include "platform/ui/views/Button.h"

#include <memory>

// Receives the icon taps of a detail-page bottom tool bar.
class BottomToolBarClickDelegate {
public:
    virtual ~BottomToolBarClickDelegate() = default;

    // The tapped icon button; its tag is the icon's index in the bar's list.
    virtual void bottomToolBarClickBtn(const std::shared_ptr<ui::Button>& btn) = 0;
};
