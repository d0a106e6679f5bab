#pragma once

#include "platform/ui/ViewController.h"

#include <memory>

// Short-lived tips over the whole interface, and which screen is on top.
class ShowTip {
public:
    // The key window's root controller, then whatever it presents, as far as that goes.
    static std::shared_ptr<ui::ViewController> appRootViewController();
};
